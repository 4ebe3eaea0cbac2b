#!/usr/bin/env bash
# Installs the Debian packages velmora needs. Usage: scripts/deps.sh [run|test]
#   run:  what building and starting velmora needs
#   test: that plus what the test suite needs (Xvfb, a session bus, WebDriver, ffmpeg, Chromium, Node)
# Installs only what is missing, so a second call costs a few dpkg look-ups.
set -euo pipefail

build=(cmake g++ make pkg-config libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev libssl-dev
       nlohmann-json3-dev)
# Playback of H.264/MP4 needs libav; plugins-good carries the WebM demuxer and VP8/VP9.
# A Korean font keeps the page's texts from rendering as boxes.
runtime=(gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav fonts-nanum)
testing=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth dbus dbus-x11
         webkit2gtk-driver x11-utils ffmpeg chromium tzdata clang libclang-rt-14-dev)

wanted=("${build[@]}" "${runtime[@]}")
if [ "${1:-run}" = test ]; then
  wanted+=("${testing[@]}")
  # Node may come from elsewhere with npm bundled (and then conflicting with Debian's npm):
  # only ask Debian for them when the commands are missing.
  command -v node >/dev/null || wanted+=(nodejs)
  command -v npm >/dev/null || wanted+=(npm)
fi

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

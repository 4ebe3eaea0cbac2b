#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# unit tests, end-to-end tests of the real program under Xvfb through WebDriver, the page in
# headless Chromium, the unit tests again under AddressSanitizer + UBSan, and a bounded run of
# the libFuzzer targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

scripts/deps.sh test
(cd tests && npm ci --no-audit --no-fund --loglevel=error)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON
cmake --build build-test -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=ON \
      -DVELMORA_BUILD_APP=OFF
cmake --build build-asan -j"$jobs"

# A display of our own (the GUI tests need one; CI has none) and a session bus.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
export NO_AT_BRIDGE=1
export VELMORA_ARTIFACTS=${VELMORA_ARTIFACTS:-$root/tests/artifacts}
mkdir -p "$VELMORA_ARTIFACTS"

status=0
echo "== fuzzing the parsers of outside input (bounded)"
scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-30}" || status=1
echo "== sanitizer run of the unit tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs" || status=1
echo "== all tests"
dbus-run-session -- ctest --test-dir build-test --output-on-failure -j"$jobs" || status=1
exit $status

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (default 30 s).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
  -DVELMORA_BUILD_APP=OFF -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target bridge_message_fuzz content_request_fuzz glob_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for fuzzer in bridge_message_fuzz content_request_fuzz glob_fuzz; do
  mkdir -p "$corpus/$fuzzer"
  echo "== $fuzzer for ${seconds}s"
  build-fuzz/tests/fuzz/$fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus/$fuzzer" 2>&1 | grep -E '^(#[0-9]+.*DONE|==[0-9]+==|stat::number_of_executed_units|SUMMARY|ERROR)' | tail -5
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$fuzzer found a failure" >&2; exit 1; }
done

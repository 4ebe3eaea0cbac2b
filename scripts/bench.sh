#!/usr/bin/env bash
# Builds the benchmarks in an optimised tree (build-bench/) and runs them.
# Extra arguments go to each benchmark program, e.g. --benchmark_filter=main_js.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${root}/build-bench"

cmake -S "${root}" -B "${build}" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_APP=OFF
cmake --build "${build}" --target velmora_content_bench velmora_bridge_bench -j "$(nproc)"
"${build}/bench/velmora_content_bench" "$@"
"${build}/bench/velmora_bridge_bench" "$@"

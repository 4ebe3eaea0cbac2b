#!/usr/bin/env bash
# Installs what is missing, builds velmora (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target velmora
exec build/host/src/velmora

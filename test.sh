#!/usr/bin/env bash
# Builds the test configuration (sanitizers on) and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPENMOOR_TESTS=ON -DPENMOOR_SANITIZE=ON >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure -j"$(nproc)" "$@"

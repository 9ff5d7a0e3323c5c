#!/usr/bin/env bash
# Builds the benchmarks in Release (no sanitizers) under build/bench and runs every one of them.
# Extra arguments go to each benchmark, e.g. bench/run.sh --benchmark_filter=ReCalc
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMOOR_BENCH=ON -DPENMOOR_TESTS=OFF \
  -DPENMOOR_SANITIZE=OFF >/dev/null
cmake --build build/bench -j2 --target benchmarks
# Every benchmark runs, whichever failed before it; the script fails at the end if one did.
failed=()
for b in build/bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@" || failed+=("$(basename "$b")")
done

# Whole processes of the batch program.
cmake --build build/bench -j2 --target penmoor-cli
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 3 -N 'build/bench/penmoor-cli holidays 1948 2100'
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi

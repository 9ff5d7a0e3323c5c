#!/usr/bin/env bash
# Whole-process time of `penmoor-cli recalc` on a 9 999-row ledger against the plain-C floor
# (cfloor.c: read, recompute, write the same file), side by side in one run.
#
# Usage: bench/cli-vs-floor.sh [RUNS]
#   PERF_DIR   folder with cfloor.c and perfgen.py (default: the first of ../shared/perf and
#              ../../shared/perf beside this checkout)
#   BUILD_DIR  Release build folder for penmoor-cli (default: build/rel)
# Uses hyperfine when it is installed (apt-get install hyperfine); otherwise a paired timing loop
# in Python. The figure that counts is the ratio; absolute times vary between machines and runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-30}

perf_dir=${PERF_DIR:-}
if [ -z "$perf_dir" ]; then
  for d in ../shared/perf ../../shared/perf; do
    if [ -f "$d/cfloor.c" ] && [ -f "$d/perfgen.py" ]; then perf_dir=$(cd "$d" && pwd); break; fi
  done
fi
if [ -z "$perf_dir" ]; then
  echo "cfloor.c and perfgen.py not found: set PERF_DIR" >&2
  exit 2
fi

build=${BUILD_DIR:-build/rel}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMOOR_TESTS=OFF -DPENMOOR_SANITIZE=OFF >/dev/null
cmake --build "$build" -j2 --target penmoor-cli >/dev/null
cli="$root/$build/penmoor-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/cfloor" "$perf_dir/cfloor.c"
(cd "$perf_dir" && python3 -c "import sys, perfgen; perfgen.write_all(sys.argv[1])" "$work/in")
mkdir -p "$work/data"

a="$cli recalc $work/in/big.csv -o $work/out.csv --data-dir $work/data"
b="$work/cfloor $work/in/plain.csv $work/outc.csv"

# The comparison means something only when the ledger comes out as it went in.
$a
if cmp -s "$work/in/big.csv" "$work/out.csv"; then
  echo "penmoor-cli recalc: output identical to the input ledger ($(stat -c %s "$work/out.csv") bytes)"
else
  echo "penmoor-cli recalc: output differs from the input ledger" >&2
  exit 1
fi

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$runs" -n penmoor-cli "$a" -n cfloor "$b"
else
  python3 - "$runs" "$a" "$b" <<'EOF'
import statistics, subprocess, sys, time
runs, a, b = int(sys.argv[1]), sys.argv[2].split(), sys.argv[3].split()
def once(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - t
for _ in range(3):
    once(a); once(b)
ta, tb = [], []
for _ in range(runs):  # in turn, so that a drift of the machine's speed hits both alike
    ta.append(once(a)); tb.append(once(b))
print(f"penmoor-cli median {statistics.median(ta) * 1e3:.1f} ms, cfloor median {statistics.median(tb) * 1e3:.1f} ms")
print(f"ratio (median of pairs) {statistics.median(x / y for x, y in zip(ta, tb)):.2f}")
EOF
fi

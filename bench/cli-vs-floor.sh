#!/usr/bin/env bash
# Whole-process time of penmoor-cli on a 9 999-row ledger against the plain-C floor (cfloor.c:
# read, recompute, write the same file, then sort by subject and total per subject), side by side
# in one run each: `recalc`, `sort --by date`, `table --all-subjects` and `table --subject`.
#
# Usage: bench/cli-vs-floor.sh [RUNS] [JOB...]   (JOB: recalc, sort, all-subjects, subject; default all)
#   PERF_DIR   folder with cfloor.c and perfgen.py (default: the first of ../shared/perf and
#              ../../shared/perf beside this checkout)
#   BUILD_DIR  Release build folder for penmoor-cli (default: build/rel)
#   CLI        a penmoor-cli to time instead of building one (another version, for a before/after)
# Uses hyperfine when it is installed (apt-get install hyperfine); otherwise a paired timing loop
# in Python. The figure that counts is the ratio; absolute times vary between machines and runs.
# (`sort --by subject` is left out: the subtotal rows of a 9 999-row ledger do not fit in a sheet,
# and that job stops, as it should.)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-30}
[ $# -gt 0 ] && shift
selected=("$@")
[ ${#selected[@]} -gt 0 ] || selected=(recalc sort all-subjects subject)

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

cli=${CLI:-}
if [ -z "$cli" ]; then
  build=${BUILD_DIR:-build/rel}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMOOR_TESTS=OFF -DPENMOOR_SANITIZE=OFF >/dev/null
  cmake --build "$build" -j2 --target penmoor-cli >/dev/null
  cli="$root/$build/penmoor-cli"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/cfloor" "$perf_dir/cfloor.c"
(cd "$perf_dir" && python3 -c "import sys, perfgen; perfgen.write_all(sys.argv[1])" "$work/in")
mkdir -p "$work/data/DuzeDive"
# The subject list the all-subject table needs: every subject of the ledger, in code order.
python3 - "$work/in/big.csv" "$work/data/DuzeDive/Kamoku3.kmd" <<'PY'
import sys
subjects = {}
for line in open(sys.argv[1], encoding="cp932").read().splitlines()[1:-1]:
    f = line.split(",")
    if f[2]:
        subjects[f[2]] = f[3]
out = "".join(f"{i},{code},{name},1,0\r\n" for i, (code, name) in enumerate(sorted(subjects.items()), 1))
open(sys.argv[2], "wb").write(out.encode("cp932"))
PY
first_subject=$(head -n 1 "$work/data/DuzeDive/Kamoku3.kmd" | iconv -f cp932 -t utf-8 | cut -d, -f3)

b="$work/cfloor $work/in/plain.csv $work/outc.csv"
for job in "${selected[@]}"; do
  case "$job" in
    recalc) words="recalc $work/in/big.csv" ;;
    sort) words="sort $work/in/big.csv --by date" ;;
    all-subjects) words="table $work/in/big.csv --all-subjects" ;;
    subject) words="table $work/in/big.csv --subject $first_subject" ;;
    *) echo "unknown job: $job" >&2; exit 2 ;;
  esac
  a="$cli $words -o $work/out.csv --data-dir $work/data"

  # The comparison means something only when the job comes about: recalc gives the ledger back as
  # it went in, the others write their view.
  # shellcheck disable=SC2086
  if ! $a 2>"$work/err.txt"; then
    echo "penmoor-cli $job failed:" >&2
    cat "$work/err.txt" >&2
    exit 1
  fi
  if [ "$job" = recalc ]; then
    if cmp -s "$work/in/big.csv" "$work/out.csv"; then
      echo "penmoor-cli recalc: output identical to the input ledger ($(stat -c %s "$work/out.csv") bytes)"
    else
      echo "penmoor-cli recalc: output differs from the input ledger" >&2
      exit 1
    fi
  else
    echo "penmoor-cli $job: $(wc -l <"$work/out.csv") lines written"
  fi

  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 3 --runs "$runs" -n "penmoor-cli $job" "$a" -n cfloor "$b"
  else
    python3 - "$runs" "$a" "$b" <<'PY'
import statistics, subprocess, sys, time
runs, a, b = int(sys.argv[1]), sys.argv[2].split(), sys.argv[3].split()
def once(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t
for _ in range(3):
    once(a); once(b)
ta, tb = [], []
for _ in range(runs):  # in turn, so that a drift of the machine's speed hits both alike
    ta.append(once(a)); tb.append(once(b))
print(f"penmoor-cli median {statistics.median(ta) * 1e3:.1f} ms, cfloor median {statistics.median(tb) * 1e3:.1f} ms")
print(f"ratio (median of pairs) {statistics.median(x / y for x, y in zip(ta, tb)):.2f}")
PY
  fi
done

#!/usr/bin/env bash
# Start-up time: from exec to the settled first screen, penmoor opening a 9 999-row ledger against
# an empty Qt main window (bench/empty_window.cpp) and against a plain Qt window showing a screen
# like penmoor's (menus, tool bar, boxes, a table of ledger texts: bench/text_window.cpp), side by
# side in one run under Xvfb with the openbox window manager. The goal is stated against the plain
# window showing the same screen: penmoor's start is to be about equal to it. All programs time
# themselves the same way (src/app/qt/startprobe.h): the end of the last paint before the window,
# active, stays quiet, measured from $EPOCHREALTIME taken just before exec. Prints every run, the
# medians and their ratios.
#
# Usage: scripts/bench-start.sh [RUNS]   (default 10)
#   PENMOOR=path   another penmoor build to time, not built here (for example an older one)
#   DISPLAY_NUM=:57  the virtual display to use
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
disp="${DISPLAY_NUM:-:57}"

scripts/install-deps.sh
if ! command -v openbox >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends openbox
fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMOOR_BENCH=ON -DPENMOOR_TESTS=OFF \
  -DPENMOOR_SANITIZE=OFF >/dev/null
if [ -n "${PENMOOR:-}" ]; then
  cmake --build build/bench -j2 --target empty_window text_window >/dev/null
else
  cmake --build build/bench -j2 --target penmoor empty_window text_window >/dev/null
fi
penmoor="$(realpath "${PENMOOR:-build/bench/penmoor}")"
empty="$(realpath build/bench/bench/empty_window)"
text="$(realpath build/bench/bench/text_window)"

. scripts/bench-desk.sh

time_one() { # prints the milliseconds one start took
  local out
  out="$( (export PENMOOR_T0="$EPOCHREALTIME"; exec timeout 30 "$@") 2>/dev/null || true)"
  case "$out" in
    settled*) echo "${out#settled }" ;;
    *) echo "no settled screen from: $*" >&2; exit 1 ;;
  esac
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first, not counted: file cache, font cache, the remembered ledger.
time_one "$empty" >/dev/null
time_one "$text" >/dev/null
time_one "$penmoor" --data-dir "$data" "$work/big.csv" --exit-when-settled >/dev/null

: >"$work/empty.txt"
: >"$work/text.txt"
: >"$work/penmoor.txt"
printf '%-4s %12s %12s %12s\n' run "empty Qt" "text Qt" penmoor
for i in $(seq "$runs"); do
  e="$(time_one "$empty")"
  t="$(time_one "$text")"
  p="$(time_one "$penmoor" --data-dir "$data" "$work/big.csv" --exit-when-settled)"
  echo "$e" >>"$work/empty.txt"
  echo "$t" >>"$work/text.txt"
  echo "$p" >>"$work/penmoor.txt"
  printf '%-4s %12s %12s %12s\n' "$i" "$e" "$t" "$p"
done
me="$(median <"$work/empty.txt")"
mt="$(median <"$work/text.txt")"
mp="$(median <"$work/penmoor.txt")"
printf 'median %9s %12s %12s   (ms, exec to settled first screen)\n' "$me" "$mt" "$mp"
awk -v e="$me" -v p="$mp" 'BEGIN { printf "penmoor / empty Qt window: %.2f\n", p / e }'
awk -v t="$mt" -v p="$mp" 'BEGIN { printf "penmoor / plain Qt window with a screen like it: %.2f (goal: about equal, at most 1.1)\n", p / t }'

#!/usr/bin/env bash
# Start-up time: from exec to the settled first screen, penmoor opening a 9 999-row ledger against
# an empty Qt main window (bench/empty_window.cpp) and against a plain Qt window showing a screen
# like penmoor's (menus, tool bar, boxes, a table of ledger texts: bench/text_window.cpp), side by
# side in one run under Xvfb with the openbox window manager. Both programs time themselves the same way (src/app/startprobe.h): the
# end of the last paint before the window, active, stays quiet, measured from $EPOCHREALTIME
# taken just before exec. Prints every run, the medians and their ratio.
#
# Usage: scripts/bench-start.sh [RUNS]   (default 10)
#   PENMOOR=path   another penmoor build to time (for example an older one, for a before/after)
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
cmake --build build/bench -j2 --target penmoor empty_window text_window >/dev/null
penmoor="$(realpath "${PENMOOR:-build/bench/penmoor}")"
empty="$(realpath build/bench/bench/empty_window)"
text="$(realpath build/bench/bench/text_window)"

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The ledger of bench/big_ledger.h: a carry row, 9 997 entries of one year, the grand total row.
python3 - "$work/big.csv" <<'PY'
import sys
rows = ["1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,",
        "1,08.04.01,,,,,,前年度繰越,,,,,1520380,NKR,20260401,"]
balance = 1520380
for r in range(2, 9999):
    month = 4 + (r * 12 // 9999)
    y, m = (9, month - 12) if month > 12 else (8, month)
    day = 1 + r % 28
    inc = r % 5 == 0
    amount = 20000 if inc else 100 + (r * 37) % 4000
    balance += amount if inc else -amount
    rows.append("%d,%02d.%02d.%02d,%s,%s,,,,%s,,,%s,%s,%d, ,%d%02d%02d," % (
        r, y, m, day, "301" if inc else "405", "会費収入" if inc else "消耗品費",
        "月会費" if inc else "文具・消耗品", amount if inc else "", "" if inc else amount,
        balance, 2018 + y, m, day))
rows.append("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,")
open(sys.argv[1], "wb").write(("\r\n".join(rows) + "\r\n").encode("cp932"))
PY

if xwininfo -root -display "$disp" >/dev/null 2>&1; then
  # A display already running is used as it is: it must have a window manager.
  echo "using the running display $disp" >&2
else
  Xvfb "$disp" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xwininfo -root -display "$disp" >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY="$disp" openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi
export DISPLAY="$disp" LANG=ja_JP.UTF-8

# A data folder after its first run (the first-run dialog answered with its defaults).
data="$work/zozuZU"
"$penmoor" --data-dir "$data" --screenshot "$work/first.png" >/dev/null 2>&1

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
awk -v e="$me" -v p="$mp" 'BEGIN { printf "penmoor / empty Qt window: %.2f (goal: at most 1.5)\n", p / e }'
awk -v t="$mt" -v p="$mp" 'BEGIN { printf "penmoor / plain Qt window with a screen like it: %.2f\n", p / t }'

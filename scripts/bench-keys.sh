#!/usr/bin/env bash
# What a keystroke costs in the real window: penmoor (Release) on the 9 999-row ledger under Xvfb with
# the openbox window manager, the cursor on row 5 000's income amount. Keys go in through XTest one
# at a time; bench/keys_probe.cpp waits for each key's repaint (XDamage on the window) and for the
# program to fall quiet, and takes the program time of all its threads from their scheduler counters
# (/proc/PID/task/*/schedstat) before and after. Prints every key, then per kind of key the median,
# the 99th percentile, the maximum and how many went over 8 ms.
#
# Kinds: digit (a digit typed over the amount), enter (commit: recomputation and repaint; the cursor
# steps right), left (back to the amount), pgdn and pgup (a page down and back up).
#
# Usage: scripts/bench-keys.sh [ROUNDS]   (default 50: 100 digits, Enters and Lefts, 50 pages each way)
#   PENMOOR=path     another penmoor build to time, not built here (for example an older one)
#   DISPLAY_NUM=:58  the virtual display to use
#   SCREENSHOT=FILE  the screen once the cursor stands on the amount (ImageMagick's import)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-50}"
disp="${DISPLAY_NUM:-:58}"

scripts/install-deps.sh
need=()
for p in openbox libxdamage-dev libxtst-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMOOR_BENCH=ON >/dev/null
if [ -n "${PENMOOR:-}" ]; then
  cmake --build build/release -j2 --target keys_probe >/dev/null
else
  cmake --build build/release -j2 --target penmoor keys_probe >/dev/null
fi
penmoor="$(realpath "${PENMOOR:-build/release/penmoor}")"
probe="$(realpath build/release/bench/keys_probe)"

. scripts/bench-desk.sh
# The ledger opens with row 4 995 at the top (the settings' start row, line 7 of ZedaVad.ini) and
# the cursor in its first cell.
python3 - "$data/ZedaVad.ini" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
lines[6] = b"4995"
open(sys.argv[1], "wb").write(b"\r\n".join(lines))
PY

"$penmoor" --data-dir "$data" "$work/big.csv" >/dev/null 2>&1 &
app=$!
pids+=("$app")
# Down to row 5 000, then across to its income amount; these keys are not counted.
"$probe" --unmeasured "$app" 1 "m=Down,m=Down,m=Down,m=Down,m=Down,m=Tab,m=Tab,m=Tab,m=Tab" >/dev/null
if [ -n "${SCREENSHOT:-}" ]; then import -window root "$SCREENSHOT"; fi
"$probe" "$app" "$rounds" "digit=7,enter=Return,left=Left,digit=8,enter=Return,left=Left,pgdn=Next,pgup=Prior"

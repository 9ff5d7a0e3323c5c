# Sourced by the scripts that time the real window: a work folder holding the 9 999-row ledger
# ($work/big.csv) and a data folder after its first run ($data), on the virtual display $disp under
# Xvfb with the openbox window manager (a display already running is used as it is: it must have a
# window manager). Needs $penmoor and $disp; everything started here ends with the script.
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

scripts/big-ledger.py "$work/big.csv"

if xwininfo -root -display "$disp" >/dev/null 2>&1; then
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

# The first-run dialog answered with its defaults.
data="$work/zozuZU"
"$penmoor" --data-dir "$data" --screenshot "$work/first.png" >/dev/null 2>&1

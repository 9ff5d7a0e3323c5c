#!/usr/bin/env bash
# Takes the README's screenshot: penmoor on a fresh data folder (the first run installs the sample
# cash book), drawn on a virtual screen. Writes docs/images/penmoor.png unless a file is given.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/images/penmoor.png}"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target penmoor
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
LANG=ja_JP.UTF-8 xvfb-run -a -s "-screen 0 1280x800x24" \
  build/release/penmoor --data-dir "$data/zozuZU" --screenshot "$out"
echo "$out"

#!/usr/bin/env bash
# Builds penmoor in release mode and starts it on its default data folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target penmoor penmoor-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "penmoor: 画面(ディスプレイ)がありません。xvfb-run -a ./run.sh で仮想画面の上で起動できます。(no display: run it as 'xvfb-run -a ./run.sh')" >&2
  exit 1
fi
exec build/release/penmoor "$@"

#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build"
exec "$top/build/src/desktop/vaultrex" "$@"

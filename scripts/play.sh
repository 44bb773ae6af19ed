#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# A build folder of its own: the game alone, without the tests.
cmake -S "$top" -B "$top/build-play" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$top/build-play"
exec "$top/build-play/src/desktop/vaultrex" "$@"

#!/usr/bin/env bash
# The desktop benchmark under a fresh Xvfb:
#   bench/desktop_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: desktop_bench.sh BUILD_DIR [RUNS]}
runs=${2:-5}
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bench/vaultrex_desktop_bench" "$build/src/desktop/vaultrex" "$runs"

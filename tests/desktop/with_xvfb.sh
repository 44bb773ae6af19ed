#!/usr/bin/env bash
# Runs a command against an X server of its own, as `xvfb-run -a` does, but
# the server takes a free display itself: two `xvfb-run -a` started at the
# same moment (another build's tests on the machine) can pick the same
# number, and then one of them finds no server there.
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d)
# -noreset: a server whose last client leaves resets, and a client that
# comes meanwhile finds no server.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.err" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
# The server writes its display number once it takes connections.
for _ in $(seq 1 600); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.err" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"

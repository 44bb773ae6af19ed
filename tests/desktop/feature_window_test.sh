#!/usr/bin/env bash
# Plays to a win in a real window under Xvfb: the feature board opens over
# the main board, a click on its HI button reaches the board's call, and the
# recorded session replays to the same call.
set -euo pipefail
app=$1
runner=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy

# Seed 71's first play lines up a win of 1.60, which goes to the board.
# A sanitizer build on a busy machine takes its time: each wait below is for
# what the next step needs, up to a minute.
"$(dirname "$0")/with_xvfb.sh" 1280x1024x24 bash -c '
  set -u
  "$0" --data-dir "$1/data" --record "$1/session.scn" --seed 71 &
  pid=$!
  wid=""
  while [ -z "$wid" ] && [ $SECONDS -lt 60 ]; do
    wid=$(xdotool search --onlyvisible --name "^Vaultrex v" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] || sleep 0.1
  done
  if [ -z "$wid" ]; then echo "the main board never opened"; kill -KILL $pid; exit 1; fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.3
  xdotool key space
  end=$((SECONDS + 60))
  until [ "$(xdotool search --onlyvisible --name "^Vaultrex v" 2>/dev/null | wc -l)" -ge 2 ]; do
    if [ $SECONDS -ge $end ]; then echo "the feature board never opened"; kill -KILL $pid; exit 1; fi
    sleep 0.1
  done
  sleep 0.5
  # With no window manager both windows are centred on the screen, the board
  # on the main board: its HI button (600, 2610 twips, 49 pixels square)
  # stands 64, 198 pixels from its corner, 397, 284 from its centre.
  xdotool mousemove 307 426 click 1
  # The session is written as it goes: the click is in it once a board has it.
  end=$((SECONDS + 60))
  until grep -qE "^(press|click) " "$1/session.scn" 2>/dev/null || [ $SECONDS -ge $end ]; do
    sleep 0.1
  done
  kill $pid
  wait $pid 2>/dev/null || true
' "$app" "$work"

grep -q "^press feature.hibutton$" "$work/session.scn" ||
  { echo "the click on HI never reached the feature board"; cat "$work/session.scn"; exit 1; }
{ cat "$work/session.scn"; printf 'expect feature.loaded true\nexpect hilo_call "hi"\n'; } | "$runner"
echo "the feature board took the call in the real window"

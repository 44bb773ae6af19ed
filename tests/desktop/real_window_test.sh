#!/usr/bin/env bash
# Starts the real program in a real window under Xvfb, presses space as a
# player would, and checks through the session it recorded that a paid play
# was taken.
set -euo pipefail
app=$1
runner=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy

# A sanitizer build on a busy machine takes its time: each wait below is for
# what the next step needs, up to a minute.
"$(dirname "$0")/with_xvfb.sh" 1280x1024x24 bash -c '
  set -u
  "$0" --data-dir "$1/data" --record "$1/session.scn" --seed 7 &
  pid=$!
  wid=""
  while [ -z "$wid" ] && [ $SECONDS -lt 60 ]; do
    wid=$(xdotool search --onlyvisible --name "^Vaultrex v2.02$" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] || sleep 0.1
  done
  if [ -z "$wid" ]; then echo "the main board never opened"; kill -KILL $pid; exit 1; fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.3
  xdotool key space
  # The session is written as it goes: the key is in it once the board has it.
  end=$((SECONDS + 60))
  until grep -q "^key 32$" "$1/session.scn" 2>/dev/null || [ $SECONDS -ge $end ]; do sleep 0.1; done
  kill $pid
  wait $pid 2>/dev/null || true
' "$app" "$work"

grep -q "^key 32$" "$work/session.scn" || { echo "the space bar never reached the board"; cat "$work/session.scn"; exit 1; }
{ cat "$work/session.scn"; printf 'advance 3000\nexpect credits 19\nexpect money_in 100.25\n'; } | "$runner"
echo "a paid play was taken in the real window"

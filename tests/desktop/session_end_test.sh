#!/usr/bin/env bash
# The real program under Xvfb, ended the ways a session ends under it.
#   session_end_test.sh APP signals|instances|lost_display|full_disk
# signals:      SIGTERM, SIGINT and SIGHUP while a paid play spins, and two
#               SIGTERMs at once; the play is counted and both files are
#               written whole (hscore.dat is written only by the shutdown's
#               saving steps).
# instances:    a second copy on the same data folder names it and exits 1
#               without a window; another folder is fine.
# lost_display: the X server goes away mid-play; the meters are saved.
# full_disk:    a full folder (a small tmpfs): the failure is told and the
#               status is not 0, and the old files are left whole. Skipped
#               (status 77) without permission to mount.
set -euo pipefail
app=$1
mode=$2
work=$(mktemp -d)
cleanup() {
  if [ -n "${mounted:-}" ]; then umount "$mounted" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
export APP=$app WORK=$work
with_xvfb=$(cd "$(dirname "$0")" && pwd)/with_xvfb.sh

fail() {
  echo "FAIL: $*"
  for f in "$work"/*.err; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# Line N of a data file, without its CR.
line() { sed -n "${2}p" "$1" | tr -d '\r'; }

# Helpers for the scripts run inside the X server, passed by environment.
read -r -d '' HELPERS <<'EOF' || true
wait_board() {  # the main board's window id, once it is on screen
  local wid="" end=$((SECONDS + 60))
  # Up to a minute: a sanitizer build on a busy machine takes its time to paint.
  while [ -z "$wid" ] && [ $SECONDS -lt $end ]; do
    wid=$(xdotool search --onlyvisible --name "^Vaultrex v2.02$" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] || sleep 0.1
  done
  [ -n "$wid" ] || { echo "the main board never opened" >&2; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.3
  echo "$wid"
}
wait_line() {  # FILE PATTERN: up to a minute for a line of a file written as the program goes
  local end=$((SECONDS + 60))
  until grep -qE "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $end ] || { echo "no line $2 in $1" >&2; return 1; }
    sleep 0.1
  done
}
EOF
export HELPERS

case "$mode" in
signals)
  # The last round sends a second signal hard on the first, into the save.
  for round in TERM INT HUP TERM,TERM; do
    sig=${round%%,*}
    rm -rf "$work/data" "$work/session.scn"
    "$with_xvfb" 1280x1024x24 bash -c '
      set -u; eval "$HELPERS"
      "$APP" --data-dir "$WORK/data" --seed 7 --record "$WORK/session.scn" \
        2>"$WORK/'"$sig"'.err" &
      pid=$!
      wait_board >/dev/null || { kill -KILL $pid; exit 1; }
      xdotool key space
      # The signal comes while the play spins: once the board has taken the key.
      wait_line "$WORK/session.scn" "^key 32$" || { kill -KILL $pid; exit 1; }
      # A round of two is one kill, real-time where that is allowed: between
      # two sends the program the first woke can take the processor and be
      # through its ending, its handlers given back, before the second.
      pids="'"$(printf '$pid %.0s' ${round//,/ })"'"
      chrt -f 1 kill -'"$sig"' $pids 2>/dev/null || kill -'"$sig"' $pids
      wait $pid
      echo $? >"$WORK/status"
    ' || fail "SIG$sig: the board did not come up"
    [ "$(cat "$work/status")" = 0 ] || fail "SIG$sig: exit status $(cat "$work/status")"
    [ -f "$work/data/hscore.dat" ] || fail "SIG$sig: the saving steps did not run"
    [ "$(line "$work/data/game.dat" 1)" = 100.25 ] || fail "SIG$sig: money_in is not 100.25"
    [ "$(line "$work/data/game.dat" 8)" = 0.05 ] || fail "SIG$sig: reserve_bank is not 0.05"
    [ "$(wc -l <"$work/data/game.dat")" = 17 ] && [ "$(wc -l <"$work/data/hscore.dat")" = 20 ] ||
      fail "SIG$round: a file is not whole"
    echo "SIG$round: the meters are in game.dat"
  done
  ;;
instances)
  "$with_xvfb" 1280x1024x24 bash -c '
    set -u; eval "$HELPERS"
    "$APP" --data-dir "$WORK/data" --seed 7 2>"$WORK/first.err" &
    pid=$!
    wait_board >/dev/null || { kill -KILL $pid; exit 1; }
    set +e
    timeout 120 "$APP" --data-dir "$WORK/data" 2>"$WORK/second.err"
    echo $? >"$WORK/second.status"
    windows=$(xdotool search --onlyvisible --name "^Vaultrex" 2>/dev/null | wc -l)
    echo "$windows" >"$WORK/windows"
    # Another folder is another machine: its board comes up beside the first.
    "$APP" --data-dir "$WORK/other" --seed 7 2>"$WORK/other.err" &
    other=$!
    end=$((SECONDS + 60))
    until [ "$(xdotool search --onlyvisible --name "^Vaultrex v2.02$" 2>/dev/null | wc -l)" -ge 2 ] ||
          [ $SECONDS -ge $end ] || ! kill -0 $other 2>/dev/null; do
      sleep 0.1
    done
    sleep 1
    kill -0 $other 2>/dev/null && echo running >"$WORK/other.state"
    kill $other $pid
    wait $other $pid
  ' || fail "the first copy did not come up"
  [ "$(cat "$work/second.status")" = 1 ] || fail "the second copy exited $(cat "$work/second.status")"
  grep -qF "$work/data is in use" "$work/second.err" || fail "the second copy did not name the folder"
  [ "$(cat "$work/windows")" = 1 ] || fail "$(cat "$work/windows") windows: the second copy opened one"
  [ "$(cat "$work/other.state" 2>/dev/null)" = running ] || fail "a copy on another folder stopped"
  echo "the second copy refused: $(cat "$work/second.err")"
  ;;
lost_display)
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.err" &
  xvfb=$!
  for _ in $(seq 1 600); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  "$APP" --data-dir "$work/data" --seed 7 --record "$work/session.scn" 2>"$work/app.err" &
  pid=$!
  eval "$HELPERS"
  wait_board >/dev/null || { kill -KILL $pid; kill $xvfb; fail "the board did not come up"; }
  xdotool key space
  # The display goes while the play spins: once the board has taken the key.
  wait_line "$work/session.scn" "^key 32$" || { kill -KILL $pid; kill $xvfb; fail "the key never reached the board"; }
  kill $xvfb
  set +e
  wait $pid
  status=$?
  set -e
  [ "$status" != 0 ] || fail "a lost display exited 0"
  grep -q "the display went away" "$work/app.err" || fail "nothing said about the display"
  [ "$(line "$work/data/game.dat" 1)" = 100.25 ] || fail "money_in is not 100.25"
  [ -f "$work/data/hscore.dat" ] || fail "the saving steps did not run"
  echo "a lost display kept the meters (status $status)"
  ;;
full_disk)
  mkdir -p "$work/full"
  if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
    mounted="$work/full"
  elif [ -z "${VAULTREX_IN_NAMESPACE:-}" ] && unshare -rm true 2>/dev/null; then
    # A private mount namespace lets a plain user mount a tmpfs.
    rm -rf "$work"
    trap - EXIT
    exec unshare -rm env VAULTREX_IN_NAMESPACE=1 "$0" "$@"
  else
    echo "skipped: no permission to mount a tmpfs"
    exit 77
  fi
  printf '555\r\n80\r\n0\r\n125\r\n0\r\n0\r\n0\r\n0\r\n\r\n1\r\n1\r\n1\r\n1\r\n"on"\r\n"yes"\r\n1\r\n"gbp"\r\n' \
    >"$work/full/game.dat"
  : >"$work/full/hscore.dat"
  for i in $(seq 1 10); do printf '%s\r\n' $((20 - i)) >>"$work/full/hscore.dat"; done
  for i in $(seq 1 10); do printf '"OLD%-12s"\r\n' "$i" >>"$work/full/hscore.dat"; done
  cp "$work/full/game.dat" "$work/game.before"
  cp "$work/full/hscore.dat" "$work/hscore.before"
  dd if=/dev/zero of="$work/full/filler" bs=4096 2>/dev/null || true
  "$with_xvfb" 1280x1024x24 bash -c '
    set -u; eval "$HELPERS"
    "$APP" --data-dir "$WORK/full" --seed 7 2>"$WORK/app.err" &
    pid=$!
    wait_board >/dev/null || { kill -KILL $pid; exit 1; }
    xdotool key space
    sleep 2
    # Game, Exit from the keyboard: the last item of the Game menu.
    xdotool key alt+g; sleep 0.3; xdotool key Up; sleep 0.2; xdotool key Return
    box="" end=$((SECONDS + 60))
    while [ -z "$box" ] && [ $SECONDS -lt $end ]; do
      box=$(xdotool search --onlyvisible --name "^Vaultrex$" 2>/dev/null | head -n 1 || true)
      [ -n "$box" ] || sleep 0.1
    done
    if [ -n "$box" ]; then
      echo shown >"$WORK/box"
      # A box that is on screen may not have the keyboard yet.
      xdotool windowfocus --sync "$box" 2>/dev/null || true
    fi
    xdotool key Return
    set +e
    # The sanitizers check for leaks at the end, which takes a while.
    timeout 120 tail --pid=$pid -f /dev/null
    kill $pid 2>/dev/null
    wait $pid
    echo $? >"$WORK/status"
  ' || fail "the board did not come up"
  grep -q "cannot be written (No space left on device)" "$work/app.err" ||
    fail "the full folder was not told at start-up"
  grep -q "could not save $work/full/game.dat: No space left on device" "$work/app.err" ||
    fail "the failed save was not told"
  [ "$(cat "$work/box" 2>/dev/null)" = shown ] || fail "no message box after the end"
  [ "$(cat "$work/status")" = 3 ] || fail "exit status $(cat "$work/status"), not 3"
  cmp -s "$work/full/game.dat" "$work/game.before" || fail "game.dat changed"
  cmp -s "$work/full/hscore.dat" "$work/hscore.before" || fail "hscore.dat changed"
  ls "$work/full" | grep -q tmp && fail "a temporary file was left: $(ls "$work/full")"
  echo "a full disk was told, exit 3, the old files are whole"
  ;;
*)
  echo "usage: $0 APP signals|instances|lost_display|full_disk" >&2
  exit 2
  ;;
esac

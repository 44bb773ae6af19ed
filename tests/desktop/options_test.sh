#!/usr/bin/env bash
# A bad command line ends the program at once with a message and status 2,
# before any window opens or any file is touched.
set -uo pipefail
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/xdg" QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

failed=0
expect_refused() {
  local want=$1
  shift
  local err status
  err=$(timeout 10 "$app" --data-dir "$work/data" "$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF -- "$want" <<<"$err"; then
    echo "vaultrex $*: status $status, said: $err (wanted status 2 and: $want)"
    failed=1
  fi
}

expect_refused "not 'abc'" --seed abc
expect_refused "not '-1'" --seed -1
expect_refused "not '4294967296'" --seed 4294967296
expect_refused "not '12x'" --seed 12x
expect_refused "not ''" --seed ""
expect_refused "unknown option '--sed'" --sed 5
if [ -e "$work/data" ]; then
  echo "a refused command line created the data folder"
  failed=1
fi
exit $failed

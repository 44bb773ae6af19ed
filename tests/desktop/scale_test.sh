#!/usr/bin/env bash
# The game under Xvfb at --scale 1, 1.5 and 2: the main board grows by the
# factor, and shrunk back it is the same picture as at 1, give or take the
# lamps that flash between two shots (that each picture is painted again at
# the finer pixel ratio, not blown up, is the picture store's own test).
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
convert=/usr/bin/convert
here=$(cd "$(dirname "$0")" && pwd)
shot() {
  local scale=$1
  mkdir -p "$work/data$scale"
  "$here/with_xvfb.sh" 2400x1800x24 bash -c '
    game=$1 work=$2 scale=$3
    "$game" --data-dir "$work/data$scale" --scale "$scale" >/dev/null 2>&1 &
    pid=$!
    # A sanitizer build on a busy machine takes its time to come up and
    # paint: the shot is the second of two in a row in which the board is
    # painted out to the edges of its window.
    wid="" painted=0
    while [ $SECONDS -lt 120 ] && [ $painted -lt 2 ]; do
      sleep 0.5
      [ -n "$wid" ] || wid=$(xdotool search --onlyvisible --name "^Vaultrex v2.02$" 2>/dev/null | head -n 1 || true)
      [ -n "$wid" ] || continue
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      /usr/bin/import -window root "$work/root$scale.png"
      if [ "$(/usr/bin/convert "$work/root$scale.png" -trim -format "%w %h %X %Y" info:)" = \
           "$WIDTH $HEIGHT +$X +$Y" ]; then
        painted=$((painted + 1))
      else
        painted=0
      fi
    done
    kill $pid
    [ $painted -ge 2 ] || { echo "at --scale $scale the board was never painted" >&2; exit 1; }
  ' _ "$game" "$work" "$scale"
  "$convert" "$work/root$scale.png" -trim +repage "$work/board$scale.png"
}
for s in 1 1.5 2; do shot $s; done
size() { /usr/bin/identify -format '%w %h' "$work/board$1.png"; }
read -r w1 h1 <<<"$(size 1)"
for s in 1.5 2; do
  read -r w h <<<"$(size $s)"
  want_w=$(awk -v a="$w1" -v f="$s" 'BEGIN { printf "%d", a * f + 0.5 }')
  want_h=$(awk -v a="$h1" -v f="$s" 'BEGIN { printf "%d", a * f + 0.5 }')
  if [ $((w - want_w)) -gt 2 ] || [ $((want_w - w)) -gt 2 ] ||
     [ $((h - want_h)) -gt 2 ] || [ $((want_h - h)) -gt 2 ]; then
    echo "at --scale $s the board is ${w}x${h}, not about ${want_w}x${want_h}" >&2
    exit 1
  fi
  "$convert" "$work/board$s.png" -resize "${w1}x${h1}!" "$work/back$s.png"
  # compare exits 1 for images that differ at all; the figure is what counts.
  rmse=$({ /usr/bin/compare -metric RMSE "$work/back$s.png" "$work/board1.png" null: 2>&1 || true; } |
         sed 's/.*(\(.*\))/\1/')
  if awk -v r="$rmse" 'BEGIN { exit !(r > 0.12) }'; then
    echo "at --scale $s the board shrunk back differs from the board at 1 (RMSE $rmse)" >&2
    exit 1
  fi
  echo "--scale $s: ${w}x${h}, RMSE against scale 1 shrunk back $rmse"
done
if "$game" --scale 9 2>/dev/null; then
  echo "--scale 9 was accepted" >&2
  exit 1
fi

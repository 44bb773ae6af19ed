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
shot() {
  local scale=$1
  mkdir -p "$work/data$scale"
  xvfb-run -a -s "-screen 0 2400x1800x24" bash -c "
    '$game' --data-dir '$work/data$scale' --scale $scale &
    sleep 3
    /usr/bin/import -window root '$work/root$scale.png'
    kill %1" >/dev/null 2>&1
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

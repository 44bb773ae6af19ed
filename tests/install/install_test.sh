#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a package would, and checks that
# the installed program finds its own sounds and help page there, that the
# menu entry and the software-centre metadata are valid, and that every icon
# size is in place.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=example.vaultrex.Vaultrex
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256 512; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
done

export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME="$prefix/home" XDG_RUNTIME_DIR="$prefix/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out=$("$prefix/bin/vaultrex" --paths)
echo "$out"
sounds=$(sed -n 's/^sounds_dir=//p' <<<"$out")
[ "$sounds" = "$(cd "$prefix/share/vaultrex/sounds" && pwd -P)" ]
test -s "$sounds/start.wav"
test -s "$sounds/vaultrex.mid"
grep -q "^help_url=file://$prefix/share/vaultrex/help/index.html$" <<<"$out"
[ "$(sed -n 's/^data_dir=//p' <<<"$out")" = "$XDG_DATA_HOME/vaultrex" ]
echo "installed program finds its files"

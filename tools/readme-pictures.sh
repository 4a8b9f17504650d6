#!/usr/bin/env bash
# Draws the README's pictures into docs/images (run after a build): with `teloma screenshot` each page
# with a factory preset that uses it, the preset browser, the control editor, the table editor and the
# HQ menu (a menu places itself on a screen: drawn on a virtual display); from `teloma gallery` the
# spectrum of a sine through HARD in HQ Off and 8x.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
teloma="$root/build/tools/teloma/teloma"
out="$root/docs/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TELOMA_FACTORY_FOLDER="$root/build/resources" TELOMA_UPDATE_CHECK=0
export TELOMA_USER_FOLDER="$work/user" TELOMA_SETTINGS_FOLDER="$work/settings"
mkdir -p "$out"
shoot() { # preset, picture taken, name in docs/images
    "$teloma" screenshot "$work/$1" --scale 1.0 --preset "$1" >/dev/null
    cp "$work/$1/$2-1.0.png" "$out/$3.png"
}
shoot "WUB WUB WUB" saturation saturation
shoot "Two Bells" filter filter
shoot "TURNAROUND" modulation modulation
shoot "RYTHMIC FILTER" sequencer sequencer
shoot "WUB WUB WUB" browser browser
shoot "WUB WUB WUB" control-editor control-editor
shoot "WUB WUB WUB" table-editor table-editor
xvfb-run -a -s "-screen 0 1600x1000x24" "$root/tools/with-window-manager.sh" "$teloma" screenshot "$work/hq" \
    --scale 1.0 --preset "WUB WUB WUB" --quality 2x --render-quality 16x >/dev/null
cp "$work/hq/hq-menu-1.0.png" "$out/hq-menu.png"
"$teloma" gallery "$work/gallery" >/dev/null
cp "$work/gallery/quality/HARD-sine-4111Hz.png" "$out/hq-spectrum.png"
echo "pictures written to $out"

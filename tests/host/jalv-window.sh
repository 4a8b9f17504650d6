#!/usr/bin/env bash
# The LV2's own window in a third-party host: jalv.gtk3 on a dummy JACK server, on the display the test
# command provides. Passes when the window shows and a grab of it holds the editor's background colour
# among many others (not a blank window). Exit 77 (skipped) without a display, unless
# TELOMA_REQUIRE_DISPLAY is set.
set -euo pipefail
bundle="$1"
uri="$2"
if [ -z "${DISPLAY:-}" ]; then
    [ -n "${TELOMA_REQUIRE_DISPLAY:-}" ] && { echo "no display, though TELOMA_REQUIRE_DISPLAY is set"; exit 1; }
    echo "no display"; exit 77
fi
work="$(mktemp -d)"
jack="" jalv=""
cleanup() {
    [ -n "$jalv" ] && kill "$jalv" 2>/dev/null || true
    [ -n "$jack" ] && kill "$jack" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home/.lv2"
ln -s "$bundle" "$work/home/.lv2/"
export HOME="$work/home" LV2_PATH="$work/home/.lv2"
export TELOMA_FACTORY_FOLDER="${TELOMA_FACTORY_FOLDER:-}" TELOMA_UPDATE_CHECK=0

. "$(dirname "$0")/dummy-jack.sh"
jalv.gtk3 "$uri" >"$work/jalv.log" 2>&1 &
jalv=$!
window=""
for _ in $(seq 1 60); do
    window="$(xdotool search --name "QUARNE Teloma" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    echo "no window appeared"; cat "$work/jalv.log"; exit 1
fi
sleep 3
import -window "$window" "$work/shot.png"
colours="$(convert "$work/shot.png" -format %k info:)"
background="$(convert "$work/shot.png" -format %c histogram:info:- | grep -ci '#1D1D1D' || true)"
echo "window $window: $colours colours, editor background present: $background"
[ "$colours" -gt 50 ] || { echo "the window looks blank"; exit 1; }
[ "$background" -gt 0 ] || { echo "the editor's background colour is missing"; exit 1; }

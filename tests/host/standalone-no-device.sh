#!/usr/bin/env bash
# The Standalone started where no audio device can run (no JACK server, no sound card), on the display
# the test command provides: its window shows the notice that says where to choose a device (its yellow
# frame and text). With TELOMA_SHOTS set, a picture of the window is saved there. Exit 77 (skipped)
# without a display or the tools, or on a machine with a sound card, unless TELOMA_REQUIRE_DISPLAY is set.
set -euo pipefail
standalone="$1"
if [ -z "${DISPLAY:-}" ]; then
    [ -n "${TELOMA_REQUIRE_DISPLAY:-}" ] && { echo "no display, though TELOMA_REQUIRE_DISPLAY is set"; exit 1; }
    echo "no display"; exit 77
fi
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || {
        [ -n "${TELOMA_REQUIRE_DISPLAY:-}" ] && { echo "$tool is missing (tools/deps.sh installs it)"; exit 1; }
        echo "$tool is missing"; exit 77
    }
done
[ -e /dev/snd ] && { echo "this machine has a sound card: the Standalone would play through it"; exit 77; }
work="$(mktemp -d)"
app=""
cleanup() {
    [ -n "$app" ] && { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" TELOMA_FACTORY_FOLDER="${TELOMA_FACTORY_FOLDER:-}" TELOMA_UPDATE_CHECK=0
mkdir -p "$HOME"
# No JACK server to reach: the settings ask for JACK, which finds none.
unset JACK_DEFAULT_SERVER
export JACK_NO_START_SERVER=1
"$standalone" >"$work/app.log" 2>&1 &
app=$!

window=""
for _ in $(seq 1 40); do
    window="$(xdotool search --name "^QUARNE Teloma$" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || { echo "no window appeared"; cat "$work/app.log"; exit 1; }
sleep 3 # the notice shows after a second without audio
import -window "$window" "$work/shot.png"
[ -n "${TELOMA_SHOTS:-}" ] && cp "$work/shot.png" "$TELOMA_SHOTS/standalone-no-device.png"
yellow="$(convert "$work/shot.png" -format %c histogram:info:- | grep -i '#FFCC00' | sed 's/^ *\([0-9]*\):.*/\1/' || true)"
echo "pixels of the notice's colour: ${yellow:-0}"
[ "${yellow:-0}" -gt 200 ] || { echo "the window does not say that no audio device runs"; exit 1; }
echo "the Standalone without an audio device says where to choose one"

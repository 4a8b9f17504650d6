#!/usr/bin/env bash
# The Standalone on a dummy JACK server, on the display the test command provides, set up as a user sets
# it once in Options > Audio/MIDI Settings (JACK as the device, audio input not muted). Passes when it
# registers its ports with the server, its meters rise while a JACK client's sine plays into its inputs
# and fall back once it is disconnected, and its settings window opens with no error window. With
# TELOMA_SHOTS set, a picture of the window with its settings open is saved there. Exit 77 (skipped)
# without a display or the JACK tools, unless TELOMA_REQUIRE_DISPLAY is set.
set -euo pipefail
standalone="$1"
if [ -z "${DISPLAY:-}" ]; then
    [ -n "${TELOMA_REQUIRE_DISPLAY:-}" ] && { echo "no display, though TELOMA_REQUIRE_DISPLAY is set"; exit 1; }
    echo "no display"; exit 77
fi
for tool in jackd jack_lsp jack_connect jack_disconnect jack_simple_client xdotool import compare convert; do
    command -v "$tool" >/dev/null || {
        [ -n "${TELOMA_REQUIRE_DISPLAY:-}" ] && { echo "$tool is missing (tools/deps.sh installs it)"; exit 1; }
        echo "$tool is missing"; exit 77
    }
done
work="$(mktemp -d)"
jack="" app="" client=""
cleanup() {
    for pid in "$client" "$app" "$jack"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$client" "$app" "$jack"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home"
export TELOMA_FACTORY_FOLDER="${TELOMA_FACTORY_FOLDER:-}" TELOMA_UPDATE_CHECK=0
settings="$HOME/.config/QUARNE Teloma.settings"
mkdir -p "$HOME/.config"
cat >"$settings" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0" audioDeviceBufSize="512"/>
  </VALUE>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
EOF

. "$(dirname "$0")/dummy-jack.sh"
"$standalone" >"$work/app.log" 2>&1 &
app=$!

ports=""
for _ in $(seq 1 60); do
    ports="$(jack_lsp 2>/dev/null | grep '^QUARNE Teloma:' || true)"
    [ "$(echo "$ports" | grep -c ':in_')" -ge 2 ] && [ "$(echo "$ports" | grep -c ':out_')" -ge 2 ] && break
    sleep 0.5
done
echo "ports of the Standalone:"; echo "$ports"
mapfile -t inputs < <(echo "$ports" | grep ':in_' | head -n 2)
[ "${#inputs[@]}" -eq 2 ] || { echo "the Standalone did not open the JACK device"; cat "$work/app.log"; exit 1; }

window=""
for _ in $(seq 1 40); do
    window="$(xdotool search --name "^QUARNE Teloma$" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || { echo "no window appeared"; exit 1; }
shoot() { sleep 1.5; import -window "$window" "$work/$1.png"; }
differing() { compare -metric AE -fuzz 3% "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }

shoot silent
jack_simple_client >"$work/client.log" 2>&1 &
client=$!
sine=""
for _ in $(seq 1 40); do
    sine="$(jack_lsp 2>/dev/null | grep '^jack_simple_client:output' | head -n 1 || true)"
    [ -n "$sine" ] && break
    sleep 0.25
done
[ -n "$sine" ] || { echo "jack_simple_client did not start"; cat "$work/client.log"; jack_lsp; exit 1; }
# The client connects itself to the system's playback ports; here its sine goes into the Standalone.
for input in "${inputs[@]}"; do jack_connect "$sine" "$input"; done
echo "connections:"; jack_lsp -c "$sine"
shoot playing
shoot playing-later
for input in "${inputs[@]}"; do jack_disconnect "$sine" "$input"; done
shoot silent-again

# Audio runs: the notice for a missing device stays away.
notice="$(convert "$work/playing.png" -format %c histogram:info:- | grep -ci '#FFCC00' || true)"
[ "$notice" -eq 0 ] || { echo "the window says no audio device runs, while JACK plays"; exit 1; }
rising="$(differing silent playing)"
steady="$(differing playing playing-later)"
falling="$(differing silent silent-again)"
echo "pixels changed: silent -> playing $rising, playing -> playing $steady, silent -> silent again $falling"
[ "$rising" -gt 200 ] || { echo "the meters did not move with the JACK client's audio"; exit 1; }
[ "$falling" -lt "$rising" ] || { echo "the meters did not fall back after disconnecting"; exit 1; }

# The settings window, opened from the window's "Options" button, lists JACK and shows no error.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 30 12 click 1
sleep 1
xdotool key Return 2>/dev/null || true
settingsWindow=""
for _ in $(seq 1 20); do
    settingsWindow="$(xdotool search --name "Audio/MIDI Settings" 2>/dev/null | head -n 1 || true)"
    [ -n "$settingsWindow" ] && break
    sleep 0.5
done
[ -n "${TELOMA_SHOTS:-}" ] && import -window root "$TELOMA_SHOTS/standalone-jack.png"
[ -n "$settingsWindow" ] || { echo "the settings window did not open"; exit 1; }
[ -n "${TELOMA_SHOTS:-}" ] && import -window "$settingsWindow" "$TELOMA_SHOTS/standalone-jack-settings.png"
xdotool windowclose "$settingsWindow" 2>/dev/null || true

errors="$(xdotool search --name "rror" 2>/dev/null || true)"
[ -z "$errors" ] || { echo "an error window shows: $(xdotool getwindowname $errors)"; exit 1; }

echo "the Standalone played through JACK"

#!/usr/bin/env bash
# Runs a command on the current display with a window manager, as a user's desktop has one (JUCE-based
# hosts that load a JUCE-based plug-in need the window manager's atoms). Usage:
#   xvfb-run -a tools/with-window-manager.sh COMMAND ...
set -uo pipefail
openbox >/dev/null 2>&1 &
manager=$!
for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTED >/dev/null 2>&1 && break
    sleep 0.1
done
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit $status

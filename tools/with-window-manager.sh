#!/usr/bin/env bash
# Runs a command on the current display with a window manager, as a user's desktop has one (JUCE-based
# hosts that load a JUCE-based plug-in need the window manager's atoms). Usage:
#   xvfb-run -a tools/with-window-manager.sh COMMAND ...
set -uo pipefail
openbox >/dev/null 2>&1 &
manager=$!
# Ready once it announces itself on the root window and has named the window-manager protocols.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
        xlsatoms -name WM_PROTOCOLS 2>/dev/null | grep -q WM_PROTOCOLS && break
    sleep 0.05
done
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit $status

# Sourced by the tests that need a JACK server: starts a dummy one for this test run and sets $jack to
# its process. JACK keeps a machine-wide registry of at most 8 servers, and an entry of a server that
# died without unregistering is taken back only by a server of the same name: every run uses the one
# name, so a crashed run never uses up the registry. A registry already full of dead servers (no
# jackd running at all) is removed, as JACK would after a reboot.
export JACK_DEFAULT_SERVER="teloma-test"

start_dummy_jack() {
    local log="$1"
    jackd --no-realtime -d dummy -r 48000 -p 512 >"$log" 2>&1 &
    jack=$!
    for _ in $(seq 1 120); do
        jack_lsp >/dev/null 2>&1 && return 0
        kill -0 "$jack" 2>/dev/null || break
        sleep 0.25
    done
    return 1
}

if ! start_dummy_jack "$work/jack.log"; then
    if grep -q "Too many servers" "$work/jack.log" && ! pgrep -x jackd >/dev/null && ! pgrep -x jackdbus >/dev/null; then
        rm -rf /dev/shm/jack-shm-registry /dev/shm/jack_sem.* /dev/shm/jack_db-* /dev/shm/jack-[0-9]*
        start_dummy_jack "$work/jack.log" || true
    fi
fi
jack_lsp >/dev/null 2>&1 || { echo "the dummy JACK server did not start"; cat "$work/jack.log"; exit 1; }

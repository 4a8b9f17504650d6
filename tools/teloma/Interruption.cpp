/*
 * A signal handler deletes the one temporary file registered with guard, then exits with 128 plus
 * the signal's number; release clears the registration.
 */
#include "Interruption.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace
{
// Read by the handler, which calls only unlink(2) and _exit(2): both are async-signal-safe.
char guardedPath[PATH_MAX];
volatile std::sig_atomic_t guarded = 0;

extern "C" void onSignal(int signal)
{
    if (guarded != 0)
        unlink(guardedPath);
    _exit(128 + signal);
}
} // namespace

namespace Interruption
{
void install()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        struct sigaction previous = {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

void guard(const char* path)
{
    // The flag is cleared before the path is copied, and fences keep the compiler from moving
    // these stores. A signal in mid-copy therefore never unlinks a half-written path.
    guarded = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    // A path too long for the buffer stays unguarded.
    if (std::strlen(path) >= sizeof(guardedPath))
        return;
    std::strcpy(guardedPath, path);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    guarded = 1;
}

void release()
{
    guarded = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}
} // namespace Interruption

#pragma once
// Ctrl-C, SIGTERM or SIGHUP while an output is being written: the temporary file beside the output
// is removed and the program exits at once with 128 + the signal's number (130, 143, 129), leaving
// the output as it was.

namespace Interruption
{
// Installs the handlers, except for signals the caller chose to ignore (a background job's SIGINT).
void install();
// The temporary file to remove if a signal arrives from now on (one at a time).
void guard(const char* path);
// The guarded file has been moved into place or removed.
void release();
} // namespace Interruption

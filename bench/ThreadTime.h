#pragma once
// The CPU time the calling thread has used, for benchmarks that share a core's time out between threads.

#include <ctime>

inline double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1.0e-9;
}

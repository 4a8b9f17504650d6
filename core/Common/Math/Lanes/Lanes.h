#pragma once
// The lane types every hot loop is written on, once: Float4 (four floats), Float8 (eight, only in objects
// built for AVX2), One (a single float, for the rest of a loop), Double2 (two doubles), and Wide, the
// widest float lanes of this build. They come from SSE2 or AVX2 on x86-64, NEON on ARM, or plain arrays
// elsewhere, and give the same results everywhere but for mulAdd, which is fused where the instruction
// set has it (AVX2 with FMA, NEON) and a rounded multiply and add elsewhere.
//
// Everything lives in an inline namespace named after the build's instruction set: a source compiled a
// second time for AVX2 gets functions of its own, never one the linker picked from the other build.

#if defined(TELOMA_LANES_AVX2)
#define TELOMA_LANES_TARGET avx2
#else
#define TELOMA_LANES_TARGET baseline
#endif

#include "ScalarLanes.h"

#if defined(TELOMA_LANES_AVX2)
#include "Avx2Lanes.h"
#elif defined(__SSE2__)
#include "Sse2Lanes.h"
#elif defined(__ARM_NEON)
#include "NeonLanes.h"
#else
#include "PortableLanes.h"
#endif

#include "LaneLoops.h"

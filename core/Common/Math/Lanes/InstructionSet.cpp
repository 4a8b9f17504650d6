/*
 * Holds the process-wide lane choice in one atomic flag, seeded from the processor check on first
 * use; use() may change it and TELOMA_DISPATCH reads it through current().
 */
#include "InstructionSet.h"

#include <atomic>

namespace
{
bool avx2Available()
{
#if defined(TELOMA_HAS_AVX2_LANES)
    // Both are needed, because Float8's mulAdd is an FMA instruction.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

std::atomic<bool>& avx2Chosen()
{
    static std::atomic<bool> chosen{avx2Available()};
    return chosen;
}
} // namespace

namespace InstructionSets
{
InstructionSet current()
{
    return avx2Chosen().load(std::memory_order_relaxed) ? InstructionSet::avx2 : InstructionSet::baseline;
}

void use(InstructionSet set)
{
    avx2Chosen().store(set == InstructionSet::avx2 && avx2Available(), std::memory_order_relaxed);
}

bool supports(InstructionSet set)
{
    return set == InstructionSet::baseline || avx2Available();
}
} // namespace InstructionSets

#pragma once
// Which lanes the dispatched algorithms run on: the baseline build's (SSE2 on x86-64, NEON on ARM) or, on
// x86-64 processors that have them, AVX2 with FMA. Chosen once from the processor; tests switch it.

enum class InstructionSet
{
    baseline,
    avx2
};

namespace InstructionSets
{
InstructionSet current();
// Chooses the set (tests run both); a set the processor lacks falls back to the baseline.
void use(InstructionSet set);
bool supports(InstructionSet set);
} // namespace InstructionSets

// The version of space::function for the instruction set in use: space::avx2::function where the build
// has AVX2 objects and the set is chosen, else space::baseline::function.
#if defined(TELOMA_HAS_AVX2_LANES)
#define TELOMA_DISPATCH(space, function)                                                                     \
    (InstructionSets::current() == InstructionSet::avx2 ? &space::avx2::function : &space::baseline::function)
#else
#define TELOMA_DISPATCH(space, function) (&space::baseline::function)
#endif

/*
 * Turns a phase buffer in place into the selected waveform, first shifting it by that type's entry
 * in phaseOffsets (0 for a type outside the table).
 */
#include "Oscillator.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/FastMath.h"

#include <algorithm>
#include <cmath>

namespace QuarneDSP
{
void Oscillator::processPhase(float* phase, size_t n)
{
    using namespace SignalProcessing;
    const int t = type.load(std::memory_order_relaxed);
    const float offset =
        t >= 0 && t < static_cast<int>(phaseOffsets.size()) ? phaseOffsets[static_cast<size_t>(t)] : 0.0f;
    if (t != Triangle && t != Saw && t != InverseSaw && t != Square)
    {
        // The cosine (and any unknown type). cos2pi reduces any phase itself: no wrap after the offset.
        Lanes::forEach(n,
                       [phase, offset](auto lane, size_t i)
                       {
                           using V = decltype(lane);
                           Lanes::store(phase + i, FastMath::cos2pi(Lanes::load<V>(phase + i) + offset));
                       });
        return;
    }
    // Only a positive offset is added, and the sum then goes through frac so the shapes below see
    // a wrapped phase.
    if (offset > 0.0f)
    {
        add_s(phase, offset, phase, n);
        frac(phase, n);
    }
    switch (t)
    {
    case Triangle:
        // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1, rising back to 1 at the end of the
        // cycle.
        for (size_t i = 0; i < n; ++i)
            phase[i] = 1.0f - 4.0f * std::min(phase[i], 1.0f - phase[i]);
        break;
    case Saw:
        // This is 2p - 1, running from -1 at phase 0 up to 1 at the end; InverseSaw mirrors it.
        mul_s_add_s(phase, 2.0f, -1.0f, phase, n);
        break;
    case InverseSaw:
        mul_s_add_s(phase, -2.0f, 1.0f, phase, n);
        break;
    default:
        limit(phase, 0.5f, 1.0f, phase, n);
        break;
    }
}
} // namespace QuarneDSP

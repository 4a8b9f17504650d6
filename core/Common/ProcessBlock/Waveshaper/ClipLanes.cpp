#include "ClipLanes.h"

#include "ClampedSegment.h"
#include "Common/Math/Lanes/Lanes.h"

#include <algorithm>
#include <type_traits>

namespace ClipLanes
{
namespace TELOMA_LANES_TARGET
{
bool cutAntialiased(float* buffer, size_t n, Previous& previous, float* scratch)
{
    // The half-way points, then per segment: the signal's mean minus the clip's mean, which is the
    // clipped ends' mean over the part inside [-1, 1] and +1 or -1 over the parts beyond (none where the
    // segment has no length: the cut at its point).
    float* inputs = scratch;
    float* middles = inputs + n + 1;
    inputs[0] = previous.input;
    std::copy(buffer, buffer + n, inputs + 1);
    middles[0] = previous.middle;
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       Lanes::store(middles + i + 1,
                                    (Lanes::load<V>(inputs + i) + Lanes::load<V>(inputs + i + 1)) * 0.5f);
                   });
    previous.input = inputs[n];
    previous.middle = middles[n];
    Lanes::Wide cut = Lanes::splat<Lanes::Wide>(0.0f);
    Lanes::One cutInRest{0.0f};
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       const V m0 = Lanes::load<V>(middles + i), m1 = Lanes::load<V>(middles + i + 1);
                       V above, below;
                       ClampedSegment::sharesBeyond(m0, m1, above, below);
                       const V inside = (Lanes::clip(m0, -1.0f, 1.0f) + Lanes::clip(m1, -1.0f, 1.0f)) * 0.5f;
                       const V clipped = (1.0f - above - below) * inside + above - below;
                       const V residual = (m0 + m1) * 0.5f - clipped;
                       Lanes::store(buffer + i, residual);
                       if constexpr (std::is_same_v<V, Lanes::One>)
                           cutInRest = Lanes::bitOr(cutInRest, Lanes::nonZeroMask(residual));
                       else
                           cut = Lanes::bitOr(cut, Lanes::nonZeroMask(residual));
                   });
    return Lanes::anyBit(cut) || Lanes::anyBit(cutInRest);
}
} // namespace TELOMA_LANES_TARGET
} // namespace ClipLanes

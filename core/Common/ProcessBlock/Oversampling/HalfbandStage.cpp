#include "HalfbandStage.h"

#include "Common/Math/Lanes/InstructionSet.h"
#include "HalfbandCoefficients.h"
#include "HalfbandLanes.h"

#include <algorithm>
#include <cstring>

namespace
{
// Keeps the last `count` samples of a buffer whose first count + n samples are filled.
void keepHistory(std::vector<float>& buffer, size_t count, size_t n)
{
    std::memmove(buffer.data(), buffer.data() + n, count * sizeof(float));
}
} // namespace

template <size_t K>
HalfbandStage<K>::HalfbandStage(const std::array<float, K>& coefficients) : taps(coefficients)
{
    for (size_t k = 0; k < K; ++k)
        doubled[k] = 2.0f * taps[k];
}

template <size_t K> void HalfbandStage<K>::prepare(int channels, size_t maxFrames)
{
    const auto count = static_cast<size_t>(std::max(channels, 0));
    for (auto* buffers : {&upInput, &downEven, &downOdd})
        buffers->assign(count, std::vector<float>(history + maxFrames + 1, 0.0f));
}

template <size_t K> void HalfbandStage<K>::reset()
{
    for (auto* buffers : {&upInput, &downEven, &downOdd})
        for (auto& b : *buffers)
            std::fill(b.begin(), b.end(), 0.0f);
}

template <size_t K> void HalfbandStage<K>::up(size_t channel, size_t n, float* out)
{
    // Zero stuffing leaves two branches: the even outputs are the filter's even taps over the input
    // (times two, for unity gain), the odd outputs the input delayed to the centre tap.
    std::vector<float>& buffer = upInput[channel];
    TELOMA_DISPATCH(HalfbandLanes, up<K>)(doubled.data(), buffer.data() + history, n, out);
    keepHistory(buffer, history, n);
}

template <size_t K>
void HalfbandStage<K>::down(size_t channel, const float* in, size_t n, float* out, bool delayed)
{
    // The even input samples meet the even taps, the odd ones only the centre tap. Delayed by one
    // sample, the input's even samples are the odd ones and its odd samples the next even ones (the
    // last waits for the next call).
    float* even = downEven[channel].data() + history;
    float* odd = downOdd[channel].data() + history;
    const auto split = TELOMA_DISPATCH(HalfbandLanes, split);
    if (delayed)
        split(in, n, odd, even + 1);
    else
        split(in, n, even, odd);
    TELOMA_DISPATCH(HalfbandLanes, down<K>)(taps.data(), even, odd, n, out);
    keepHistory(downEven[channel], history + (delayed ? 1 : 0), n);
    keepHistory(downOdd[channel], history, n);
}

template class HalfbandStage<HalfbandCoefficients::first.size()>;
template class HalfbandStage<HalfbandCoefficients::second.size()>;
template class HalfbandStage<HalfbandCoefficients::third.size()>;
template class HalfbandStage<HalfbandCoefficients::fourth.size()>;

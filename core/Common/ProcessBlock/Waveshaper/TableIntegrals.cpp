#include "TableIntegrals.h"

#include "TableWaveshaper.h"

namespace TableIntegrals
{
void compute(const float* samples, size_t length, float* out)
{
    constexpr size_t frame = TableWaveshaper::frameLength;
    for (size_t start = 0; start + frame <= length; start += frame)
    {
        const float* t = samples + start;
        float* integral = out + 2 * start;
        double area = 0.0;
        for (size_t k = 0; k < frame; ++k)
        {
            if (k > 0)
                area += 0.5 * (static_cast<double>(t[k - 1]) + static_cast<double>(t[k]));
            const auto high = static_cast<float>(area);
            integral[2 * k] = high;
            integral[2 * k + 1] = static_cast<float>(area - static_cast<double>(high));
        }
    }
}
} // namespace TableIntegrals

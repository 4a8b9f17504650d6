/*
 * Builds each whole frame's cells in one walk over its samples, adding trapezoids in double so the
 * running area stays precise before it is split into two floats; samples past the last whole frame
 * get no cells.
 */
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
        float* cell = out + cellSize * start;
        double area = 0.0;
        for (size_t k = 0; k < frame; ++k, cell += cellSize)
        {
            // The area at the frame's first sample is 0; samples 1 then 3 give 0.5 × (1 + 3) = 2
            // at k = 1.
            if (k > 0)
                area += 0.5 * (static_cast<double>(t[k - 1]) + static_cast<double>(t[k]));
            const auto high = static_cast<float>(area);
            cell[0] = t[k];
            cell[1] = t[k + 1 < frame ? k + 1 : k];
            cell[2] = high;
            // What the float rounding of the area dropped, so high plus this gives the area back
            // near double precision.
            cell[3] = static_cast<float>(area - static_cast<double>(high));
        }
    }
}
} // namespace TableIntegrals

#pragma once
// The biquad type that each option of Filter1Type (the high-pass side) and Filter2Type (the low-pass
// side) selects: the one table that the kernel and the editor's filter view both read.

#include "Common/ProcessBlock/Filters/BiquadCoefficients.h"

namespace FilterTypes
{
// option: the parameter's value, 0 (the side's pass type), 1 (Peak) or 2 (Notch); any other value
// selects the pass type.
inline BiquadFilterType of(BiquadFilterType passType, float option)
{
    switch (static_cast<int>(option))
    {
    case 1:
        return Peak;
    case 2:
        return Notch;
    default:
        return passType;
    }
}

inline BiquadFilterType ofFilter1(float option)
{
    return of(HighPass, option);
}

inline BiquadFilterType ofFilter2(float option)
{
    return of(LowPass, option);
}
} // namespace FilterTypes

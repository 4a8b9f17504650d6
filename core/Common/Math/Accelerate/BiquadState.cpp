/*
 * Resets a biquad section's history: fully, or only the values that are tiny, huge or not finite.
 */
#include "BiquadState.h"

#include <cmath>
#include <initializer_list>

void BiquadState::clear()
{
    x1 = x2 = y1 = y2 = 0.0f;
}

void BiquadState::clearBadStateValue()
{
    for (double* v : {&x1, &x2, &y1, &y2})
    {
        const double a = std::fabs(*v);
        if (!(a > 1e-15 && a < 1e15))
            *v = 0.0;
    }
}

#pragma once
// Per-sample arithmetic for vector loops: an exact floor without a library call, and polynomial
// approximations over either lane type (float or Lanes::Float4): e^x and cos(2 pi x). Their errors are
// checked by the tests: exp within 2e-7 of the exact value, relative, for x in [-87, 88] (held there); cos2pi
// within 2e-7, absolute, for |x| < 2^22.

#include "Lanes/Lanes.h"

namespace FastMath
{
// std::floor for |x| < 2^63, exactly, without the library call that baseline x86-64 makes for it.
inline double floor(double x)
{
    const auto whole = static_cast<double>(static_cast<int64_t>(x));
    return whole > x ? whole - 1.0 : whole;
}

// e^x as 2^n e^r with n = round(x / ln 2) and |r| <= ln 2 / 2 (ln 2 split in two parts so that n ln 2
// is exact), e^r by the Cephes polynomial.
template <typename V> V exp(V x)
{
    using Lanes::max;
    using Lanes::min;
    x = max(x, -87.0f);
    x = min(x, 88.0f);
    const V n = Lanes::roundNearest(x * 1.44269504088896341f);
    const V r = (x - n * 0.693359375f) + n * 2.12194440e-4f;
    V p = Lanes::splat<V>(1.9875691500e-4f);
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    p = p * r * r + r + 1.0f;
    return p * Lanes::exp2Whole(n);
}

// cos(2 pi x): with u = x - round(x) in [-1/2, 1/2] and w = 1/4 - |u| in [-1/4, 1/4],
// cos(2 pi x) = sin(2 pi w), an odd Taylor polynomial of degree 11 (truncation below 6e-8).
template <typename V> V cos2pi(V x)
{
    const V u = x - Lanes::roundNearest(x);
    const V w = 0.25f - Lanes::abs(u);
    const V w2 = w * w;
    V p = Lanes::splat<V>(-15.094642576822990f);
    p = p * w2 + 42.058693944897655f;
    p = p * w2 - 76.705859753061385f;
    p = p * w2 + 81.605249276075040f;
    p = p * w2 - 41.341702240399760f;
    p = p * w2 + 6.2831853071795865f;
    return p * w;
}
} // namespace FastMath

#pragma once
// The oversampler's half-band filters, written by tools/halfband/design.py (equiripple designs).
// Each array holds a_k, the tap at the distances +-(2k + 1) from the centre tap 0.5.

#include <array>

namespace HalfbandCoefficients
{
// 39 taps, passband to 0.2041 of the higher rate, stopband -64.5 dB.
constexpr std::array<float, 10> first{
    3.163354930e-01f,  -1.003016419e-01f, 5.438419322e-02f,  -3.325925817e-02f, 2.088889833e-02f,
    -1.292287823e-02f, 7.654025035e-03f,  -4.217042422e-03f, 2.073981667e-03f,  -9.320084760e-04f};
// 19 taps, passband to 0.1479 of the higher rate, stopband -71.9 dB.
constexpr std::array<float, 5> second{3.096169670e-01f, -8.234962777e-02f, 3.066937990e-02f,
                                      -9.868644747e-03f, 2.058385384e-03f};
// 11 taps, passband to 0.0740 of the higher rate, stopband -85.2 dB.
constexpr std::array<float, 3> third{2.960860854e-01f, -5.376076671e-02f, 7.702151995e-03f};
// 11 taps, passband to 0.0370 of the higher rate, stopband -122.0 dB.
constexpr std::array<float, 3> fourth{2.937568863e-01f, -5.002635811e-02f, 6.269866772e-03f};
} // namespace HalfbandCoefficients

#pragma once
// The oversampler's half-band filters, written by tools/halfband/design.py (equiripple designs).
// Each array holds a_k, the tap at the distances +-(2k + 1) from the centre tap 0.5.

#include <array>

namespace HalfbandCoefficients
{
// 47 taps, passband to 0.2041 of the higher rate, stopband -75.4 dB.
constexpr std::array<float, 12> first{3.166245763e-01f,  -1.011387553e-01f, 5.568302656e-02f,
                                      -3.489042801e-02f, 2.269815603e-02f,  -1.475276485e-02f,
                                      9.363736278e-03f,  -5.698857828e-03f, 3.262335733e-03f,
                                      -1.711622259e-03f, 7.879251973e-04f,  -3.117009387e-04f};
// 19 taps, passband to 0.1479 of the higher rate, stopband -71.9 dB.
constexpr std::array<float, 5> second{3.096169670e-01f, -8.234962777e-02f, 3.066937990e-02f,
                                      -9.868644747e-03f, 2.058385384e-03f};
// 11 taps, passband to 0.0740 of the higher rate, stopband -85.2 dB.
constexpr std::array<float, 3> third{2.960860854e-01f, -5.376076671e-02f, 7.702151995e-03f};
} // namespace HalfbandCoefficients

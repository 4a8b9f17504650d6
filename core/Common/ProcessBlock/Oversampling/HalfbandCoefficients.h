#pragma once
// The oversampler's half-band filters, written by tools/halfband/design.py (equiripple designs).
// Each array holds a_k, the tap at the distances +-(2k + 1) from the centre tap 0.5.

#include <array>

namespace HalfbandCoefficients
{
// 87 taps, passband to 0.2083 of the higher rate, stopband -118.0 dB.
constexpr std::array<float, 22> first{
    3.174351808e-01f,  -1.035054368e-01f, 5.941814076e-02f,  -3.970646453e-02f, 2.824124527e-02f,
    -2.064262224e-02f, 1.523368901e-02f,  -1.123107274e-02f, 8.213305603e-03f,  -5.925968951e-03f,
    4.199428919e-03f,  -2.910768472e-03f, 1.965156160e-03f,  -1.286430308e-03f, 8.122413993e-04f,
    -4.914411876e-04f, 2.825311583e-04f,  -1.525361857e-04f, 7.599908205e-05f,  -3.395778691e-05f,
    1.288734748e-05f,  -3.735169495e-06f};
// 31 taps, passband to 0.1458 of the higher rate, stopband -112.2 dB.
constexpr std::array<float, 8> second{3.125666394e-01f,  -8.996686066e-02f, 4.000246121e-02f,
                                      -1.792416004e-02f, 7.219347952e-03f,  -2.412341453e-03f,
                                      5.995388687e-04f,  -8.585703798e-05f};
// 15 taps, passband to 0.0729 of the higher rate, stopband -112.4 dB.
constexpr std::array<float, 4> third{3.012811609e-01f, -6.393000255e-02f, 1.441787724e-02f,
                                     -1.770231706e-03f};
// 11 taps, passband to 0.0365 of the higher rate, stopband -122.8 dB.
constexpr std::array<float, 3> fourth{2.937349206e-01f, -4.999252517e-02f, 6.257967050e-03f};
} // namespace HalfbandCoefficients

#pragma once
// Measures what a nonlinearity folds back: the spectrum of a rendered sine (Kaiser window, beta 20,
// side lobes far below anything measured) split into the harmonics of the sine and everything else
// between 20 Hz and 20 kHz. Shared by the kernel tests, bench/aliasing and the gallery's HQ spectrum.

#include "Common/Math/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace Aliasing
{
struct Result
{
    double strongestDb = 0.0;     // the strongest folded component, relative to the fundamental
    double signalToAliasDb = 0.0; // the harmonics' power over the folded components' power
};

inline double besselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; term > 1e-17 * sum; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// Each bin of the spectrum up to half the rate: its power relative to the fundamental's peak, and
// whether it belongs to a harmonic of the sine (its window's main lobe) or to what folded back.
struct Spectrum
{
    double binWidth = 0.0; // Hz
    std::vector<double> power;
    std::vector<bool> harmonic;
};

// The last `length` (a power of two) samples of x, a sine of `frequency` through the nonlinearity.
inline Spectrum analyse(const std::vector<float>& x, size_t length, double frequency, double rate)
{
    constexpr double beta = 20.0;
    constexpr long guard = 12; // bins on each side of a harmonic that belong to it (the window's main lobe)
    std::vector<std::complex<double>> a(length);
    const size_t from = x.size() - length;
    for (size_t i = 0; i < length; ++i)
    {
        const double r = 2.0 * static_cast<double>(i) / static_cast<double>(length - 1) - 1.0;
        a[i] = x[from + i] * besselI0(beta * std::sqrt(1.0 - r * r));
    }
    Fft::transform(a);
    Spectrum s;
    s.binWidth = rate / static_cast<double>(length);
    const auto bins = static_cast<long>(length / 2);
    s.harmonic.assign(static_cast<size_t>(bins), false);
    for (double f = 0.0; f < rate / 2.0; f += frequency)
    {
        const auto centre = static_cast<long>(std::lround(f / s.binWidth));
        for (long b = centre - guard; b <= centre + guard; ++b)
            if (b >= 0 && b < bins)
                s.harmonic[static_cast<size_t>(b)] = true;
    }
    const auto fundamental = static_cast<long>(std::lround(frequency / s.binWidth));
    double fundamentalPeak = 1e-300;
    for (long b = std::max(0L, fundamental - guard); b <= fundamental + guard && b < bins; ++b)
        fundamentalPeak = std::max(fundamentalPeak, std::norm(a[static_cast<size_t>(b)]));
    s.power.resize(static_cast<size_t>(bins));
    for (size_t b = 0; b < s.power.size(); ++b)
        s.power[b] = std::norm(a[b]) / fundamentalPeak;
    return s;
}

// The folded components between 20 Hz and 20 kHz against the harmonics there.
inline Result measure(const Spectrum& s)
{
    double strongest = 1e-300, signal = 0.0, folded = 1e-300;
    for (size_t b = 0; b < s.power.size(); ++b)
    {
        const double f = static_cast<double>(b) * s.binWidth;
        if (f < 20.0 || f > 20000.0)
            continue;
        if (s.harmonic[b])
            signal += s.power[b];
        else
        {
            folded += s.power[b];
            strongest = std::max(strongest, s.power[b]);
        }
    }
    return {10.0 * std::log10(strongest), 10.0 * std::log10(signal / folded)};
}

inline Result measure(const std::vector<float>& x, size_t length, double frequency, double rate)
{
    return measure(analyse(x, length, frequency, rate));
}
} // namespace Aliasing

#pragma once
// An in-place radix-2 fast Fourier transform of complex doubles, for measuring spectra (tests, tools,
// benchmarks); the audio path never needs one.

#include <complex>
#include <cstddef>
#include <utility>
#include <vector>

namespace Fft
{
// Forward transform; the size must be a power of two.
inline void transform(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const std::complex<double> w =
            std::polar(1.0, -2.0 * 3.14159265358979323846 / static_cast<double>(length));
        for (size_t i = 0; i < n; i += length)
        {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < length / 2; ++k)
            {
                const auto u = a[i + k], v = a[i + k + length / 2] * wk;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                wk *= w;
            }
        }
    }
}
} // namespace Fft

/*
 * Measures audio as third-octave band levels and compares two such profiles. measure mixes the
 * channels to mono, averages the power of 4096-point Hann-windowed frames hopped by 2048, then
 * sums the bins into bands in dB. distance is the RMS difference of two profiles in dB.
 */
#include "ThirdOctaveSpectrum.h"

#include "Common/Math/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace Spectrum
{
namespace
{
constexpr int fftOrder = 12;
constexpr int fftSize = 1 << fftOrder;

} // namespace

Bands measure(const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // Power spectrum averaged over Hann-windowed frames with half overlap.
    std::vector<double> power(fftSize / 2, 0.0);
    int frames = 0;
    std::vector<std::complex<double>> block(fftSize);
    // Only whole frames are read. Input shorter than 4096 frames leaves power at zero and frames
    // at 0, so every band reads -120 dB.
    for (int start = 0; start + fftSize <= audio.getNumSamples(); start += fftSize / 2, ++frames)
    {
        for (int i = 0; i < fftSize; ++i)
        {
            double sum = 0.0;
            for (int c = 0; c < audio.getNumChannels(); ++c)
                sum += audio.getSample(c, start + i);
            const double window = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * i / fftSize);
            block[static_cast<size_t>(i)] = sum * window / audio.getNumChannels();
        }
        Fft::transform(block);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm(block[k]);
    }

    Bands bands;
    // Centres go 31.25, 39.4, 49.6 Hz and so on, up to below 0.45 of the sample rate. Each band
    // spans a sixth of an octave either side, 27.8 to 35.1 Hz for the first.
    for (double centre = 31.25; centre < sampleRate * 0.45; centre *= std::pow(2.0, 1.0 / 3.0))
    {
        const double lo = centre / std::pow(2.0, 1.0 / 6.0), hi = centre * std::pow(2.0, 1.0 / 6.0);
        double sum = 1.0e-12; // a floor at -120 dB: empty bands compare equal
        for (size_t k = 1; k < power.size(); ++k)
        {
            // Bin k lies at k·sampleRate/4096 Hz, which puts bins 11.7 Hz apart at 48 kHz; bin 0
            // is skipped.
            const double f = static_cast<double>(k) * sampleRate / fftSize;
            if (f >= lo && f < hi)
                sum += power[k] / std::max(1, frames);
        }
        bands.centre.push_back(static_cast<float>(centre));
        bands.level.push_back(static_cast<float>(10.0 * std::log10(sum)));
    }
    return bands;
}

float distance(const Bands& a, const Bands& b)
{
    // Bands more than 60 dB below the loudest one count as that floor: what is inaudible in the mix
    // does not make two sounds different.
    const size_t n = std::min(a.level.size(), b.level.size());
    float loudest = -1000.0f;
    for (size_t i = 0; i < n; ++i)
        loudest = std::max({loudest, a.level[i], b.level[i]});
    const float floor = loudest - 60.0f;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double d = std::max(a.level[i], floor) - std::max(b.level[i], floor);
        sum += d * d;
    }
    return n == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / n));
}
} // namespace Spectrum

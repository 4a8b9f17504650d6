/*
 * Builds one biquad's normalized coefficients by the bilinear transform with prewarped K = tan(pi
 * f / fs). The pole terms shared by most types are computed once, and each type then picks its
 * numerator; peaks and shelves also pick their own denominator. Q and the level factor are cached
 * across calls, so unchanged settings skip both pow calls.
 */
#include "BiquadCoefficients.h"

#include <algorithm>
#include <cmath>

void BiquadCoefficients::calculateParams(float frequency, float resonance, float gain, int type)
{
    // Returns before writing anything, so the previous coefficients stay in force.
    if (type < LowPass || type > AllPass || !std::isfinite(frequency))
        return;
    // At 44100 Hz this holds f within 1 to 21609 Hz.
    const double f = std::clamp(frequency, 1.0f, 0.49f * sampleRate);
    const double K = std::tan(3.141592653589793 * f / sampleRate);
    // The two powers of ten follow slowly moving settings: computed again only when those change.
    if (resonance != qOf)
        qOf = resonance, q = std::pow(10.0, resonance * 0.05);
    // The absolute value lets a cut and a boost of equal size share one cached V; the branches
    // below take the direction from the sign.
    const float level = std::fabs(type == Peak ? gain : resonance);
    if (level != vOf)
        vOf = level, v = std::pow(10.0, level / 20.0);
    // Resonance is Q in decibels: 0 dB gives Q = 1, and -3 dB gives about 0.708.
    const double Q = q, V = v;
    const double KK = K * K;
    const double norm = 1.0 / (1.0 + K / Q + KK);
    const double poleA1 = 2.0 * (KK - 1.0) * norm;
    const double poleA2 = (1.0 - K / Q + KK) * norm;
    const double root2 = std::sqrt(2.0);

    switch (type)
    {
    case LowPass:
        b0 = KK * norm, b1 = 2.0 * KK * norm, b2 = KK * norm, a1 = poleA1, a2 = poleA2;
        break;
    case HighPass:
        b0 = norm, b1 = -2.0 * norm, b2 = norm, a1 = poleA1, a2 = poleA2;
        break;
    case BandPass:
        b0 = K / Q * norm, b1 = 0.0, b2 = -K / Q * norm, a1 = poleA1, a2 = poleA2;
        break;
    case Notch:
        b0 = (1.0 + KK) * norm, b1 = poleA1, b2 = (1.0 + KK) * norm, a1 = poleA1, a2 = poleA2;
        break;
    case AllPass:
        b0 = poleA2, b1 = poleA1, b2 = 1.0, a1 = poleA1, a2 = poleA2;
        break;
    case Peak:
        if (gain >= 0.0)
        {
            const double p = 1.0 / (1.0 + K / Q + KK);
            b0 = (1.0 + V * K / Q + KK) * p, b1 = a1 = 2.0 * (KK - 1.0) * p;
            b2 = (1.0 - V * K / Q + KK) * p, a2 = (1.0 - K / Q + KK) * p;
        }
        else
        {
            // A cut swaps the boost's numerator and denominator, so it is the exact inverse of a
            // boost of the same size.
            const double p = 1.0 / (1.0 + V * K / Q + KK);
            b0 = (1.0 + K / Q + KK) * p, b1 = a1 = 2.0 * (KK - 1.0) * p;
            b2 = (1.0 - K / Q + KK) * p, a2 = (1.0 - V * K / Q + KK) * p;
        }
        break;
    case LowShelf:
    case HighShelf:
    {
        // Shelves use the fixed slope sqrt(2) instead of Q, take their level from resonance, and
        // invert the boost form for a cut.
        const double t = 1.0 / (1.0 + root2 * K + KK);
        const double s = std::sqrt(2.0 * V) * K;
        const bool boost = resonance >= 0.0;
        if (type == LowShelf && boost)
            b0 = (1.0 + s + V * KK) * t, b1 = 2.0 * (V * KK - 1.0) * t, b2 = (1.0 - s + V * KK) * t,
            a1 = 2.0 * (KK - 1.0) * t, a2 = (1.0 - root2 * K + KK) * t;
        else if (type == LowShelf)
        {
            const double u = 1.0 / (1.0 + s + V * KK);
            b0 = (1.0 + root2 * K + KK) * u, b1 = 2.0 * (KK - 1.0) * u, b2 = (1.0 - root2 * K + KK) * u,
            a1 = 2.0 * (V * KK - 1.0) * u, a2 = (1.0 - s + V * KK) * u;
        }
        else if (boost)
            b0 = (V + s + KK) * t, b1 = 2.0 * (KK - V) * t, b2 = (V - s + KK) * t, a1 = 2.0 * (KK - 1.0) * t,
            a2 = (1.0 - root2 * K + KK) * t;
        else
        {
            const double u = 1.0 / (V + s + KK);
            b0 = (1.0 + root2 * K + KK) * u, b1 = 2.0 * (KK - 1.0) * u, b2 = (1.0 - root2 * K + KK) * u,
            a1 = 2.0 * (KK - V) * u, a2 = (V - s + KK) * u;
        }
        break;
    }
    default:
        break;
    }
}

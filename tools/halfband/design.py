#!/usr/bin/env python3
"""Designs the oversampler's half-band low-pass filters and prints their header.

Usage: tools/halfband/design.py > core/Common/ProcessBlock/Oversampling/HalfbandCoefficients.h

A half-band filter of 4K - 1 taps has the centre tap 0.5, zeros at every even distance from the centre
and K free coefficients a_k at the distances +-(2k + 1). Its response is H(f) = 0.5 + sum 2 a_k
cos(2 pi f (2k + 1)), and H(f) + H(0.5 - f) = 1: the passband ripple mirrors the stopband. Each design
minimises the largest |H| over the stopband [0.5 - edge, 0.5] (in units of the higher rate) by
iteratively reweighted least squares (Lawson), which converges to the equiripple filter.
"""
import math

GRID = 400


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for i in range(n):
        p = max(range(i, n), key=lambda r: abs(m[r][i]))
        m[i], m[p] = m[p], m[i]
        for r in range(n):
            if r != i:
                f = m[r][i] / m[i][i]
                for c in range(i, n + 1):
                    m[r][c] -= f * m[i][c]
    return [m[i][n] / m[i][i] for i in range(n)]


def design(k_count, edge, iterations=80):
    stop = 0.5 - edge
    freqs = [stop + (0.5 - stop) * g / (GRID - 1) for g in range(GRID)]
    basis = [[2 * math.cos(2 * math.pi * f * (2 * k + 1)) for k in range(k_count)] for f in freqs]
    weights = [1.0] * GRID
    for _ in range(iterations):
        a = [[sum(weights[g] * basis[g][i] * basis[g][j] for g in range(GRID)) for j in range(k_count)]
             for i in range(k_count)]
        b = [-sum(weights[g] * 0.5 * basis[g][i] for g in range(GRID)) for i in range(k_count)]
        coefficients = solve(a, b)
        errors = [abs(0.5 + sum(coefficients[k] * basis[g][k] for k in range(k_count))) for g in range(GRID)]
        total = sum(weights[g] * errors[g] for g in range(GRID))
        weights = [weights[g] * errors[g] / total for g in range(GRID)]
    return coefficients, 20 * math.log10(max(errors))


# (name, K, passband edge in units of the stage's output rate). The first stage keeps 20 kHz at 48 kHz
# flat (18 kHz at 44.1 kHz with room to spare) and stops from 28 kHz, so that nothing it lets fold back
# lands below 20 kHz; the later stages keep everything the first one passes (up to 28 kHz at 48 kHz).
STAGES = [
    ("first", 22, 20.0 / 96.0),
    ("second", 8, 28.0 / 192.0),
    ("third", 4, 28.0 / 384.0),
    ("fourth", 3, 28.0 / 768.0),
]

print("#pragma once")
print("// The oversampler's half-band filters, written by tools/halfband/design.py (equiripple designs).")
print("// Each array holds a_k, the tap at the distances +-(2k + 1) from the centre tap 0.5.")
print()
print("#include <array>")
print()
print("namespace HalfbandCoefficients")
print("{")
for name, k_count, edge in STAGES:
    coefficients, attenuation = design(k_count, edge)
    print(f"// {4 * k_count - 1} taps, passband to {edge:.4f} of the higher rate, stopband {attenuation:.1f} dB.")
    values = ", ".join(f"{c:.9e}f" for c in coefficients)
    print(f"constexpr std::array<float, {k_count}> {name}{{{values}}};")
print("} // namespace HalfbandCoefficients")

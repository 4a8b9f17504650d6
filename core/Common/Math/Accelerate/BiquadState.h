#pragma once
// History of one biquad section: the last two inputs and outputs, carried from call to call in double
// precision, as the sections compute.

class BiquadState
{
public:
    BiquadState() = default;
    virtual ~BiquadState() = default;

    // Zeroes the history.
    virtual void clear();
    // Keeps each history value only if 1e-15 < |v| < 1e15: flushes denormals and recovers from
    // blow-ups and non-finite input.
    virtual void clearBadStateValue();

    double x1 = 0.0, x2 = 0.0; // x[k-1], x[k-2]
    double y1 = 0.0, y2 = 0.0; // y[k-1], y[k-2]
};

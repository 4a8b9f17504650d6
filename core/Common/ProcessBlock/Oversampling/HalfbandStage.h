#pragma once
// One factor-of-two rate change by a linear-phase half-band FIR of 4K - 1 taps, per channel: up (zero
// stuffing and low-pass, as two polyphase branches) and down (low-pass and dropping every other sample).

#include <array>
#include <cstddef>
#include <vector>

template <size_t K> class HalfbandStage
{
public:
    // Each direction delays by this many samples at the higher rate (the centre tap's index).
    static constexpr size_t delay = 2 * K - 1;

    // a_k: the taps at the distances +-(2k + 1) from the centre tap 0.5.
    explicit HalfbandStage(const std::array<float, K>& coefficients);

    // Sizes the histories for this many channels and calls of at most maxFrames lower-rate samples.
    void prepare(int channels, size_t maxFrames);
    void reset();

    // Where up's next n input samples go (at most maxFrames): a stage before this one writes its
    // output straight there.
    float* input(size_t channel) { return upInput[channel].data() + history; }
    // The n samples written at input(channel) in, 2n out.
    void up(size_t channel, size_t n, float* out);
    // 2n samples in, n out; in and out may be the same buffer. Delayed, the input is taken one sample
    // later (a whole number of samples for the round trip at no cost).
    void down(size_t channel, const float* in, size_t n, float* out, bool delayed = false);

private:
    static constexpr size_t history = 2 * K - 1;
    std::array<float, K> taps, doubled;
    // Per channel, each with `history` past samples in front: the input of up, the even and odd
    // samples of down's input.
    std::vector<std::vector<float>> upInput, downEven, downOdd;
};

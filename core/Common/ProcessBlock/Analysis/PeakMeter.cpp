#include "PeakMeter.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

PeakMeter::PeakMeter(bool offset) : offsetScale(offset) {}

void PeakMeter::clear()
{
    for (auto& h : history)
        SignalProcessing::clear(h, h.size());
    writePosition = {};
    latest = {};
    chunkPeaks = {};
}

void PeakMeter::process(float* buffer, size_t n, size_t channel, ProcessBlockParameters)
{
    process(static_cast<const float*>(buffer), n, channel);
}

void PeakMeter::process(const float* buffer, size_t n, size_t channel)
{
    if (channel >= history.size())
        return;
    if (n == 0)
        return;
    float* h = history[channel];
    size_t& w = writePosition[channel];
    // Only the call's last window of samples stays in the ring.
    const size_t skipped = n > window ? n - window : 0, m = n - skipped;
    w = (w + skipped) % window;
    // The newest m samples replace the oldest ones in the ring; the peaks of the chunks they touch are
    // taken again, and the window's peak is the largest chunk peak.
    const size_t first = std::min(m, window - w);
    std::copy(buffer + skipped, buffer + skipped + first, h + w);
    std::copy(buffer + skipped + first, buffer + n, h);
    std::array<float, chunkCount>& peaks = chunkPeaks[channel];
    for (size_t k = 0, c = w / chunk; k < (w % chunk + m + chunk - 1) / chunk; ++k, c = (c + 1) % chunkCount)
        SignalProcessing::peak(h + c * chunk, peaks[c], chunk);
    w = (w + m) % window;
    const float p = *std::max_element(peaks.begin(), peaks.end());
    float v = 20.0f * std::log10(std::max(p, 1e-6f));
    if (offsetScale)
        v = std::max(v + 100.0f, 0.0f);
    latest[channel] = v;
}

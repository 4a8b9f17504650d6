#pragma once
// The table shaper: each input sample, clamped to [-1, 1] and bent by the fold, becomes a position in
// a 2048-sample transfer curve; the position parameter crossfades between neighbouring curves.
// Antialiased, each output is the curve's mean between the previous input and this one.

#include "Common/ProcessBlock/BlockParameter.h"
#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/ProcessBlock.h"
#include "TableShaperLanes.h"
#include "Waveshaper.h"

#include <atomic>

struct TableWaveshaperParameters
{
    BlockParameter position; // 0..1 across the frames (held there)
    BlockParameter fold;     // -1..1
    bool foldBipolar = true; // bend about the table's centre (else from its left end)
};

class TableWaveshaper : public MultiChannelProcessBlock<TableWaveshaperParameters>
{
public:
    static constexpr size_t frameLength = 2048;
    // The longest call of the antialiased shaper.
    static constexpr size_t antialiasedCallLimit = 4096;

    // The table's samples (and their TableIntegrals cells, which the antialiased shaper needs) must stay
    // readable until the next setTable; at least one frame is used.
    void setTable(const float* table, size_t length, const float* cells = nullptr);
    void process(float* buffer, size_t frameCount, size_t channel,
                 TableWaveshaperParameters parameters) override;
    // The antialiased shaper, for calls of at most antialiasedCallLimit samples; `previous` carries its
    // last input from call to call (one per channel and caller). Without cells it is the plain one.
    void processAntialiased(float* buffer, size_t frameCount, TableWaveshaperParameters parameters,
                            TableShaperLanes::Previous& previous);

private:
    TableShaperLanes::Shaping shapingFor(size_t n, const TableWaveshaperParameters& parameters) const;

    std::atomic<const float*> table{nullptr}, cells{nullptr};
    std::atomic<size_t> frameCount{1};
    Buffer<float> scratch{5 * antialiasedCallLimit + 5};
};

#pragma once
// The table shaper: each input sample, clamped to [-1, 1] and bent by the fold, becomes a position in
// a 2048-sample transfer curve; the position parameter crossfades between neighbouring curves.
// Antialiased, each output is the curve's mean between the previous input and this one. While a table
// replaces another, the outgoing one's share fades the two curves into each other.

#include "Common/ProcessBlock/BlockParameter.h"
#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/ProcessBlock.h"
#include "TableShaperLanes.h"
#include "Waveshaper.h"

struct TableWaveshaperParameters
{
    BlockParameter position; // 0..1 across the frames (held there)
    BlockParameter fold;     // -1..1
    bool foldBipolar = true; // bend about the table's centre (else from its left end)
    BlockParameter outgoing = BlockParameter::constant(0.0f); // the outgoing table's share, 0..1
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
    // The table being replaced, read wherever the outgoing share is not 0 (none: null samples), under the
    // same terms as setTable's.
    void setOutgoingTable(const float* table, size_t length, const float* cells = nullptr);
    void process(float* buffer, size_t frameCount, size_t channel,
                 TableWaveshaperParameters parameters) override;
    // The antialiased shaper, for calls of at most antialiasedCallLimit samples; `previous` carries its
    // last input from call to call (one per channel and caller). Without cells it is the plain one.
    void processAntialiased(float* buffer, size_t frameCount, TableWaveshaperParameters parameters,
                            TableShaperLanes::Previous& previous);

private:
    struct Loaded
    {
        const float* samples = nullptr;
        const float* cells = nullptr;
        size_t frames = 1;
    };
    static TableShaperLanes::Shaping shapingFor(const Loaded& loaded, size_t n,
                                                const TableWaveshaperParameters& parameters);
    // Shapes buffer with the outgoing table into a copy and mixes it in by its share (when it has one).
    template <typename Shape>
    void withOutgoing(float* buffer, size_t n, const TableWaveshaperParameters& p, Shape shape);

    Loaded current, leaving;
    Buffer<float> scratch{5 * antialiasedCallLimit + 5}, outgoingOutput{antialiasedCallLimit};
};

#pragma once
// The product's processing kernel: input gain, the filters set to Pre, the table shaper, the filters
// set to Post, output gain, dry/wet, DC blocker and clip, with meters and the modulators in front.

#include "BiFilterStage.h"
#include "Brantor2ParameterList.h"
#include "Common/Parameters/ParameterBufferList.h"
#include "Common/ProcessBlock/Analysis/PeakMeter.h"
#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/Filters/DCBlocker.h"
#include "Common/ProcessBlock/Mix/DryWet.h"
#include "Common/ProcessBlock/Mix/Gain.h"
#include "Common/ProcessBlock/Oscillators/Lfo2.h"
#include "Common/ProcessBlock/Waveshaper/TableWaveshaper.h"
#include "Common/Stages/CurveSequencerStage.h"
#include "EnvelopeFollower.h"
#include "Instrument/FilterDSPKernel.h"
#include "ModulationDestinations.h"
#include "OversampledStages.h"
#include "SharedTables.h"
#include "TableData.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

class Brantor2DSPKernel : public FilterDSPKernel, private OversampledStages::HostRateChain
{
public:
    static constexpr size_t maxFrames = 4096;
    static constexpr size_t tableCapacity = 524288; // 256 frames of 2048
    static constexpr size_t displayPoints = 400;

    Brantor2DSPKernel();

    void setup() override;
    void clear() override;
    void process(size_t frameCount, size_t bufferOffset, long busIndex) override;
    void updateParameter(size_t index, float value) override;
    float getFineTunedRandomize(const std::map<int, float>& fixedValues, int index, float value) override;

    // The quality of the nonlinear stages, from any thread: 0 = Off (the host rate), 1 = 2x, 2 = 4x,
    // 3 = 8x, 4 = 16x; and the latency the host is told, at least the quality's own (the output waits
    // for the rest, so that the host's compensation holds whichever quality plays). The audio thread
    // takes them at its next call and crossfades to them.
    void setQuality(int quality, int latency = 0)
    {
        wantedLatency.store(latency);
        wantedQuality.store(std::clamp(quality, 0, OversampledStages::highestQuality));
    }
    int getQuality() const { return wantedQuality.load(); }
    // Host samples of latency, at any sample rate: the quality's own or the longer one asked for.
    int getLatency() override
    {
        return std::clamp(wantedLatency.load(), OversampledStages::latencyOf(wantedQuality.load()),
                          OversampledStages::longestLatency());
    }

    // The length a table of this many samples takes in the kernel: cut to the capacity, padded with
    // zeros to one frame. The shaper uses its whole 2048-sample frames.
    static constexpr size_t tableLengthFor(size_t samples)
    {
        return std::clamp(samples, TableWaveshaper::frameLength, tableCapacity);
    }
    // Takes a table into the kernel (message thread), cut or padded to tableLengthFor(length), as one
    // copy shared with the kernels that hold the same samples. It goes into the slot the audio thread
    // is not reading, which then takes over at the next call. Its display is computed only when
    // refreshTableDisplay asks for its frames.
    void loadTableSamples(const float* samples, size_t length);
    // Message thread: brings the display (400 points per frame) of the given frames up to date with the
    // table, the fold mode and the fold: the value the audio thread publishes while a modulator drives
    // it, else the parameter's own. Frames already computed for these cost nothing. True when a frame
    // was recomputed.
    bool refreshTableDisplay(const std::vector<int>& frames);

    Brantor2ParameterList& getProductParameters() { return *productParameters; }
    ParameterBufferList& getParameterBuffers() { return parameterBuffers; }
    // Point i (400 per frame, frame after frame) of the table as the display shows it.
    float getTableDisplay(size_t i) const { return tableDisplay[i].load(std::memory_order_relaxed); }
    size_t getTableLength() const { return tableLength.load(); }
    int getTableFrameCount() const { return tableFrameCount.load(); }
    // What the table view reads: the display points and the frame count they cover.
    const std::atomic<float>* getTableDisplayPoints() const { return tableDisplay.get(); }
    const std::atomic<int>* getTableFrameCountSource() const { return &tableFrameCount; }

    // The table library and the table in use (message thread).
    std::vector<std::unique_ptr<TableData>> tableList;
    TableData* currentTable = nullptr;
    int tableIndex = 0;

    // Set once a new table is in (its frame count is known, its display not yet computed); the table
    // view clears it. tableViewFlag keeps the view's mode (stacked or not) across editors.
    std::atomic<bool> tableChanged{true};
    std::atomic<bool> tableViewFlag{false};

private:
    const float* buffer(size_t index) { return parameterBuffers[index]; }
    BlockParameter blockParameter(size_t index, size_t frameCount);
    // Points a link at this call's buffer of its amount parameter.
    void link(ModulationNode& node, size_t amountIndex);
    void processModulators(size_t frameCount, size_t bufferOffset);
    void processSequencer(size_t frameCount, size_t bufferOffset);
    void processEnvelope(size_t frameCount, size_t bufferOffset);
    void processLfo(size_t lfo, size_t frameCount);
    void preProcessLfoDestinations(size_t frameCount, size_t lfo);
    void applyPendingClears();
    float displayedFold() const;
    int clampDestination(float value, EModulator modulator) const;
    void processChannels(const float* const* in, float* const* out, size_t channels, size_t frameCount,
                         bool metering);
    // The filters in one mode (Pre or Post) on the call's work buffers.
    void runFilters(float* const* work, size_t channels, size_t n, int mode);
    // From the shaper to the clip at the host rate: HQ Off.
    void runHostRate(float* const* work, const float* const* dry, size_t channels, size_t n) override;
    void publishFeedback();
    ModulationDestinationGroup& destinationGroup(EModulator m)
    {
        return *destinationGroups[static_cast<size_t>(m)];
    }

    Brantor2ParameterList* productParameters;
    ParameterBufferList parameterBuffers;
    // This call's settings of the path from the shaper on.
    struct CallSettings
    {
        BiFilterStageParameters filter1{}, filter2{};
        TableWaveshaperParameters shaping{};
        PostChain post{};
    } call;

    std::array<Buffer<float>, 2> workBuffers;
    Gain inputGain, outputGain;
    QuarneDSP::DryWet dryWet;
    PeakMeter inputMeter{true}, outputMeter{true};
    bool metersRunning = false;
    BiFilterStage filterStage;
    TableWaveshaper tableWaveshaper;
    QuarneDSP::DCBlocker dcBlocker;

    std::array<QuarneDSP::Lfo2, 2> lfos;
    std::array<Buffer<float>, 2> lfoOutput;
    std::array<std::atomic<bool>, 2> lfoOn{};
    std::array<std::atomic<bool>, 2> lfoClearPending{};
    std::array<float, 2> lfoMeter{};
    std::array<std::atomic<int>, 2> lfoSyncMode{};
    std::array<ModulationNode, 4> lfoNodes{};

    EnvelopeFollower envelopeFollower;
    Gain envelopeGain;
    Buffer<float> envelopeSignal;
    std::atomic<bool> envelopeOn{false};
    std::atomic<bool> envelopeClearPending{false};
    std::array<ModulationNode, 2> envelopeNodes{};

    CurveSequencerStage sequencerStage;
    Buffer<float> sequencerOutput;
    std::array<ModulationNode, 2> sequencerNodes{};
    ModulationDestinations envelopeDestinations{EModulator::EnvelopeFollower};
    std::array<std::unique_ptr<ModulationDestinations>, 4> destinationGroups;

    void acquireTable();

    // The table in use and the one before it, each shared with the kernels that load the same samples.
    std::array<std::shared_ptr<const SharedTable>, 2> tableBuffers;
    std::array<size_t, 2> tableBufferLengths{TableWaveshaper::frameLength, TableWaveshaper::frameLength};
    std::atomic<int> activeTable{0};
    std::atomic<unsigned> readingTables{0}; // the buffers the audio thread reads during a call, as bits
    std::atomic<int> writingTable{-1};      // the buffer being written, -1 when none
    // The fade from the table shaped last to the one that replaced it (audio thread only).
    BlockParameter outgoingShare(size_t n);
    int shapedTable = -1, fadingFrom = 0;
    size_t fadeLeft = 0, fadeLength = 240;
    Buffer<float> fadeShare;
    std::atomic<size_t> tableLength{TableWaveshaper::frameLength};
    std::atomic<int> tableFrameCount{1};
    std::unique_ptr<std::atomic<float>[]> tableDisplay;
    // What each frame's display was computed for (message thread only); a new table changes its count.
    struct DisplayedFrame
    {
        unsigned table = 0;
        float fold = 0.0f;
        bool bipolar = true;
    };
    std::vector<DisplayedFrame> displayedFrames;
    std::atomic<unsigned> tableGeneration{1};
    std::atomic<bool> foldBipolar{true};
    std::atomic<bool> dcBlockerOn{true};
    std::atomic<bool> hardClipOn{true};
    bool setupDone = false;

    // The quality: what was asked for, and the stages that run it.
    std::atomic<int> wantedQuality{0}, wantedLatency{0};
    OversampledStages oversampled;
};

/*
 * Processes each block in this order: parameter buffers are checked out, the modulators run
 * (sequencer, envelope follower, then LFO 2 and LFO 1), writing into the parameter buffers, the
 * current table is acquired, and processChannels runs input gain, pre filters, the shaper, post
 * filters, output gain, dry/wet, DC blocker and clip, at the host rate or oversampled. The table
 * is double-buffered: loadTableSamples writes the inactive buffer and flips activeTable, while the
 * audio thread announces the buffers it reads in readingTables, and a switch crossfades over
 * fadeLength. refreshTableDisplay recomputes a frame's curve only when the table generation, the
 * fold or the fold mode changed.
 */
#include "Brantor2DSPKernel.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/ProcessBlock/Synths/ModulationHelper.h"
#include "FilterTypes.h"
#include "ModulatedParameters.h"
#include "SharedTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

namespace
{
using namespace ParameterId;

// The destination list each LFO uses.
constexpr EModulator modulators[2] = {EModulator::Lfo1, EModulator::Lfo2};

float uniform()
{
    return static_cast<float>(std::rand() * 4.656612873077393e-10); // rand() * 2^-31
}

bool isOn(float value)
{
    // Rounding decides, so 0.4 is off, 0.6 is on, and -0.6 rounds to -1, which is on.
    return std::round(value) != 0.0f;
}
} // namespace

Brantor2DSPKernel::Brantor2DSPKernel()
    : productParameters(new Brantor2ParameterList()), parameterBuffers(Brantor2ParameterList::slotCount),
      tableDisplay(new std::atomic<float>[tableCapacity]()),
      displayedFrames(tableCapacity / TableWaveshaper::frameLength)
{
    ModulationDestination::ratioFactor = 0.01f;
    allocParameters(productParameters);
    parameterBuffers.setModulatedParameters(ModulatedParameters::list(), 1);
    for (size_t m = 0; m < destinationGroups.size(); ++m)
        destinationGroups[m] = std::make_unique<ModulationDestinations>(static_cast<EModulator>(m));

    // Until a table loads (or when none is installed) the shaper passes the signal through a straight
    // line rather than silencing it.
    std::array<float, TableWaveshaper::frameLength> line{};
    // The line runs from -1 to +1 in equal steps; with 5 points it would be -1, -0.5, 0, 0.5, 1.
    for (size_t i = 0; i < line.size(); ++i)
        line[i] = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(line.size() - 1);
    // Both slots hold the same line, so either index is valid before any table loads.
    tableBuffers[0] = tableBuffers[1] = SharedTables::get(line.data(), line.size(), line.size());
    tableWaveshaper.setTable(tableBuffers[0]->samples.get(), TableWaveshaper::frameLength,
                             tableBuffers[0]->integrals.get());
    dryWet.balanced = false;
    for (auto& lfo : lfos)
    {
        lfo.smoothOn = true;
        lfo.filterOn = true;
    }
    sequencerStage.setParameterMap(SequencerState, SequencerLength);
    // The envelope's destinations are linked here; the LFO and sequencer groups are linked once,
    // in setup.
    for (auto& d : envelopeDestinations.destinations)
        if (Parameter* p = productParameters->findParameter(d.name))
        {
            d.bufferList = &parameterBuffers;
            d.voice = 1;
            envelopeDestinations.setModulationParameter(p, d.name);
        }
    initParameters();
    // Until the first block the envelope meter shows what silence gives, not a full bar.
    setFeedback(EnvelopeFollowerMeter, 0, 1.0f - envelopeSignal[0]);
}

void Brantor2DSPKernel::setup()
{
    const double rate = sampleRate;
    inputGain.init(channelCount, rate);
    outputGain.init(channelCount, rate);
    tableWaveshaper.init(channelCount, rate);
    filterStage.init(channelCount, rate);
    dcBlocker.init(channelCount, rate);
    inputMeter.init(channelCount, rate);
    outputMeter.init(channelCount, rate);
    dryWet.init(channelCount, rate);
    sequencerStage.init(rate);
    for (auto& lfo : lfos)
        lfo.init(1, rate);
    envelopeGain.init(1, rate);
    envelopeFollower.init(1, rate);
    oversampled.prepare(channelCount, rate);
    // A new table fades in over 5 ms; played from silence, the table in use plays at once.
    fadeLength = static_cast<size_t>(std::max(1.0, std::round(0.005 * rate)));
    // -1 means no table has been shaped since the reset, so acquireTable starts without a fade.
    shapedTable = -1;
    fadeLeft = 0;
    oversampled.reset(wantedQuality.load(), wantedLatency.load());
    // setup can run again when the rate changes, but destinations are linked only once.
    if (!setupDone)
    {
        for (auto& group : destinationGroups)
            for (auto& d : group->destinations)
                if (Parameter* p = productParameters->findParameter(d.name))
                {
                    d.bufferList = &parameterBuffers;
                    d.voice = 1;
                    group->setModulationParameter(p, d.name);
                }
        setupDone = true;
    }
}

void Brantor2DSPKernel::clear()
{
    inputGain.clear();
    outputGain.clear();
    dryWet.clear();
    envelopeGain.clear();
    envelopeFollower.clear();
    dcBlocker.clear();
    oversampled.reset(wantedQuality.load(), wantedLatency.load());
    // Played from silence, the table in use plays at once.
    shapedTable = -1;
    fadeLeft = 0;
}

void Brantor2DSPKernel::updateParameter(size_t index, float value)
{
    // Filter modes take this truncated value, so 1.7 becomes mode 1.
    const auto truncated = static_cast<int>(value);
    switch (index)
    {
    case FoldMode:
        // The display is the editor's to recompute, on its own thread.
        foldBipolar = value == 0.0f;
        break;
    case DCBlockerState:
        dcBlockerOn = isOn(value);
        break;
    case HardClipState:
        hardClipOn = isOn(value);
        break;
    case Filter1State:
        filterStage.mode1 = truncated;
        break;
    case Filter1Type:
        filterStage.filter1.setType(FilterTypes::ofFilter1(value));
        break;
    case Filter2State:
        filterStage.mode2 = truncated;
        break;
    case Filter2Type:
        filterStage.filter2.setType(FilterTypes::ofFilter2(value));
        break;
    case Lfo1State:
    case Lfo2State:
    {
        const size_t lfo = index == Lfo1State ? 0 : 1;
        // The flag is set before the LFO is switched off, so the audio thread sees the clear
        // request no later than the off state.
        if (!isOn(value))
            lfoClearPending[lfo] = true; // cleared by the audio thread at its next call
        lfoOn[lfo] = isOn(value);
        break;
    }
    case Lfo1Waveform:
    case Lfo2Waveform:
    {
        const int r = static_cast<int>(std::round(value));
        // A waveform outside 1 to 5 falls back to 0; 6.2 rounds to 6 and becomes 0.
        lfos[index == Lfo1Waveform ? 0 : 1].setType(r >= 1 && r <= 5 ? r : 0);
        break;
    }
    case Lfo1SyncMode:
    case Lfo2SyncMode:
    {
        const size_t lfo = index == Lfo1SyncMode ? 0 : 1;
        lfoSyncMode[lfo] = static_cast<int>(std::round(value));
        lfos[lfo].setSyncMode(lfoSyncMode[lfo]);
        break;
    }
    case Lfo1NoTriplets:
    case Lfo2NoTriplets:
        lfos[index == Lfo1NoTriplets ? 0 : 1].setNoTriplets(isOn(value));
        break;
    case Lfo1Destination1:
    case Lfo1Destination2:
    case Lfo2Destination1:
    case Lfo2Destination2:
    {
        // LFO 1 owns nodes 0 and 1 and LFO 2 owns nodes 2 and 3, so node / 2 picks the LFO's
        // destination list.
        const size_t node = index == Lfo1Destination1   ? 0
                            : index == Lfo1Destination2 ? 1
                            : index == Lfo2Destination1 ? 2
                                                        : 3;
        lfoNodes[node].destination = clampDestination(value, modulators[node / 2]);
        break;
    }
    case EnvelopeFollowerState:
        if (!isOn(value))
            envelopeClearPending = true;
        envelopeOn = isOn(value);
        break;
    case EnvelopeFollowerDestination1:
    case EnvelopeFollowerDestination2:
        envelopeNodes[index == EnvelopeFollowerDestination1 ? 0 : 1].destination =
            clampDestination(value, EModulator::EnvelopeFollower);
        break;
    case SequencerSmooth:
        sequencerStage.setSmoothDuration(value);
        break;
    case SequencerDestination1:
    case SequencerDestination2:
        sequencerNodes[index == SequencerDestination1 ? 0 : 1].destination =
            clampDestination(value, EModulator::Sequencer);
        break;
    default:
        break;
    }

    // The sequencer sees every parameter, including those already handled above.
    sequencerStage.handleParameter(index, value);
    // Step parameters alternate curve then value for each step, starting at step 0's curve. An
    // offset of 5 is step 2, and odd, so it is a value.
    if (index >= sequencerStepCurve(0) && index <= sequencerStepValue(sequencerSteps - 1))
    {
        const auto step = static_cast<int>((index - sequencerStepCurve(0)) / 2);
        if ((index - sequencerStepCurve(0)) % 2 == 1) // a value; curves come first
            sequencerStage.setStepValue(step, value);
        else
            sequencerStage.setStepCurve(step, static_cast<int>(std::round(value)));
    }
}

int Brantor2DSPKernel::clampDestination(float value, EModulator modulator) const
{
    // A destination beyond the modulator's list (possible from randomisation) routes nowhere.
    const int last =
        static_cast<int>(destinationGroups[static_cast<size_t>(modulator)]->destinations.size()) - 1;
    const int d = static_cast<int>(std::round(value));
    // Example with 11 destinations (last = 10): 12.4 rounds to 12, which is out of range and gives
    // 0; 3.6 gives 4.
    return d >= 0 && d <= last ? d : 0;
}

// Returns the randomised value for a parameter; value is its current value, kept as it is by the
// default case and by some odds below.
float Brantor2DSPKernel::getFineTunedRandomize(const std::map<int, float>&, int index, float value)
{
    const auto S = [](float x, float k) { return Waveshaper::sigmoid(x, k); };
    switch (index)
    {
    case DryWet:
        return 30.0f + 70.0f * uniform();
    case InputGain:
    case TableId:
        return 0.0f;
    case WaveshaperPosition:
    case WaveshaperFold:
    case Filter1Mix:
    case Filter2Mix:
        return 100.0f * uniform();
    case FoldMode:
    case Lfo1State:
    case Lfo2State:
        return static_cast<float>(std::rand() % 2);
    case DCBlockerState:
    case HardClipState:
        return 1.0f;
    case OutputGain:
        return 45.0f * S(uniform(), -0.95f) - 45.0f;
    case Filter1State:
    case Filter1Type:
    case Filter2State:
    case Filter2Type:
        return static_cast<float>(std::rand() % 3);
    case Filter1Freq:
        // The cube favours low frequencies: a draw of 0.5 gives 1500 × 0.125 + 20 = 207.5 Hz,
        // within 20 to 1520. Filter 2 spans 800 to 15800 in the same way.
        return 1500.0f * std::pow(uniform(), 3.0f) + 20.0f;
    case Filter2Freq:
        return 15000.0f * std::pow(uniform(), 3.0f) + 800.0f;
    case Filter1Res:
    case Filter2Res:
        return 20.0f * uniform() - 10.0f;
    case Filter1Gain:
    case Filter2Gain:
        return 24.0f * uniform() - 12.0f;
    case Lfo1TimeShape:
    case Lfo2TimeShape:
        // One time in three the current shape is kept; otherwise it is 0.
        return std::rand() % 3 == 0 ? value : 0.0f;
    case Lfo1Smooth:
    case Lfo2Smooth:
        // Two times in three the smoothing is 0.
        return std::rand() % 3 != 0 ? 0.0f : 200.0f * S(uniform(), 0.8f);
    case Lfo1Destination1:
    case Lfo1Destination2:
    case Lfo2Destination1:
    case Lfo2Destination2:
    case EnvelopeFollowerDestination1:
    case EnvelopeFollowerDestination2:
    {
        float d = value;
        // Each of the two fixed destinations replaces the current one with odds of 1 in 8; then
        // one time in three the result is kept, and otherwise the destination is 0.
        const int pick = std::rand() % 8;
        if (pick == 0)
            d = 11.0f;
        else if (pick == 1)
            d = 19.0f;
        return std::rand() % 3 == 0 ? d : 0.0f;
    }
    case SequencerState:
        return std::rand() % 3 == 0 ? 1.0f : 0.0f;
    case SequencerLength:
        // The length is a power of two from 2 to 16.
        return std::pow(2.0f, static_cast<float>(std::rand() % 4 + 1));
    case SequencerRandomness:
        return std::rand() % 6 == 0 ? value : 0.0f;
    default:
        return value;
    }
}

void Brantor2DSPKernel::loadTableSamples(const float* samples, size_t length)
{
    // The other buffer may still be read by a call that began before the last swap, or faded from: the
    // audio thread learns that it is being written (and gives up a fade from it), and this waits for a
    // call that reads it to end.
    const int next = 1 - activeTable.load();
    // The audio thread reads writingTable to drop a fade from this buffer, and the loop waits
    // until no running call has this buffer's bit set.
    writingTable.store(next);
    while ((readingTables.load() & (1u << next)) != 0)
        std::this_thread::yield();
    // Samples beyond the capacity are dropped; the stored length is the padded one.
    const size_t used = std::min(length, tableCapacity);
    const size_t padded = tableLengthFor(length);
    // The buffer replaced here is no longer read: releasing it (perhaps the last holder) is safe.
    tableBuffers[static_cast<size_t>(next)] = SharedTables::get(samples, used, padded);
    tableBufferLengths[static_cast<size_t>(next)] = padded;
    // The flip comes only after the buffer and its length are written, so a reader that sees the
    // new index finds it complete.
    activeTable.store(next);
    writingTable.store(-1);
    tableLength = padded;
    tableFrameCount = static_cast<int>(padded / TableWaveshaper::frameLength);
    // The new generation makes every displayed frame out of date for refreshTableDisplay.
    ++tableGeneration;
    tableChanged.store(true, std::memory_order_release);
}

void Brantor2DSPKernel::acquireTable()
{
    // Announce the buffer this call reads, then make sure it is still the active one.
    int table = activeTable.load();
    readingTables.store(1u << table);
    // If a load flipped the index between the read and the announcement, the new buffer is
    // announced and checked again, until what is announced is what is active.
    while (activeTable.load() != table)
    {
        table = activeTable.load();
        readingTables.store(1u << table);
    }
    // A table that replaced the one shaped last fades in from it, unless that buffer is being written.
    if (shapedTable >= 0 && table != shapedTable)
    {
        fadingFrom = shapedTable;
        fadeLeft = fadeLength;
    }
    shapedTable = table;
    if (fadeLeft > 0)
    {
        // During a fade both buffers are marked as read, so a load must wait before overwriting
        // the outgoing one. If that buffer is already being written, the fade is dropped and the
        // new table plays at once.
        readingTables.store((1u << table) | (1u << fadingFrom));
        if (writingTable.load() == fadingFrom)
        {
            fadeLeft = 0;
            readingTables.store(1u << table);
        }
    }
    const auto t = static_cast<size_t>(table), f = static_cast<size_t>(fadingFrom);
    tableWaveshaper.setTable(tableBuffers[t]->samples.get(), tableBufferLengths[t],
                             tableBuffers[t]->integrals.get());
    if (fadeLeft > 0)
        tableWaveshaper.setOutgoingTable(tableBuffers[f]->samples.get(), tableBufferLengths[f],
                                         tableBuffers[f]->integrals.get());
    else
        tableWaveshaper.setOutgoingTable(nullptr, 0);
}

BlockParameter Brantor2DSPKernel::outgoingShare(size_t n)
{
    if (fadeLeft == 0)
        return BlockParameter::constant(0.0f);
    const float perSample = 1.0f / static_cast<float>(fadeLength);
    // Example with fadeLength 240, fadeLeft 240 and n = 64: shares run from 239/240 down to
    // 176/240, and fadeLeft becomes 176. Samples past the end of the fade get 0.
    for (size_t i = 0; i < n; ++i)
        fadeShare[i] = static_cast<float>(fadeLeft > i + 1 ? fadeLeft - i - 1 : 0) * perSample;
    // This runs once per block, for all channels together, so the fade advances by n per block.
    fadeLeft = fadeLeft > n ? fadeLeft - n : 0;
    return BlockParameter::fromBuffer(fadeShare);
}

float Brantor2DSPKernel::displayedFold() const
{
    Parameter* fold = productParameters->getDSPParameter(WaveshaperFold);
    if (!isModulated(WaveshaperFold))
        return fold->getDSPValue();
    // The published value is normalised over the parameter's range, which is linear.
    const float normalised = getFeedback(WaveshaperFold)[0].load(std::memory_order_relaxed);
    return (fold->minimum + normalised * (fold->maximum - fold->minimum)) * fold->dspFactor;
}

bool Brantor2DSPKernel::refreshTableDisplay(const std::vector<int>& frames)
{
    // A frame is recomputed only when its stored key differs from this one; an unchanged frame is
    // skipped.
    const DisplayedFrame wanted{tableGeneration.load(), displayedFold(), foldBipolar.load()};
    const int frameCount = tableFrameCount.load();
    const float* table = tableBuffers[static_cast<size_t>(activeTable.load())]->samples.get();
    float x[displayPoints];
    bool gridReady = false, changed = false;
    for (int f : frames)
    {
        // Indices outside the current table's frames are ignored.
        if (f < 0 || f >= frameCount)
            continue;
        DisplayedFrame& shown = displayedFrames[static_cast<size_t>(f)];
        if (shown.table == wanted.table && shown.fold == wanted.fold && shown.bipolar == wanted.bipolar)
            continue;
        // The bent grid depends only on the wanted key, so it is built once and reused for every
        // frame of the call.
        if (!gridReady)
        {
            // The grid is bent as the shaper bends its input (the same sigmoid and fold factor).
            const float k = Waveshaper::foldFactor * wanted.fold;
            for (size_t i = 0; i < displayPoints; ++i)
            {
                // The grid steps by 0.0025, so point 200 is at 0.5. In bipolar mode it is mapped
                // to -1..1, bent, and mapped back to 0..1.
                const float grid = 0.0025f * static_cast<float>(i);
                const float bent = wanted.bipolar ? 0.5f * Waveshaper::sigmoid(2.0f * grid - 1.0f, k) + 0.5f
                                                  : Waveshaper::sigmoid(grid, k);
                // A fold of 0 leaves the grid straight.
                x[i] = 2048.0f * (wanted.fold == 0.0f ? grid : bent);
            }
            gridReady = true;
        }
        float points[displayPoints];
        // The curve of frame f of the active table is read at the grid positions.
        SignalProcessing::tableRead(x, table + static_cast<size_t>(f) * TableWaveshaper::frameLength,
                                    TableWaveshaper::frameLength, points, displayPoints);
        std::atomic<float>* frame = tableDisplay.get() + static_cast<size_t>(f) * displayPoints;
        for (size_t i = 0; i < displayPoints; ++i)
            frame[i].store(points[i], std::memory_order_relaxed);
        shown = wanted;
        changed = true;
    }
    return changed;
}

void Brantor2DSPKernel::applyPendingClears()
{
    for (size_t lfo = 0; lfo < lfos.size(); ++lfo)
        if (lfoClearPending[lfo].exchange(false))
        {
            lfos[lfo].clear();
            SignalProcessing::clear(lfoOutput[lfo], lfoOutput[lfo].size());
        }
    if (envelopeClearPending.exchange(false))
    {
        envelopeFollower.clear();
        SignalProcessing::clear(envelopeSignal, envelopeSignal.size());
    }
}

void Brantor2DSPKernel::processSequencer(size_t frameCount, size_t bufferOffset)
{
    sequencerStage.updateContext(musicalContext, transportState);
    sequencerStage.process(sequencerOutput, frameCount, bufferOffset, buffer(SequencerResolution),
                           blockParameter(SequencerRandomness, frameCount));
    link(sequencerNodes[0], SequencerAmount1);
    link(sequencerNodes[1], SequencerAmount2);
    // Destination 0 routes nowhere, so its node is skipped.
    for (const auto& node : sequencerNodes)
        if (node.destination != 0)
            ModulationHelper::processDestinations(node, frameCount, sequencerOutput,
                                                  &destinationGroup(EModulator::Sequencer), false, 1.0f);
}

void Brantor2DSPKernel::processEnvelope(size_t frameCount, size_t bufferOffset)
{
    if (!envelopeOn || inputs.empty() || inputs[0]->channelCount == 0)
        return;
    // The follower listens to the left input channel only, before any processing.
    const float* left = inputs[0]->channels[0] + bufferOffset;
    std::copy(left, left + frameCount, envelopeSignal.data());
    envelopeGain.process(envelopeSignal, frameCount,
                         GainParameters{blockParameter(EnvelopeFollowerGain, frameCount)});
    envelopeFollower.process(envelopeSignal, frameCount, 0,
                             {BlockParameter::fromBuffer(buffer(EnvelopeFollowerAttack)),
                              BlockParameter::fromBuffer(buffer(EnvelopeFollowerRelease)),
                              BlockParameter::constant(1.0f), BlockParameter::constant(0.0f)});
    link(envelopeNodes[0], EnvelopeFollowerAmount1);
    link(envelopeNodes[1], EnvelopeFollowerAmount2);
    for (const auto& node : envelopeNodes)
        if (node.destination != 0)
            ModulationHelper::processDestinations(node, frameCount, envelopeSignal, &envelopeDestinations,
                                                  true, 1.0f);
}

void Brantor2DSPKernel::processLfo(size_t lfo, size_t frameCount)
{
    if (!lfoOn[lfo])
    {
        // A stopped LFO shows 0 on its meter.
        lfoMeter[lfo] = 0.0f;
        return;
    }
    const LfoIds& id = ParameterId::lfoParameters[lfo];
    Lfo2Parameters p;
    p.freeRate = blockParameter(id.freeRate, frameCount);
    p.syncRate = blockParameter(id.syncRate, frameCount);
    p.phaseOffset = blockParameter(id.timeOffset, frameCount);
    p.timeShape = blockParameter(id.timeShape, frameCount);
    p.smooth = blockParameter(id.smooth, frameCount);
    lfos[lfo].process(lfoOutput[lfo], frameCount, 0, p);
    // The meter shows the first sample of the block.
    lfoMeter[lfo] = lfoOutput[lfo][0];
    preProcessLfoDestinations(frameCount, lfo);
}

void Brantor2DSPKernel::preProcessLfoDestinations(size_t frameCount, size_t lfo)
{
    const Index amounts[2] = {ParameterId::lfoParameters[lfo].amount1,
                              ParameterId::lfoParameters[lfo].amount2};
    for (size_t k = 0; k < 2; ++k)
    {
        ModulationNode& node = lfoNodes[2 * lfo + k];
        link(node, amounts[k]);
        if (node.destination != 0)
            ModulationHelper::processDestinations(node, frameCount, lfoOutput[lfo],
                                                  &destinationGroup(modulators[lfo]), false, 1.0f);
    }
}

void Brantor2DSPKernel::processModulators(size_t frameCount, size_t bufferOffset)
{
    // Each modulator can only reach the modulators that run after it, so their parameters already
    // carry its contribution when they run.
    applyPendingClears();
    processSequencer(frameCount, bufferOffset);
    processEnvelope(frameCount, bufferOffset);
    lfos[1].processContext(musicalContext, transportState, bufferOffset);
    lfos[0].processContext(musicalContext, transportState, bufferOffset);
    processLfo(1, frameCount);
    processLfo(0, frameCount);
}

BlockParameter Brantor2DSPKernel::blockParameter(size_t index, size_t n)
{
    // Decided once per call, so that the blocks of both channels take their constant paths: known
    // from the parameter when it is not ramping, and a modulated parameter moves (a modulator writes
    // only a signal that moves it; the blocks' per-sample paths would give the same values anyway).
    const BlockParameter p = BlockParameter::fromBuffer(buffer(index));
    // Three cases: a value that is not a buffer is returned as it is; a buffer being modulated now
    // is returned as a buffer; otherwise a steady parameter, or one constant over n samples,
    // becomes a constant of its first value.
    if (!p.useBuffer || parameterBuffers.isModulatedNow(index))
        return p;
    return parameterBuffers.isSteady(index) || p.isConstant(n) ? BlockParameter::constant(p.first()) : p;
}

void Brantor2DSPKernel::link(ModulationNode& node, size_t amountIndex)
{
    // The amount's buffer and steadiness are read again every block, before the node is processed.
    node.amountBuffer = buffer(amountIndex);
    node.amountSteady = parameterBuffers.isSteady(amountIndex);
}

void Brantor2DSPKernel::processChannels(const float* const* in, float* const* out, size_t channels, size_t n,
                                        bool metering)
{
    // Every step runs on each channel before the next step, so that the filters can take both
    // channels in one pass; the channels never meet, so the result is the same as channel by channel.
    const BlockParameter input = blockParameter(InputGain, n);
    const BlockParameter wetness = blockParameter(DryWet, n);
    // Fully wet at the host rate, the input is not needed after the path starts: the path runs in the
    // output itself.
    const bool plain = oversampled.begin(wantedQuality.load(std::memory_order_relaxed),
                                         wantedLatency.load(std::memory_order_relaxed), n);
    // Full wet is used only at the host rate; oversampling keeps separate work buffers.
    const bool wetOnly = plain && dryWet.isWetOnly(wetness);
    std::array<float*, 2> work{workBuffers[0].data(), workBuffers[1].data()};
    if (wetOnly)
        work = {out[0], channels > 1 ? out[1] : nullptr};
    for (size_t c = 0; c < channels; ++c)
        if (work[c] != in[c])
            std::copy(in[c], in[c] + n, work[c]);
    inputGain.process(work.data(), channels, n, GainParameters{input});
    if (metering)
        for (size_t c = 0; c < channels; ++c)
            inputMeter.process(static_cast<const float*>(work[c]), n, c);

    // Kept in call, so the oversampled path and runFilters read the same per-block parameters.
    call.filter1 = {buffer(Filter1Freq), buffer(Filter1Res), buffer(Filter1Gain),
                    blockParameter(Filter1Mix, n)};
    call.filter2 = {buffer(Filter2Freq), buffer(Filter2Res), buffer(Filter2Gain),
                    blockParameter(Filter2Mix, n)};
    // Pre filters always run at the host rate, before any oversampling.
    runFilters(work.data(), channels, n, FilterPre);
    call.shaping = {blockParameter(WaveshaperPosition, n), blockParameter(WaveshaperFold, n), foldBipolar,
                    outgoingShare(n)};
    call.post = {&filterStage, call.filter1,       call.filter2,     blockParameter(OutputGain, n),
                 wetness,      dcBlockerOn.load(), hardClipOn.load()};
    if (plain)
        runHostRate(work.data(), in, channels, n);
    else
        oversampled.process(work.data(), in, channels, n, tableWaveshaper, call.shaping, call.post, *this);
    for (size_t c = 0; c < channels; ++c)
    {
        if (metering)
            outputMeter.process(static_cast<const float*>(work[c]), n, c);
        if (work[c] != out[c])
            std::copy(work[c], work[c] + n, out[c]);
    }
    // The oversampled state is closed after the output has been written.
    oversampled.end(n, call.shaping);
}

void Brantor2DSPKernel::runFilters(float* const* work, size_t channels, size_t n, int mode)
{
    const auto runFilter = [&](BiquadFilter& filter, QuarneDSP::DryWet& mix, const BiFilterStageParameters& p)
    {
        if (channels == 2)
            filterStage.filterProcessStereo(work[0], work[1], n, filter, mix, p);
        else
            filterStage.filterProcess(work[0], n, 0, filter, mix, p);
    };
    // Both filters can share a mode; filter 1 then always runs before filter 2.
    if (filterStage.mode1 == mode)
        runFilter(filterStage.filter1, filterStage.mix1, call.filter1);
    if (filterStage.mode2 == mode)
        runFilter(filterStage.filter2, filterStage.mix2, call.filter2);
}

void Brantor2DSPKernel::runHostRate(float* const* work, const float* const* dry, size_t channels, size_t n)
{
    for (size_t c = 0; c < channels; ++c)
        tableWaveshaper.process(work[c], n, c, call.shaping);
    runFilters(work, channels, n, FilterPost);
    outputGain.process(work, channels, n, GainParameters{call.post.outputGain});
    const bool wetOnly = dryWet.isWetOnly(call.post.wetness);
    // The dry signal is the original input, before the input gain.
    for (size_t c = 0; c < channels; ++c)
    {
        if (!wetOnly)
            dryWet.process(dry[c], work[c], work[c], n, call.post.wetness);
        if (call.post.dcBlockerOn)
            dcBlocker.process(work[c], n, c, {0.999f});
        if (call.post.clipOn)
            SignalProcessing::clip(work[c], -1.0f, 1.0f, work[c], n);
    }
}

void Brantor2DSPKernel::publishFeedback()
{
    fillModulationFeedbacks(parameterBuffers, ModulatedParameters::list());
    // Meters report at most two channels.
    for (size_t c = 0; c < static_cast<size_t>(std::min(channelCount, 2)); ++c)
    {
        setFeedback(InputMeter, c, inputMeter.getValue(c));
        setFeedback(OutputMeter, c, outputMeter.getValue(c));
    }
    for (size_t l = 0; l < 2; ++l)
        setFeedback(ParameterId::lfoParameters[l].meter, 0, lfoMeter[l]);
    // The envelope meter shows 1 minus the follower's first sample.
    setFeedback(EnvelopeFollowerMeter, 0, 1.0f - envelopeSignal[0]);
    setFeedback(SequencerFeedback, 0, sequencerStage.getPosition());
    setFeedback(SequencerFeedback, 1, sequencerStage.getValue());
}

void Brantor2DSPKernel::process(size_t frameCount, size_t bufferOffset, long busIndex)
{
    DSPKernel::process(frameCount, bufferOffset, busIndex);
    getParameters()->checkOutBuffers(frameCount, parameterBuffers);
    // Without buses the parameter buffers are still checked out, but no audio is processed.
    if (inputs.empty() || outputs.empty())
        return;
    const BufferList& in = *inputs[0];
    const BufferList& out = *outputs[0];
    // At most two channels are processed.
    const int channels = std::min({channelCount, in.channelCount, out.channelCount, 2});

    processModulators(frameCount, bufferOffset);
    acquireTable();
    const float* sources[2] = {};
    float* targets[2] = {};
    for (int c = 0; c < channels; ++c)
    {
        sources[c] = in.channels[static_cast<size_t>(c)] + bufferOffset;
        targets[c] = out.channels[static_cast<size_t>(c)] + bufferOffset;
    }
    // Meters and feedback exist for an editor only; meters that were idle start from silence.
    const bool editor = editorOpen.load(std::memory_order_relaxed);
    // Meters start from silence when the editor opens, rather than showing values left from
    // before.
    if (editor && !metersRunning)
    {
        inputMeter.clear();
        outputMeter.clear();
    }
    metersRunning = editor;
    processChannels(sources, targets, static_cast<size_t>(std::max(channels, 0)), frameCount, editor);
    if (editor)
        publishFeedback();
    // Clearing every bit releases both buffers, so a waiting load can go on.
    readingTables.store(0);
}

/*
 * Checks how modulation destinations are listed and how a modulator's signal and amount are
 * scaled, clamped and summed into parameter buffers. The Routing fixture binds every destination
 * of a Sequencer group whose name matches a product parameter. It marks every processing parameter
 * as modulated so links write into a per-block copy. Each check fills one parameter's source
 * vector with a constant and starts a block. It then routes a constant signal and amount through
 * ModulationHelper::processDestinations and reads the last frame. Only modulate starts a block, so
 * a later link in the same block adds into the same copy.
 */
#include "Brantor2ParameterList.h"
#include "Common/Math/Pitch.h"
#include "Common/Parameters/ParameterBufferList.h"
#include "Common/ProcessBlock/Synths/ModulationHelper.h"
#include "ModulatedParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr size_t frames = 16;

// A destination list bound to the product's parameters, with one buffer per parameter.
class Routing : public ::testing::Test
{
protected:
    Routing() : group(EModulator::Sequencer), buffers(Brantor2ParameterList::slotCount)
    {
        // The field is set through the type, not an instance, so it is shared by every destination
        // and must be set before any link is processed.
        ModulationDestination::ratioFactor = 0.01f;
        // Destinations with no parameter of that name, such as "None", stay unbound.
        for (auto& d : group.destinations)
            if (Parameter* p = list.findParameter(d.name))
            {
                d.bufferList = &buffers;
                d.voice = 1;
                group.setModulationParameter(p, d.name);
            }
        std::vector<ParameterElement> all;
        for (Parameter* p : list.getProcessingParameters())
            all.push_back({static_cast<size_t>(p->index), true});
        // Marking all processing parameters means any bound destination gets a private copy per
        // block rather than adding into the source vector.
        buffers.setModulatedParameters(all, 1);
        // One zeroed vector per slot, kept alive by the fixture, because writeAt points the buffer
        // list at this memory for the whole block.
        sources.assign(Brantor2ParameterList::slotCount, std::vector<float>(frames, 0.0f));
    }

    // Linear search by name; returns -1 when no destination has that name.
    int destination(const char* name)
    {
        for (size_t i = 0; i < group.destinations.size(); ++i)
            if (group.destinations[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    // Sets the parameter's block buffer to a processing value, modulates it, returns the result.
    float modulate(const char* name, float start, float signal, float amount)
    {
        // The name must exist in the product list, since the lookup result is dereferenced
        // unchecked.
        const auto index = static_cast<size_t>(list.findParameter(name)->index);
        std::fill(sources[index].begin(), sources[index].end(), start);
        // beginBlock drops the previous call's copies, so each modulate call starts from the
        // freshly written constant.
        buffers.beginBlock(frames);
        buffers.writeAt(index, sources[index].data(), true);
        link(name, signal, amount);
        // Signal, amount and start are constant over the block, so the last frame stands for every
        // frame.
        return buffers[index][frames - 1];
    }

    void link(const char* name, float signal, float amount)
    {
        std::vector<float> s(frames, signal), a(frames, amount);
        // The node pairs the destination's index in the group with one amount per frame.
        ModulationNode node{destination(name), a.data()};
        ModulationHelper::processDestinations(node, frames, s.data(), &group, false, 1.0f);
    }

    Brantor2ParameterList list;
    ModulationDestinations group;
    ParameterBufferList buffers;
    std::vector<std::vector<float>> sources;
};
} // namespace

TEST(ModulationDestinations, ListSizes)
{
    EXPECT_EQ(ModulationDestinations(EModulator::Lfo1).destinations.size(), 14u);
    EXPECT_EQ(ModulationDestinations(EModulator::Lfo2).destinations.size(), 21u);
    EXPECT_EQ(ModulationDestinations(EModulator::EnvelopeFollower).destinations.size(), 28u);
    ModulationDestinations sequencer(EModulator::Sequencer);
    ASSERT_EQ(sequencer.destinations.size(), 33u);
    EXPECT_EQ(sequencer.destinations[0].name, "None");
    EXPECT_EQ(sequencer.destinations[14].name, "Lfo1FreeRate");
    EXPECT_EQ(sequencer.destinations[28].name, "EnvelopeFollowerGain");
}

TEST(ModulationDestinations, EveryDestinationHasAPrivateBuffer)
{
    // Without one, a modulator would add into the parameter's own ramp buffer.
    Brantor2ParameterList list;
    const auto& modulated = ModulatedParameters::list();
    for (const auto& d : ModulationDestinations(EModulator::Sequencer).destinations)
    {
        if (d.name == "None")
            continue;
        const Parameter* p = list.findParameter(d.name);
        ASSERT_NE(p, nullptr) << d.name;
        EXPECT_TRUE(std::any_of(modulated.begin(), modulated.end(),
                                [&](const ParameterElement& e)
                                { return e.index == static_cast<size_t>(p->index); }))
            << d.name;
    }
}

TEST_F(Routing, WorkedScalings)
{
    // One amount unit moves a gain by 0.48, as the OutputGain test spells out, so 1 * 100 adds 48
    // to -12.
    EXPECT_FLOAT_EQ(modulate("InputGain", -12, 1, 100), 36.0f);
    // DryWet moves one unit per amount unit: 100 - 50 = 50.
    EXPECT_FLOAT_EQ(modulate("DryWet", 100, 1, -50), 50.0f);
    // 90 + 50 would be 140, so the result is clamped at 100.
    EXPECT_FLOAT_EQ(modulate("DryWet", 90, 1, 50), 100.0f);
    EXPECT_FLOAT_EQ(modulate("WaveshaperFold", -1, 1, 100), 1.0f);
    // Sync rate is stepped through a table index rather than added to the value itself.
    EXPECT_FLOAT_EQ(modulate("Lfo1SyncRate", 0.5f, 1, 10), 1.0f / 3.0f); // index 8 -> 10
    EXPECT_FLOAT_EQ(modulate("Lfo1SyncRate", 0.5f, 1, 100), 0.015625f);  // clamped to the last entry
    EXPECT_NEAR(modulate("Lfo1FreeRate", 0.015625f, 1, 100), 40.0f, 1e-3f);

    const float lo = Pitch::frequencyToNote(20), hi = Pitch::frequencyToNote(20000);
    // An amount of 25 moves a quarter of the span between the notes of 20 Hz and 20 kHz.
    EXPECT_NEAR(modulate("Filter1Freq", lo, 1, 25), lo + 0.25f * (hi - lo), 1e-3f);
}

TEST_F(Routing, FrequencyStaysInsideItsRange)
{
    const float lo = Pitch::frequencyToNote(20), hi = Pitch::frequencyToNote(20000);
    // 10 kHz plus a full link would pass the top, so the note is clamped to that of 20 kHz.
    EXPECT_NEAR(modulate("Filter1Freq", Pitch::frequencyToNote(10000), 1, 100), hi, 1e-3f);
    // A negative signal pulls down, and the result stops at the note of 20 Hz.
    EXPECT_NEAR(modulate("Filter2Freq", Pitch::frequencyToNote(100), -1, 100), lo, 1e-3f);
}

TEST_F(Routing, ZeroAmountOrSignalLeavesTheTargetUntouched)
{
    // The offset is signal times amount, so a zero in either factor leaves the start value
    // exactly.
    EXPECT_EQ(modulate("InputGain", 3, 1, 0), 3.0f);
    EXPECT_EQ(modulate("InputGain", 3, 0, 100), 3.0f);
}

TEST_F(Routing, LinksToOneParameterAddUp)
{
    const float after = modulate("OutputGain", -6, 0.5f, 10); // +0.5 * 10 * 0.48 = +2.4
    // No beginBlock runs between the two links, so -4.8 adds into the copy that already holds
    // -3.6.
    link("OutputGain", -1, 10);                               // -4.8
    EXPECT_NEAR(after, -3.6f, 1e-5f);
    // after was copied before the second link; frame 0 now holds -6 + 2.4 - 4.8.
    EXPECT_NEAR(buffers[ParameterId::OutputGain][0], -8.4f, 1e-5f);
}

TEST_F(Routing, NoneChangesNothing)
{
    std::vector<float> s(frames, 1.0f), a(frames, 100.0f);
    // Destination 0 is "None", which the fixture never bound to a buffer list.
    ModulationHelper::processDestinations({0, a.data()}, frames, s.data(), &group, false, 1.0f);
    // No block was begun and nothing was written, so the slot stays null even with a full signal
    // and amount.
    EXPECT_EQ(buffers[ParameterId::InputGain], nullptr);
}

// The sound of every factory preset and of the measured patches against renders stored in
// tests/references/data. A difference means the sound changed; when that is intended, write the
// references again (see the README) and say why in the commit.

#include "Fixtures.h"
#include "SoundReferences.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// At most -100 dBFS anywhere: what floating-point reordering and the documented approximations
// (at most 1e-6 relative in gains, frequencies and curves) may leave, far below anything audible.
constexpr float bound = 1.0e-5f;
} // namespace

TEST(SoundReference, EveryPresetAndPatchSoundsAsStored)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const juce::File data = juce::File(TELOMA_SOURCE_DIR).getChildFile("tests/references/data");
    for (const auto& c : SoundReferences::cases())
    {
        SCOPED_TRACE(c.name.toStdString());
        juce::AudioBuffer<float> stored, rendered;
        ASSERT_TRUE(SoundReferences::read(SoundReferences::fileFor(data, c), stored)) << "missing reference";
        ASSERT_TRUE(SoundReferences::render(c, rendered));
        ASSERT_EQ(rendered.getNumSamples(), stored.getNumSamples());
        float worst = 0.0f;
        int at = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < stored.getNumSamples(); ++i)
            {
                const float d = std::fabs(rendered.getSample(ch, i) - stored.getSample(ch, i));
                if (!(d <= worst)) // a NaN counts as the worst
                {
                    worst = d;
                    at = i * SoundReferences::stride;
                }
            }
        EXPECT_LE(worst, bound) << "differs by " << juce::Decibels::gainToDecibels(worst, -200.0f)
                                << " dBFS at frame " << at;
    }
}

// The sound of every factory preset and of the measured patches against renders stored in
// tests/references/data, on every instruction set the processor runs here. A difference means the
// sound changed; when that is intended, write the references again (see the README) and say why in
// the commit.

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "Fixtures.h"
#include "SoundReferences.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// At most -100 dBFS anywhere: what floating-point reordering and the documented approximations (within
// 2e-7 of e^x and cos 2 pi x) leave, far below anything audible.
constexpr float bound = 1.0e-5f;

// The benchmark's full patch multiplies small changes: the fold near its steepest (k = 0.98, slope 99),
// tables of slope up to 14 and a filter swept near the top of the band after them. One ulp of input moves
// its output by -73 dBFS, and the approximations, which move every modulation by up to 2e-7, by up to
// -42 dBFS at isolated samples and -66 dBFS RMS. Its bound keeps a margin over that; a real fault (a
// wrong curve, gain or filter) moves it by far more, near its own level of -3 dBFS RMS.
struct Bound
{
    float peak, rms;
};

Bound boundFor(const SoundReferences::Case& c)
{
    if (c.patch == SoundReferences::Case::Patch::full)
        return {0.03f, 0.003f};
    return {bound, bound};
}

float dbfs(double v)
{
    return juce::Decibels::gainToDecibels(static_cast<float>(v), -200.0f);
}

void checkEveryCase(const juce::File& data, const char* instructionSet)
{
    for (const auto& c : SoundReferences::cases())
    {
        SCOPED_TRACE(c.name.toStdString() + ", " + instructionSet);
        juce::AudioBuffer<float> stored, rendered;
        ASSERT_TRUE(SoundReferences::read(SoundReferences::fileFor(data, c), stored)) << "missing reference";
        ASSERT_TRUE(SoundReferences::render(c, rendered));
        ASSERT_EQ(rendered.getNumSamples(), stored.getNumSamples());
        float worst = 0.0f;
        double sum = 0.0;
        int at = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < stored.getNumSamples(); ++i)
            {
                const float d = std::fabs(rendered.getSample(ch, i) - stored.getSample(ch, i));
                sum += static_cast<double>(d) * d;
                if (!(d <= worst)) // a NaN counts as the worst
                {
                    worst = d;
                    at = i * SoundReferences::stride;
                }
            }
        const double rms = std::sqrt(sum / (2.0 * stored.getNumSamples()));
        const Bound b = boundFor(c);
        EXPECT_LE(worst, b.peak) << "differs by " << dbfs(worst) << " dBFS at frame " << at;
        EXPECT_LE(rms, b.rms) << "differs by " << dbfs(rms) << " dBFS RMS";
    }
}
} // namespace

TEST(SoundReference, EveryPresetAndPatchSoundsAsStored)
{

    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const juce::File data = juce::File(TELOMA_SOURCE_DIR).getChildFile("tests/references/data");
    for (const InstructionSet set : {InstructionSet::baseline, InstructionSet::avx2})
    {
        if (!InstructionSets::supports(set))
            continue;
        InstructionSets::use(set);
        checkEveryCase(data, set == InstructionSet::avx2 ? "AVX2" : "baseline");
    }
    InstructionSets::use(InstructionSet::avx2); // back to the processor's best
}

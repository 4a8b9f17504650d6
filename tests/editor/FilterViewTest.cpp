// The filter response view: the drawn response against the processor's filters, each filter drawn as
// one section, the handles on the curve, and the handle drag.

#include "UI/Controls/Filter/DoubleFilterContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
// Fixture around a DoubleFilterContainer bound to the rig's parameter tree, with title and margins
// off so the view's bounds are the container's own.
struct FilterView
{
    // Builds a parameter group from the parameters named by the prefix plus "Freq", "Res" and
    // "Gain", with null for the fourth member.
    static FilterParameterGroup group(ProcessorRig& rig, const std::string& filter)
    {
        return {rig.parameter(filter + "Freq"), rig.parameter(filter + "Res"), rig.parameter(filter + "Gain"),
                nullptr};
    }

    // Filter2's group is passed first and Filter1's second, so container index 0 refers to Filter2
    // and index 1 to Filter1. The tests below rely on this when they call setCurrentState and
    // setType.
    explicit FilterView(ProcessorRig& rig) : container(group(rig, "Filter2"), group(rig, "Filter1"), "")
    {
        container.setDisplayTitle(false);
        container.setUseMargins(false, false);
        container.attach(rig.tree());
        // At 440 x 160 the view has 440 columns. The dB scale below maps 160 px to 48 dB, so each
        // pixel is 0.3 dB.
        container.setBounds(0, 0, 440, 160);
    }
    DoubleFilterView& view() { return container.getView(); }
    DoubleFilterContainer container;
};

// The gain of the processor at frequency f: a sine through it, compared with the input by a
// Hann-windowed projection after the filters settled.
double measuredGain(ProcessorRig& rig, double f, double sampleRate)
{
    // The first 8192 output samples are skipped so the filters' transients die out. The next 16384
    // are projected onto e^{-iwn}.
    constexpr int settle = 8192, measured = 16384;
    // Angular frequency in radians per sample. For example, 1 kHz at 48 kHz gives about 0.1309.
    const double w = 2.0 * 3.141592653589793 * f / sampleRate;
    std::complex<double> in, out;
    const int start = rig.position;
    rig.output = [&](const juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // n counts samples from the start of the measured window. It is negative while the
            // filters settle, and those samples are skipped.
            const int n = rig.position + i - start - settle;
            if (n < 0 || n >= measured)
                continue;
            // A Hann window over the measured samples keeps the projection from leaking energy
            // between frequencies when f does not fit a whole number of cycles.
            const double window = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * n / measured);
            const auto phase = std::polar(window, -w * n);
            in += phase * std::sin(w * (n + settle));
            out += phase * static_cast<double>(buffer.getSample(0, i));
        }
    };
    // The generator's sine starts at phase zero at the rig's starting position and has amplitude
    // 0.05.
    rig.run(settle + measured,
            [&](int n, int) { return 0.05f * static_cast<float>(std::sin(w * (n - start))); });
    // The callback captures in and out by reference, so it is cleared before they go out of scope.
    rig.output = nullptr;
    // in is the projection of a unit sine, while the real input had amplitude 0.05. Scaling by
    // 0.05 makes this the ratio of output to input amplitude at f.
    return std::abs(out) / (0.05 * std::abs(in));
}
} // namespace

// Each filter runs as two identical sections and is drawn as one: the drawn decibels are half the
// measured ones.
TEST(FilterResponseView, DrawnResponseIsOneSectionOfTheProcessorsMeasuredOnSines)
{
    struct Case
    {
        // The BiquadFilterType goes to the container's setType, and the option index goes to the
        // Filter1Type parameter.
        int type1, option1; // Filter1Type: its BiquadFilterType and the option index that selects it
        float freq1, res1, gain1;
        int type2, option2;
        float freq2, res2, gain2;
    };
    const Case cases[] = {{HighPass, 0, 150, 3, 0, LowPass, 0, 12000, 6, 0},
                          {Peak, 1, 300, 0, 6, Peak, 1, 14000, 3, -9},
                          {Notch, 2, 500, 0, 0, Notch, 2, 9000, 6, 0}};
    const double sampleRate = 48000.0;
    for (const auto& c : cases)
    {
        ProcessorRig rig(sampleRate);
        FilterView filters(rig);
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, float>>{{"DCBlockerState", 0},
                                                        {"HardClipState", 0},
                                                        {"Filter1State", 2},
                                                        {"Filter2State", 2},
                                                        {"Filter1Type", c.option1},
                                                        {"Filter1Freq", c.freq1},
                                                        {"Filter1Res", c.res1},
                                                        {"Filter1Gain", c.gain1},
                                                        {"Filter2Type", c.option2},
                                                        {"Filter2Freq", c.freq2},
                                                        {"Filter2Res", c.res2},
                                                        {"Filter2Gain", c.gain2}})
            rig.set(name, value);
        // The view is given the states and types directly, in addition to the parameters set
        // above. Index 1 is Filter1 and index 0 is Filter2, as ordered in the constructor.
        filters.container.setCurrentState(0, true);
        filters.container.setCurrentState(1, true);
        filters.container.setType(1, c.type1);
        filters.container.setType(0, c.type2);
        filters.container.update();
        snapshot(filters.container);

        const auto points = pointsOf(filters.view().getResponsePath());
        const float w = static_cast<float>(filters.view().getWidth());
        const float h = static_cast<float>(filters.view().getHeight());
        // The path holds one point per column plus one extra point at each end. Column c is
        // therefore points[c + 1].
        ASSERT_EQ(points.size(), static_cast<size_t>(filters.view().getWidth()) + 2);
        // The view maps frequency to x as w * log2(f / 12) / 11, so 11 octaves from 12 Hz span the
        // width. At w = 440, 25 Hz falls at column 42 and 18 kHz near column 422.
        const float first = w * std::log2(25.0f / 12.0f) / 11.0f;
        const float last = w * std::log2(18000.0f / 12.0f) / 11.0f;
        for (int k = 0; k < 20; ++k)
        {
            // Twenty columns are spread evenly between the 25 Hz and 18 kHz columns and truncated
            // to whole columns.
            const int column = static_cast<int>(first + (last - first) * static_cast<float>(k) / 19.0f);
            // The frequency is read back at the integer column, so the measurement is made exactly
            // where that column was drawn.
            const double f = DoubleFilterView::frequencyOfX(static_cast<float>(column), w);
            // y = 0 is +24 dB and y = h is -24 dB. For example, with h = 160, y = 40 reads (120 *
            // 48 / 160) - 24 = 12 dB.
            const double drawn = (h - points[static_cast<size_t>(column) + 1].y) * 48.0 / h - 24.0;
            // 10 * log10 is half of the processor's 20 * log10 dB. That is one section's share
            // when two equal sections run in series. The clamp matches the ±24 dB the view can
            // draw.
            const double oneSection =
                std::clamp(10.0 * std::log10(measuredGain(rig, f, sampleRate)), -24.0, 24.0);
            EXPECT_NEAR(drawn, oneSection, 0.25)
                << "type " << c.type1 << "/" << c.type2 << " at " << f << " Hz";
        }
    }
}

TEST(FilterResponseView, HandleDragSetsFrequencyAndResonanceAsOneUndoStep)
{
    ProcessorRig rig;
    FilterView filters(rig);
    filters.container.setCurrentState(0, true);
    filters.container.setCurrentState(1, true);
    filters.container.update();
    auto& view = filters.view();
    const float w = static_cast<float>(view.getWidth()), h = static_cast<float>(view.getHeight());

    // Index 1 is Filter1. The handle is expected on the x mapping at 40 Hz and at the y for -3 dB.
    const auto handle = view.getHandlePosition(1); // filter 1, high-pass at its default 40 Hz, -3 dB
    EXPECT_NEAR(handle.x, w * std::log2(40.0f / 12.0f) / 11.0f, 0.5f);
    // -3 dB sits 21 of 48 dB above the bottom, so y = h * (1 - 21/48), which is 90 px at h = 160.
    EXPECT_NEAR(handle.y, h * (1.0f - 21.0f / 48.0f), 0.5f);
    // The drag grabs 2 px right of and 1 px below the handle's centre. It passes through an
    // intermediate point and ends at half the width and a quarter of the height.
    drag(view, {handle + juce::Point<float>(2, 1), {0.3f * w, 0.5f * h}, {0.5f * w, 0.25f * h}});
    rig.settle();
    // The view is refreshed from the parameters only after update, so the handle and readout are
    // read after it.
    filters.container.update();

    // Half the width sets the geometric middle of 20 Hz to 20 kHz, about 632 Hz, within 1%.
    EXPECT_NEAR(rig.get("Filter1Freq"), std::sqrt(20.0f * 20000.0f), 0.01f * std::sqrt(20.0f * 20000.0f));
    // A quarter of the height down is 0.75 of the 48 dB span above -24 dB, which is a resonance of
    // 12 dB.
    EXPECT_NEAR(rig.get("Filter1Res"), -24.0f + 0.75f * 48.0f, 0.05f);
    // Filter2 is not moved by the drag and keeps its 8 kHz.
    EXPECT_NEAR(rig.get("Filter2Freq"), 8000.0f, 40.0f); // host steps of 1/1000
    // The readout shows the frequency rounded to whole Hz and the resonance to one decimal, each
    // on its own line.
    EXPECT_EQ(view.getReadout(1).getText(),
              juce::String::formatted("%.0f Hz\n%.1f dB", rig.get("Filter1Freq"), rig.get("Filter1Res")));
    EXPECT_NEAR(view.getHandlePosition(1).y, 0.25f * h, 0.5f);

    // A single undo restores both parameters to their pre-drag values. This shows the whole
    // multi-point drag was recorded as one step.
    rig.undoStep();
    EXPECT_NEAR(rig.get("Filter1Freq"), 40.0f, 0.5f);
    EXPECT_NEAR(rig.get("Filter1Res"), -3.0f, 0.05f);
}

namespace
{
// The drawn curve's height at x, between the two columns around it.
float curveHeightAt(const std::vector<juce::Point<float>>& points, float x)
{
    // With one extra point at each end, the last column is size - 3. x is clamped to the columns,
    // and column is x's integer part. Outside the clamp, a falls below 0 or above 1.
    const auto column = static_cast<size_t>(std::clamp(x, 0.0f, static_cast<float>(points.size() - 3)));
    const float a = x - static_cast<float>(column);
    // Linear blend of the column's point and the next one. For example, x = 10.4 weights
    // points[11] by 0.6 and points[12] by 0.4.
    return (1.0f - a) * points[column + 1].y + a * points[column + 2].y;
}
} // namespace

TEST(FilterResponseView, OneFilterPeaksAtItsKnobAndItsHandleSitsOnTheCurve)
{
    struct Case
    {
        int type, option; // Filter1Type: its BiquadFilterType and the option index that selects it
        float freq, res, gain;
        float peak; // the curve's extreme in dB: the bell's gain, or the resonance at the corner
    };
    // The Peak cases put the extreme at the bell's gain. The HighPass case puts it at the
    // resonance, on a curve drawn as one section.
    const Case cases[] = {{Peak, 1, 1000, 0, 12, 12},
                          {Peak, 1, 5000, 6, -9, -9},
                          {Peak, 1, 200, -6, 11.8f, 11.8f},
                          {HighPass, 0, 150, 9, 0, 9}};
    // Each width keeps the 11:4 aspect, giving heights of 128, 160 and 240 px. This checks that
    // the dB and frequency mappings scale with the bounds.
    for (int width : {352, 440, 660})
        for (const auto& c : cases)
        {
            ProcessorRig rig;
            FilterView filters(rig);
            filters.container.setBounds(0, 0, width, width * 4 / 11);
            for (const auto& [name, value] :
                 std::vector<std::pair<std::string, float>>{{"Filter1State", 2},
                                                            {"Filter1Type", c.option},
                                                            {"Filter1Freq", c.freq},
                                                            {"Filter1Res", c.res},
                                                            {"Filter1Gain", c.gain}})
                rig.set(name, value);
            filters.container.setCurrentState(1, true);
            filters.container.setType(1, c.type);
            filters.container.update();

            auto& view = filters.view();
            const float h = static_cast<float>(view.getHeight());
            const auto points = pointsOf(view.getResponsePath());
            // The highest point of a boost, the lowest of a cut.
            float extreme = h / 2;
            // The two extra end points are skipped. The search starts at h / 2 (0 dB), so a boost
            // finds its smallest y and a cut its largest.
            for (size_t i = 1; i + 1 < points.size(); ++i)
                extreme = c.peak > 0 ? std::min(extreme, points[i].y) : std::max(extreme, points[i].y);
            const std::string what = "width " + std::to_string(width) + ", " + std::to_string(c.freq) + " Hz";
            // Converted with the same ±24 dB mapping as above. The drawn extreme must be within
            // 0.5 dB of the knob value.
            EXPECT_NEAR((h - extreme) * 48.0f / h - 24.0f, c.peak, 0.5f) << what;

            const auto handle = view.getHandlePosition(1);
            // The handle must sit within 2 px of the curve interpolated at its own x.
            EXPECT_NEAR(handle.y, curveHeightAt(points, handle.x), 2.0f) << what;
            // The second readout line shows the gain for a Peak filter and the resonance for the
            // others.
            EXPECT_EQ(
                view.getReadout(1).getText(),
                juce::String::formatted("%.0f Hz\n%.1f dB", rig.get("Filter1Freq"),
                                        c.type == Peak ? rig.get("Filter1Gain") : rig.get("Filter1Res")))
                << what;
        }
}

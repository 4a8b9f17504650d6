/*
 * Renders a sine through the processor in each quality and draws the resulting spectra as stacked
 * panels. measure() sets the quality, builds a -6 dBFS sine of settle plus measured samples,
 * renders it offline at 48 kHz, and passes the output to Aliasing::analyse and Aliasing::measure.
 * draw() stacks one panel per measurement under a header line and a legend. Each panel has a title
 * giving the strongest folded level, log-frequency axes from 20 Hz to 24 kHz, a level axis from 0
 * down to -140 dB, and bars coloured by whether a bin is a harmonic.
 */
#include "QualitySpectrum.h"

#include "LookAndFeel/Quarne.h"
#include "OfflineRender.h"
#include "QualityNames.h"

#include <cmath>
#include <tuple>

namespace QualitySpectrum
{
namespace
{
// The rendered buffer holds settle + measured samples (89536). analyse gets the whole output along
// with the count measured.
constexpr size_t measured = 65536, settle = 24000;
// The plot spans 20 Hz to 24 kHz, which is half of 48 kHz, and 0 to -140 dB. Levels at or below
// floorDb are not drawn.
constexpr float lowest = 20.0f, highest = 24000.0f, floorDb = -140.0f;
// Pixel sizes. left and right are the plot's margins measured from the image edge, and they
// include the 12-pixel inset that draw() already applies.
constexpr int width = 1000, left = 66, right = 34, header = 44, titleHeight = 30, plotHeight = 240,
              labelHeight = 26, gap = 14;
const juce::Colour harmonicColour = Quarne::blue, foldedColour = Quarne::orange,
                   gridColour = Quarne::white.withAlpha(0.14f), labelColour = Quarne::white.withAlpha(0.7f);

// Logarithmic: 20 Hz sits at the left edge, 24 kHz at the right, and each factor of 10 takes
// log(10)/log(1200), about 32.5% of the width.
float xFor(float hz, juce::Rectangle<float> plot)
{
    return plot.getX() + plot.getWidth() * std::log(hz / lowest) / std::log(highest / lowest);
}

// Linear in dB with 0 dB at the top: -70 dB falls halfway down and -140 dB at the bottom. Levels
// above 0 would land above the plot, so callers clamp them.
float yFor(float db, juce::Rectangle<float> plot)
{
    return plot.getY() + plot.getHeight() * db / floorDb;
}

juce::String decibels(double db)
{
    // Rounds to whole dB, so -87.6 becomes "-88 dB".
    return juce::String(juce::roundToInt(db)) + " dB";
}

// The grid, its labels, and the band above 20 kHz that the figures leave out, shaded.
void drawAxes(juce::Graphics& g, juce::Rectangle<float> plot)
{
    g.setColour(Quarne::white.withAlpha(0.06f));
    // Shades from the 20 kHz position to the right edge of the plot.
    g.fillRect(plot.withLeft(xFor(20000.0f, plot)));
    g.setFont(Quarne::getFontRegular().withHeight(15.0f));
    // Lines every 20 dB from 0 to -140 inclusive, eight in all, each labelled in the left margin.
    for (int db = 0; db >= static_cast<int>(floorDb); db -= 20)
    {
        const float y = yFor(static_cast<float>(db), plot);
        g.setColour(gridColour);
        g.drawHorizontalLine(juce::roundToInt(y), plot.getX(), plot.getRight());
        g.setColour(labelColour);
        g.drawText(decibels(db), juce::Rectangle<float>(0.0f, y - 9.0f, plot.getX() - 8.0f, 18.0f),
                   juce::Justification::centredRight);
    }
    const std::pair<float, const char*> ticks[] = {
        {20.0f, "20"},   {50.0f, "50"},   {100.0f, "100"}, {200.0f, "200"},   {500.0f, "500"},
        {1000.0f, "1k"}, {2000.0f, "2k"}, {5000.0f, "5k"}, {10000.0f, "10k"}, {20000.0f, "20k"}};
    for (const auto& [hz, label] : ticks)
    {
        const float x = xFor(hz, plot);
        g.setColour(gridColour);
        g.drawVerticalLine(juce::roundToInt(x), plot.getY(), plot.getBottom());
        g.setColour(labelColour);
        g.drawText(label, juce::Rectangle<float>(x - 30.0f, plot.getBottom() + 4.0f, 60.0f, 18.0f),
                   juce::Justification::centredTop);
    }
    g.drawText("Hz", juce::Rectangle<float>(plot.getRight() + 4.0f, plot.getBottom() + 4.0f, 30.0f, 18.0f),
               juce::Justification::centredLeft);
    g.setColour(gridColour);
    g.drawRect(plot);
}

// The strongest bin under each column of pixels, from the bottom up: the folded bins 2 pixels wide,
// then the harmonics' 3 pixels wide over them, so that both read at a glance even where they are close.
void drawSpectrum(juce::Graphics& g, juce::Rectangle<float> plot, const Aliasing::Spectrum& s)
{
    // One column per pixel; with the 900-pixel plot that draw() builds, there are 900 columns.
    const int columns = juce::roundToInt(plot.getWidth());
    const auto bins = static_cast<long>(s.power.size());
    std::vector<double> harmonic(static_cast<size_t>(columns)), folded(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
    {
        // Column c covers 20·1200^(c/columns) Hz to 20·1200^((c+1)/columns) Hz. With 900 columns,
        // column 0 covers about 20 to 20.16 Hz.
        const double from = lowest * std::pow(highest / lowest, static_cast<double>(c) / columns),
                     to = lowest * std::pow(highest / lowest, static_cast<double>(c + 1) / columns);
        // Bin indices are rounded, and last is never below first, so a column narrower than a bin
        // still shows one bin, and neighbouring low columns can repeat the same bin. No column
        // reads past the last bin.
        const long first = std::lround(from / s.binWidth);
        const long last = std::min(bins - 1, std::max(first, std::lround(to / s.binWidth) - 1));
        for (long b = first; b <= last; ++b)
        {
            const auto i = static_cast<size_t>(b);
            // A bin raises the maximum of its own kind only, so one column can hold both a
            // harmonic level and a folded level.
            double& strongest = (s.harmonic[i] ? harmonic : folded)[static_cast<size_t>(c)];
            strongest = std::max(strongest, s.power[i]);
        }
    }
    // The folded bars are drawn first, and the wider harmonic bars are drawn over them.
    for (const auto& [levels, colour, barWidth] :
         {std::tuple{&folded, foldedColour, 2.0f}, std::tuple{&harmonic, harmonicColour, 3.0f}})
    {
        g.setColour(colour);
        for (int c = 0; c < columns; ++c)
        {
            const double power = (*levels)[static_cast<size_t>(c)];
            // Power turns into dB with 10·log10, so 1e-6 gives -60 dB. Zero power means nothing
            // fell in the column, and the column is skipped.
            const auto db = power > 0.0 ? static_cast<float>(10.0 * std::log10(power)) : floorDb;
            if (db <= floorDb)
                continue;
            // Centres the bar on its pixel column: a 3-wide bar starts one pixel to the left, a
            // 2-wide bar half a pixel to the left.
            const float x = plot.getX() + static_cast<float>(c) - 0.5f * (barWidth - 1.0f);
            // Levels above 0 dB become full-height bars, and every bar is clipped to the plot.
            const float y = yFor(std::min(db, 0.0f), plot);
            g.fillRect(juce::Rectangle<float>(x, y, barWidth, plot.getBottom() - y).getIntersection(plot));
        }
    }
}

void drawLegend(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setFont(Quarne::getFontRegular().withHeight(17.0f));
    // Entries are laid out from the right edge, so the first one listed ends up rightmost.
    for (const auto& [text, colour] : {std::pair{"folded back (inharmonic)", foldedColour},
                                       std::pair{"harmonics of the sine", harmonicColour}})
    {
        const float textWidth = g.getCurrentFont().getStringWidthFloat(text);
        // 22 pixels = the 12-pixel swatch + the 8-pixel gap before the text + 2 spare.
        auto entry = area.removeFromRight(textWidth + 22.0f);
        area.removeFromRight(18.0f);
        g.setColour(colour);
        g.fillRect(entry.removeFromLeft(12.0f).withSizeKeepingCentre(12.0f, 12.0f));
        g.setColour(Quarne::white);
        g.drawText(text, entry.withTrimmedLeft(8.0f), juce::Justification::centredLeft);
    }
}
} // namespace

Panel measure(Brantor2Processor& processor, double frequency, Quality quality)
{
    // The quality is set before the render, so the whole buffer, settling part included, plays in
    // it.
    processor.setQuality(quality);
    juce::AudioBuffer<float> audio(1, static_cast<int>(settle + measured));
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample(0, i,
                        0.5f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * frequency *
                                                           static_cast<double>(i) / sampleRate)));
    // The buffer is processed in place, so audio holds the processor's output afterwards.
    OfflineRender::render(processor, audio, {sampleRate, 512, 120.0});
    const std::vector<float> out(audio.getReadPointer(0), audio.getReadPointer(0) + audio.getNumSamples());
    Panel panel;
    panel.quality = quality;
    panel.spectrum = Aliasing::analyse(out, measured, frequency, sampleRate);
    panel.figures = Aliasing::measure(panel.spectrum);
    return panel;
}

juce::Image draw(const juce::String& preset, double frequency, const std::vector<Panel>& panels)
{
    const int panelHeight = titleHeight + plotHeight + labelHeight;
    // Each panel takes 30 + 240 + 26 = 296 pixels plus a 14-pixel gap, so two panels make 44 +
    // 2·310 = 664 pixels.
    const int height = header + static_cast<int>(panels.size()) * (panelHeight + gap);
    juce::Image image(juce::Image::RGB, width, height, true);
    juce::Graphics g(image);
    g.fillAll(Quarne::background);

    auto area = juce::Rectangle<float>(0.0f, 0.0f, width, static_cast<float>(height)).reduced(12.0f, 0.0f);
    auto top = area.removeFromTop(header);
    g.setColour(Quarne::white);
    g.setFont(Quarne::getFontRegular().withHeight(19.0f));
    const juce::String line = "A -6 dBFS sine of " + juce::String(frequency, 1) + " Hz at 48 kHz through " +
                              preset + ", in dB against the fundamental";
    g.drawText(line, top, juce::Justification::centredLeft);
    drawLegend(g, top.withTrimmedLeft(g.getCurrentFont().getStringWidthFloat(line) + 24.0f));

    for (const Panel& p : panels)
    {
        auto slot = area.removeFromTop(static_cast<float>(panelHeight));
        area.removeFromTop(gap);
        const auto title = slot.removeFromTop(titleHeight);
        // Together with the 12-pixel inset, these trims place the plot from x = 66 to 966, which
        // is 900 pixels wide.
        const auto plot =
            slot.removeFromTop(plotHeight).withTrimmedLeft(left - 12.0f).withTrimmedRight(right - 12.0f);
        g.setColour(Quarne::white);
        g.setFont(Quarne::getFontRegular().withHeight(21.0f));
        g.drawText("HQ " + QualityNames::name(p.quality) + ": folded components up to " +
                       decibels(p.figures.strongestDb),
                   title.withTrimmedLeft(left - 12.0f), juce::Justification::centredLeft);
        drawAxes(g, plot);
        drawSpectrum(g, plot, p.spectrum);
    }
    return image;
}
} // namespace QualitySpectrum

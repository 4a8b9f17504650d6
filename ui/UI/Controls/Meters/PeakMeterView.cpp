/*
 * Draws each bar as a dim background with a solid fill sized from the last value read. update()
 * polls the shared atomics, keeps changed values in lastValues and repaints only the strips that
 * changed; paint() draws from lastValues alone and never reads the atomics.
 */
#include "PeakMeterView.h"

#include "LookAndFeel/CommonLookAndFeel.h"

#include <algorithm>

void PeakMeterView::setValues(const std::atomic<float>* feedback)
{
    values = feedback;
    // Only the first value is sure to exist before the bar count is set; update() reads the others.
    if (values != nullptr)
        lastValues.fill(values[0].load(std::memory_order_relaxed));
    repaint();
}

void PeakMeterView::update()
{
    const int n = barCount();
    // A change of bar count moves every bar, so strips worked out from the new layout would miss
    // old pixels; one full repaint is done instead.
    const bool relaid = isStereo != lastStereo;
    lastStereo = isStereo;
    for (int i = 0; i < n && values != nullptr; ++i)
    {
        const auto k = static_cast<size_t>(i);
        const float v = values[i].load(std::memory_order_relaxed);
        if (v == lastValues[k])
            continue;
        if (!relaid)
            repaintDifference(getFilledArea(i, n, lastValues[k]), getFilledArea(i, n, v));
        lastValues[k] = v;
    }
    if (relaid)
        repaint();
}

void PeakMeterView::repaintDifference(juce::Rectangle<float> before, juce::Rectangle<float> after)
{
    // An empty fill has no edges to compare, so the union of the two rectangles is repainted.
    if (before.isEmpty() || after.isEmpty())
    {
        repaint(before.getUnion(after).getSmallestIntegerContainer());
        return;
    }
    // Both fills span the bar's width: they differ between their top edges and between their bottom edges.
    const float left = std::min(before.getX(), after.getX()),
                right = std::max(before.getRight(), after.getRight());
    // Example: a fill moving from rows 10..40 to rows 25..40 repaints only rows 10..25.
    for (auto [a, b] :
         {std::pair{before.getY(), after.getY()}, std::pair{before.getBottom(), after.getBottom()}})
        if (a != b)
            repaint(juce::Rectangle<float>::leftTopRightBottom(left, std::min(a, b), right, std::max(a, b))
                        .getSmallestIntegerContainer());
}

float PeakMeterView::fraction(float m) const
{
    // Decibel scale: m up to about 46.7 gives 1, m = 73.3 gives 0.5, and m of 100 or more gives 0.
    if (isDecibel)
        return static_cast<float>(std::clamp(1.5 * (1.0 - (static_cast<double>(m) - 20.0) / 80.0), 0.0, 1.0));
    return isSymmetric ? std::clamp(m, -1.0f, 1.0f) : std::clamp(m, 0.0f, 1.0f);
}

juce::Rectangle<float> PeakMeterView::getBarArea(int i, int n) const
{
    // With forceAdapt the bars share the middle 60% of the width; at width 100, stereo, line width
    // 1: span 60, gap 2, bars 29 wide at x 20 and 51.
    const int span = forceAdapt ? static_cast<int>(0.6f * static_cast<float>(getWidth())) : getWidth();
    const float gap = 2.0f * CommonLookAndFeel::of(*this).getLineWidth();
    const float barWidth =
        (static_cast<float>(span) - static_cast<float>(n - 1) * gap) / static_cast<float>(n);
    const float x = static_cast<float>((getWidth() - span) / 2) + static_cast<float>(i) * (gap + barWidth);
    return {x, 0.0f, barWidth, static_cast<float>(getHeight())};
}

juce::Rectangle<float> PeakMeterView::getFilledArea(int i, int n, float m) const
{
    const auto area = getBarArea(i, n);
    const float h = area.getHeight();
    const float o = fraction(m);
    if (isSymmetric)
    {
        const float c = 0.5f * h;
        // The centre line splits the bar: on a 100-high bar, 0.5 fills rows 25..50 and −0.5 fills
        // rows 50..75.
        return o > 0.0f ? area.withY(c - c * o).withHeight(c * o) : area.withY(c).withHeight(-c * o);
    }
    if (isUp)
        return area.withY(h - h * (1.0f - o)).withHeight(h * (1.0f - o));
    // Otherwise the fill hangs from the top with height fraction × h.
    return area.withHeight(h * o);
}

void PeakMeterView::paint(juce::Graphics& g)
{
    const int n = barCount();
    for (int i = 0; i < n; ++i)
    {
        g.setColour(mainColour.withAlpha(0.15f));
        g.fillRect(getBarArea(i, n));
        g.setColour(mainColour);
        g.fillRect(getFilledArea(i, n, lastValues[static_cast<size_t>(i)]));
    }
}

/*
 * Draws the combined magnitude response of two biquad filters and lets the user drag one handle
 * per filter to set its parameters. attach() wires the view to the parameter tree and to six
 * feedback values. Parameter listeners, on any thread, and the setters only store values and raise
 * a flag. update() on the message thread turns these into either settingsChanged(), which rebuilds
 * everything, or modulationChanged(), which rebuilds only the modulated curve. Paths are built
 * lazily by their getters during paint(), which composes two cached layers, the modulated stroke
 * and the handles.
 */
#include "DoubleFilterView.h"

#include "Common/Math/Pitch.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "UI/Drawing/CurveChange.h"
#include "UI/Drawing/PaintBehind.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// The parameter's value in its own units, converted from the normalised 0..1 value; fallback is
// used when the parameter was not found.
float userValue(const juce::RangedAudioParameter* p, float fallback)
{
    return p != nullptr ? p->convertFrom0to1(p->getValue()) : fallback;
}

// Notifies the host as well as the listeners, after converting v to the normalised range; null
// parameters are skipped, so a group lacking one can still be dragged.
void setUserValue(juce::RangedAudioParameter* p, float v)
{
    if (p != nullptr)
        p->setValueNotifyingHost(p->convertTo0to1(v));
}

// Null-tolerant like setUserValue, since a group may lack any of its parameters.
void beginGesture(juce::RangedAudioParameter* p)
{
    if (p != nullptr)
        p->beginChangeGesture();
}

void endGesture(juce::RangedAudioParameter* p)
{
    if (p != nullptr)
        p->endChangeGesture();
}
} // namespace

// Index 0 starts as a low-pass and index 1 as a high-pass until setType changes them. Readout 0 is
// right-aligned and readout 1 left-aligned, matching their places at the right and left edges in
// resized(); they let clicks through, so a drag can start under them.
DoubleFilterView::DoubleFilterView(FilterParameterGroup filter2, FilterParameterGroup filter1)
    : groups{filter2, filter1}
{
    types[0] = LowPass;
    types[1] = HighPass;
    labels[0].setJustificationType(juce::Justification::centredRight);
    labels[1].setJustificationType(juce::Justification::centredLeft);
    for (auto& label : labels)
    {
        label.setInterceptsMouseClicks(false, false);
        label.setColour(juce::Label::textColourId, juce::Colours::grey);
        label.setBorderSize({});
        addAndMakeVisible(label);
    }
    // Sets the handle colours from the main colour before the first paint.
    setMainColor(mainColour);
    // paintBelow paints the window's background itself, so nothing behind the view needs drawing.
    setOpaque(true);
}

DoubleFilterView::~DoubleFilterView()
{
    // Listeners exist only after attach(), which sets tree; the same four parameters per group are
    // removed here.
    if (tree == nullptr)
        return;
    for (const auto& g : groups)
        for (Parameter* p : {g.frequency, g.resonance, g.gain, g.state})
            if (p != nullptr)
                tree->removeParameterListener(p->name, this);
}

void DoubleFilterView::attach(juce::AudioProcessorValueTreeState& t,
                              std::array<const std::atomic<float>*, 6> fb)
{
    tree = &t;
    // Parameters are looked up by name; a null group member yields null.
    auto find = [&t](Parameter* p) { return p != nullptr ? t.getParameter(p->name) : nullptr; };
    for (size_t k = 0; k < 2; ++k)
    {
        frequencyParameters[k] = find(groups[k].frequency);
        resonanceParameters[k] = find(groups[k].resonance);
        gainParameters[k] = find(groups[k].gain);
        // The state parameter is listened to as well, so parameterChanged can follow activation.
        for (Parameter* p : {groups[k].frequency, groups[k].resonance, groups[k].gain, groups[k].state})
            if (p != nullptr)
                t.addParameterListener(p->name, this);
        // Initial activation: a normalised state of at least 0.5 counts as on; without a state
        // parameter, active keeps its value.
        if (auto* state = find(groups[k].state))
            active[k] = state->getValue() >= 0.5f;
    }
    feedback = fb;
    // Seeding lastFeedback with the current values keeps the first update() from treating them as
    // a modulation change.
    for (size_t k = 0; k < feedback.size(); ++k)
        lastFeedback[k] = feedback[k] != nullptr ? feedback[k]->load(std::memory_order_relaxed) : 0.0f;
    // The next update() does a full settingsChanged().
    needsRepaint = true;
}

void DoubleFilterView::parameterChanged(const juce::String& id, float newValue)
{
    // Runs on the thread that changed the parameter (the audio thread for host automation): compares the
    // identifiers in place, allocating nothing.
    for (size_t k = 0; k < 2; ++k)
        if (groups[k].state != nullptr && std::strcmp(id.toRawUTF8(), groups[k].state->name.c_str()) == 0)
            active[k] = newValue >= 0.5f;
    // Any other group parameter changes the set curve, so the next update() rebuilds everything.
    needsRepaint = true;
}

void DoubleFilterView::setCurrentState(int index, bool on)
{
    // index must be 0 or 1; active is atomic because any thread may write it while update() reads
    // it.
    active[static_cast<size_t>(index)] = on;
    needsRepaint = true;
}

void DoubleFilterView::setType(int index, int type)
{
    types[static_cast<size_t>(index)] = type;
    needsRepaint = true;
}

void DoubleFilterView::setSampleRate(double rate)
{
    // Non-positive rates are ignored, and an unchanged rate causes no repaint even though the
    // container passes the rate at every update.
    if (rate <= 0.0 || rate == sampleRate)
        return;
    sampleRate = rate;
    needsRepaint = true;
}

void DoubleFilterView::update()
{
    // exchange clears the flag in one step: a change flagged by another thread after this line
    // stays set for the next update().
    const bool settings = needsRepaint.exchange(false);
    bool modulation = false;
    // Every feedback value is read and remembered even when the settings changed, so the modulated
    // curve rebuilt after settingsChanged() uses the newest values.
    for (size_t k = 0; k < feedback.size(); ++k)
    {
        if (feedback[k] == nullptr)
            continue;
        const float v = feedback[k]->load(std::memory_order_relaxed);
        if (v != lastFeedback[k])
        {
            lastFeedback[k] = v;
            modulation = true;
        }
    }
    // settingsChanged() clears the modulated curve too, so it also covers a modulation change in
    // the same update.
    if (settings)
        settingsChanged();
    else if (modulation)
        modulationChanged();
}

void DoubleFilterView::settingsChanged()
{
    // Both cached layers contain the set response, so both are drawn again; the cleared paths are
    // rebuilt by their getters at the next paint.
    outside.invalidate();
    inside.invalidate();
    responsePath.clear();
    modulatedPath.clear();
    modulatedHeights.clear();
    modulatedOutline.clear();
    updateHandlesAndReadouts();
    repaint();
}

void DoubleFilterView::modulationChanged()
{
    // When the modulated curve is not drawn (greyed, or no feedback), stale data is dropped and
    // nothing is repainted.
    if (!drawsModulation())
    {
        // Computed again when it is drawn.
        modulatedPath.clear();
        modulatedHeights.clear();
        return;
    }
    std::vector<float> heights = responseHeights({modulatedSettings(0), modulatedSettings(1)});
    // The outline's mitred corners reach up to three line widths beyond the curve.
    const auto changed = CurveChange::between(modulatedHeights, heights, 1.0f, getWidth(), repaintColumns,
                                              3.0f * CommonLookAndFeel::of(*this).getLineWidth() + 2.0f);
    // Only the regions where the old and new heights differ, widened by the outline margin, are
    // repainted; the new heights are kept for the next comparison, and the outline is stroked
    // again at paint.
    CurveChange::repaint(*this, changed);
    modulatedHeights = std::move(heights);
    modulatedPath = pathThrough(modulatedHeights);
    modulatedOutline.clear();
}

// x grows by width / 11 per octave above 12 Hz: with width 1100, 1536 Hz (seven octaves up) gives
// x = 700.
float DoubleFilterView::xOfFrequency(float f, float width)
{
    return width * std::log2(f / minFrequency) / octaves;
}

// Inverse of xOfFrequency: x = 700 of 1100 gives 12 * 2^7 = 1536 Hz.
float DoubleFilterView::frequencyOfX(float x, float width)
{
    return minFrequency * std::pow(2.0f, x / (width / octaves));
}

// +24 dB maps to the top (0), 0 dB to the middle and -24 dB to the bottom; with height 200, +12 dB
// gives 200 - 36 * 200 / 48 = 50.
float DoubleFilterView::yOfDecibels(float db, float height)
{
    return height - (db + dbRange) * height / (2.0f * dbRange);
}

// Falls back to 1000 Hz and 0 dB for parameters that were not found.
DoubleFilterView::Settings DoubleFilterView::currentSettings(int index) const
{
    const auto k = static_cast<size_t>(index);
    return {userValue(frequencyParameters[k], 1000.0f), userValue(resonanceParameters[k], 0.0f),
            userValue(gainParameters[k], 0.0f)};
}

// Reads the values cached by update(), not the atomics: filter index uses feedback 3*index to
// 3*index+2, and the first of these is a note number converted to Hz.
DoubleFilterView::Settings DoubleFilterView::modulatedSettings(int index) const
{
    const auto k = static_cast<size_t>(3 * index);
    return {Pitch::noteToFrequency(lastFeedback[k]), lastFeedback[k + 1], lastFeedback[k + 2]};
}

// Peak filters put gain on the vertical axis and drag the gain parameter; every other type uses
// resonance.
float DoubleFilterView::secondValue(int index, const Settings& s) const
{
    return types[static_cast<size_t>(index)] == Peak ? s.gain : s.resonance;
}

juce::RangedAudioParameter* DoubleFilterView::secondParameter(int index) const
{
    const auto k = static_cast<size_t>(index);
    return types[k] == Peak ? gainParameters[k] : resonanceParameters[k];
}

double DoubleFilterView::squaredMagnitude(const BiquadCoefficients& c, double cosine)
{
    // |b0 + b1 z^-1 + b2 z^-2|^2 / |1 + a1 z^-1 + a2 z^-2|^2 on the unit circle, with cos(2w) from cos(w).
    const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
    const double cosine2 = 2.0 * cosine * cosine - 1.0;
    // Expanding the squared numerator gives these cross terms; the denominator takes a0 as 1.
    const double numerator =
        b0 * b0 + b1 * b1 + b2 * b2 + 2.0 * (b0 * b1 + b1 * b2) * cosine + 2.0 * b0 * b2 * cosine2;
    const double denominator = 1.0 + a1 * a1 + a2 * a2 + 2.0 * (a1 + a1 * a2) * cosine + 2.0 * a2 * cosine2;
    // Rounding can push the numerator slightly below zero near a notch; clamping it keeps log10 in
    // responseHeights away from negative input.
    return std::max(numerator, 0.0) / denominator;
}

std::vector<float> DoubleFilterView::responseHeights(const std::array<Settings, 2>& settings)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    std::array<BiquadCoefficients, 2> coefficients;
    for (size_t k = 0; k < 2; ++k)
    {
        // Inputs are clamped to the drawable range before the coefficients are computed, with the
        // same limits the handles use.
        coefficients[k].sampleRate = static_cast<float>(sampleRate);
        coefficients[k].calculateParams(std::clamp(settings[k].frequency, minFrequency, maxFrequency),
                                        std::clamp(settings[k].resonance, -dbRange, dbRange),
                                        std::clamp(settings[k].gain, -dbRange, dbRange), types[k]);
    }
    // The columns' frequencies stay as long as the width and the rate do: their cosines are kept.
    if (columnCosines.size() != static_cast<size_t>(getWidth()) || cosinesRate != sampleRate)
    {
        columnCosines.clear();
        for (int i = 0; i < getWidth(); ++i)
        {
            const double f = std::clamp(frequencyOfX(static_cast<float>(i), w), minFrequency, maxFrequency);
            columnCosines.push_back(std::cos(2.0 * 3.141592653589793 * f / sampleRate));
        }
        cosinesRate = sampleRate;
    }
    std::vector<float> heights;
    heights.reserve(columnCosines.size() + 1);
    for (double cosine : columnCosines)
    {
        double power = 1.0;
        // Cascaded sections multiply their squared magnitudes; an inactive filter contributes 1 (0
        // dB), so with both off the curve is flat at mid-height.
        for (size_t k = 0; k < 2; ++k)
            if (active[k])
                power *= squaredMagnitude(coefficients[k], cosine);
        // The factor is 10 rather than 20 because power is already squared; the 1e-30 floor keeps
        // log10 finite at -300 dB, which is then clamped to -24.
        const auto db = static_cast<float>(10.0 * std::log10(std::max(power, 1e-30)));
        heights.push_back(yOfDecibels(std::clamp(db, -dbRange, dbRange), h));
    }
    // The curve closes at the bottom right corner: one column further, at the bottom.
    heights.push_back(h);
    return heights;
}

juce::Path DoubleFilterView::pathThrough(const std::vector<float>& heights) const
{
    juce::Path path;
    path.startNewSubPath(0.0f, static_cast<float>(getHeight()));
    for (size_t i = 0; i < heights.size(); ++i)
        path.lineTo(static_cast<float>(i), heights[i]);
    path.closeSubPath();
    return path;
}

const juce::Path& DoubleFilterView::getResponsePath()
{
    // Empty means settingsChanged() cleared it; it is rebuilt on demand from the set parameter
    // values.
    if (responsePath.isEmpty())
        responsePath = pathThrough(responseHeights({currentSettings(0), currentSettings(1)}));
    return responsePath;
}

const juce::Path& DoubleFilterView::getModulatedPath()
{
    if (modulatedPath.isEmpty())
    {
        // The heights are kept as well, so the next modulationChanged() compares against them.
        modulatedHeights = responseHeights({modulatedSettings(0), modulatedSettings(1)});
        modulatedPath = pathThrough(modulatedHeights);
        modulatedOutline.clear();
    }
    return modulatedPath;
}

void DoubleFilterView::updateHandlesAndReadouts()
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    for (int index = 0; index < 2; ++index)
    {
        const auto k = static_cast<size_t>(index);
        const Settings s = currentSettings(index);
        // Handles use clamped values so they stay in view; the readout prints the unclamped
        // values, e.g. "1000 Hz" and "0.0 dB" when both parameters are missing.
        const float f = std::clamp(s.frequency, minFrequency, maxFrequency);
        const float v = std::clamp(secondValue(index, s), -dbRange, dbRange);
        handlePositions[k] = {xOfFrequency(f, w), yOfDecibels(v, h)};
        char text[48];
        std::snprintf(text, sizeof(text), "%.0f Hz\n%.1f dB", static_cast<double>(s.frequency),
                      static_cast<double>(secondValue(index, s)));
        labels[k].setText(text, juce::dontSendNotification);
        // Readouts of inactive filters turn grey.
        labels[k].setColour(juce::Label::textColourId,
                            active[k] ? juce::Colours::white : juce::Colours::grey);
    }
}

void DoubleFilterView::setMainColor(juce::Colour colour)
{
    // Handle 0 is a little brighter and handle 1 a little darker than the main colour; the cached
    // layers use the main colour, so they are redrawn.
    handleColours = {colour.brighter(0.2f), colour.darker(0.2f)};
    outside.invalidate();
    inside.invalidate();
    UIView::setMainColor(colour);
}

void DoubleFilterView::setIsGrey(bool grey)
{
    // isGrey fades the fill and turns off the modulated curve, so both cached layers must be
    // redrawn.
    outside.invalidate();
    inside.invalidate();
    UIView::setIsGrey(grey);
}

void DoubleFilterView::resized()
{
    // Sizes follow the value font's height v: with v = 20, each readout is 50 px wide and 32 px
    // tall, inset by twice the horizontal margin.
    const float v = CommonLookAndFeel::of(*this).getValueFont().getHeight();
    const float margin = 2.0f * CommonLookAndFeel::of(*this).getHorizontalMargin();
    const float top = CommonLookAndFeel::of(*this).getVerticalMargin();
    const juce::Font font = CommonLookAndFeel::of(*this).getValueFont().withHeight(0.8f * v);
    // Two text lines of 0.8 v each.
    const int labelHeight = static_cast<int>(std::ceil(1.6f * v));
    labels[1].setBounds(static_cast<int>(margin), static_cast<int>(top), static_cast<int>(2.5f * v),
                        labelHeight);
    labels[0].setBounds(static_cast<int>(static_cast<float>(getWidth()) - 2.5f * v - margin),
                        static_cast<int>(top), static_cast<int>(2.5f * v), labelHeight);
    for (auto& label : labels)
        label.setFont(font);
    // A new size changes the column count, the handle positions and the cached images, so
    // everything is rebuilt.
    settingsChanged();
}

void DoubleFilterView::paint(juce::Graphics& g)
{
    // Below the modulated curve's stroke, the picture is one of two images: outside the modulated area
    // the window's background with the set response drawn over it, inside it the same with the
    // modulated fill between the two. Only that stroke and the handles are drawn at every paint.
    outside.draw(g, getWidth(), getHeight(), [this](juce::Graphics& layer) { paintBelow(layer, false); });
    if (drawsModulation())
    {
        {
            const juce::Graphics::ScopedSaveState saved(g);
            g.reduceClipRegion(getModulatedPath());
            inside.draw(g, getWidth(), getHeight(),
                        [this](juce::Graphics& layer) { paintBelow(layer, true); });
        }
        // The stroke is flattened at the device's pixel scale, so it is rebuilt when that scale
        // changes as well as after the curve moved.
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (modulatedOutline.isEmpty() || scale != outlineScale)
        {
            // What strokePath would draw, kept until the modulated curve moves.
            juce::PathStrokeType(CommonLookAndFeel::of(*this).getLineWidth())
                .createStrokedPath(modulatedOutline, getModulatedPath(), {}, scale);
            outlineScale = scale;
        }
        g.setColour(juce::Colours::white.withAlpha(0.5f));
        // The prepared outline is filled in white at half opacity, in place of strokePath.
        g.fillPath(modulatedOutline);
    }
    paintHandles(g);
}

void DoubleFilterView::paintBelow(juce::Graphics& g, bool withModulation)
{
    const float h = static_cast<float>(getHeight());
    // Greyed, or both filters off, dims the gradient: alpha runs from 0.4 to 0.1 instead of from 1
    // to 0.4.
    const bool faded = isGrey || (!active[0] && !active[1]);
    paintBehind(*this, g);
    // The darker wash appears only inside the modulated area, because paint() draws this image
    // clipped to it.
    if (withModulation)
    {
        g.setColour(mainColour.darker(1.0f).withAlpha(0.4f));
        g.fillAll();
    }
    // The gradient runs from mid-height down to the bottom edge.
    g.setGradientFill(juce::ColourGradient(mainColour.withAlpha(faded ? 0.4f : 1.0f), 0.0f, 0.5f * h,
                                           mainColour.withAlpha(faded ? 0.1f : 0.4f), 0.0f, h, false));
    g.fillPath(getResponsePath());
    // White like the modulated stroke: below it, these look the same as over it.
    g.setColour(juce::Colours::white);
    g.strokePath(getResponsePath(), juce::PathStrokeType(CommonLookAndFeel::of(*this).getLineWidth()));
    // The frame is baked into both images.
    g.drawRect(getLocalBounds().toFloat(), CommonLookAndFeel::of(*this).getRectLineWidth());
}

void DoubleFilterView::paintHandles(juce::Graphics& g)
{
    // The handle diameter is 0.45 of the value font height, 15 % larger for the handle nearest the
    // mouse while hovering.
    const float diameter = 0.45f * CommonLookAndFeel::of(*this).getValueFont().getHeight();
    const float line = CommonLookAndFeel::of(*this).getLineWidth();
    juce::Path outlines, discs;
    for (int index : {0, 1})
    {
        const auto k = static_cast<size_t>(index);
        const float d = diameter * (hovered && hoveredHandle == index ? 1.15f : 1.0f);
        const auto circle = juce::Rectangle<float>(d, d).withCentre(handlePositions[k]);
        // Inactive handles are not drawn, and a handle outside the clip (widened by the stroke) is
        // skipped, so partial repaints leave it alone.
        if (!active[k] || !g.clipRegionIntersects(circle.expanded(line).getSmallestIntegerContainer()))
            continue;
        g.setColour(handleColours[k]);
        g.fillEllipse(circle);
        outlines.addEllipse(circle);
        // discs covers each drawn handle plus half its outline: the area where the frame is drawn
        // again on top.
        discs.addEllipse(circle.expanded(0.5f * line));
    }
    if (outlines.isEmpty())
        return;
    g.setColour(juce::Colours::white);
    g.strokePath(outlines, juce::PathStrokeType(line));
    // The frame lies over a handle that reaches it.
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(discs);
    g.drawRect(getLocalBounds().toFloat(), CommonLookAndFeel::of(*this).getRectLineWidth());
}

int DoubleFilterView::nearestHandle(juce::Point<float> p) const
{
    // With exactly one filter active, that filter is chosen; otherwise the closer handle is, and a
    // tie goes to 0.
    if (active[0] != active[1])
        return active[0] ? 0 : 1;
    return p.getDistanceSquaredFrom(handlePositions[0]) <= p.getDistanceSquaredFrom(handlePositions[1]) ? 0
                                                                                                        : 1;
}

void DoubleFilterView::mouseDown(const juce::MouseEvent& event)
{
    // Right clicks are left to the popup menu, events from child components are ignored, and
    // nothing can be dragged while both filters are off.
    if (event.mods.isPopupMenu() || event.eventComponent != this || (!active[0] && !active[1]))
        return;
    dragging = true;
    draggedHandle = nearestHandle(event.position);
    // A new undo transaction makes the whole drag one undo step.
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    // The second parameter is fixed at the press, so a type change during the drag does not change
    // which parameter moves or which gesture mouseUp ends.
    draggedSecond = secondParameter(draggedHandle);
    beginGesture(frequencyParameters[static_cast<size_t>(draggedHandle)]);
    beginGesture(draggedSecond);
    // Applies the press position at once, so the handle jumps to the pointer.
    mouseDrag(event);
}

void DoubleFilterView::mouseDrag(const juce::MouseEvent& event)
{
    if (!dragging)
        return;
    // a and b are the pointer's place as fractions of the width and of the height measured from
    // the bottom, clamped to 0..1.
    const float a = std::clamp(event.position.x / static_cast<float>(getWidth()), 0.0f, 1.0f);
    const float b = std::clamp(1.0f - event.position.y / static_cast<float>(getHeight()), 0.0f, 1.0f);
    const auto k = static_cast<size_t>(draggedHandle);
    if (Parameter* p = groups[k].frequency)
    {
        // Horizontal motion is linear in note numbers over the parameter's own minimum to maximum,
        // not over the view's drawn range.
        const float low = Pitch::frequencyToNote(p->minimum);
        const float high = Pitch::frequencyToNote(p->maximum);
        setUserValue(frequencyParameters[k], Pitch::noteToFrequency(low + a * (high - low)));
    }
    if (draggedSecond != nullptr)
    {
        const auto range = draggedSecond->getNormalisableRange();
        // Vertical motion is linear over the second parameter's range: for -24..24, b = 0.75 sets
        // -24 + 0.75 * 48 = 12 dB.
        setUserValue(draggedSecond, range.start + b * (range.end - range.start));
    }
    // Redraws at once instead of waiting for update(); parameterChanged also flags a full redraw
    // for the next update().
    settingsChanged();
}

void DoubleFilterView::mouseUp(const juce::MouseEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    // Ends the same gestures that mouseDown began, including the one for draggedSecond.
    endGesture(frequencyParameters[static_cast<size_t>(draggedHandle)]);
    endGesture(draggedSecond);
}

void DoubleFilterView::mouseEnter(const juce::MouseEvent& event)
{
    hovered = true;
    // The hovered handle is drawn larger, so entering and leaving both repaint.
    hoveredHandle = nearestHandle(event.position);
    repaint();
}

void DoubleFilterView::mouseMove(const juce::MouseEvent& event)
{
    const int nearest = nearestHandle(event.position);
    // Repaints only when the nearest handle changes, not on every move.
    if (nearest == hoveredHandle)
        return;
    hoveredHandle = nearest;
    repaint();
}

void DoubleFilterView::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

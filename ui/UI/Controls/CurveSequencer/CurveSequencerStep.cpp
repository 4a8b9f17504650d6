/*
 * Shows one sequencer step and keeps it in line with its value and curve parameters. attach
 * registers the step as listener and feeds the current values through parameterChanged. That
 * callback only stores the normalised level, the rounded curve and a flag into atomics; update,
 * called on the message thread, moves them into value and curve, refreshes the footer, repaints
 * and tells the delegate. Gestures run the other way: setValue and setCurve change the shown field
 * at once and write the parameter. paint fills and strokes the path from createLevelPath, then
 * adds the randomness bar and playhead unless greyed.
 */
#include "CurveSequencerStep.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"

#include <cmath>
#include <cstring>

CurveSequencerStep::CurveSequencerStep(int stepIndex, Parameter* valueP, Parameter* curveP)
    : index(stepIndex), valueParameter(valueP), curveParameter(curveP)
{
    // The grid above handles all pointer input; the step takes no clicks.
    setInterceptsMouseClicks(false, false);
    // The curve footer appears only for steps with a curve parameter.
    if (curveParameter != nullptr)
        addAndMakeVisible(footer);
}

CurveSequencerStep::~CurveSequencerStep()
{
    // A step that was never attached has no listeners to remove.
    if (tree == nullptr)
        return;
    tree->removeParameterListener(valueParameter->name, this);
    if (curveParameter != nullptr)
        tree->removeParameterListener(curveParameter->name, this);
}

void CurveSequencerStep::attach(juce::AudioProcessorValueTreeState& t)
{
    tree = &t;
    valueTreeParameter = t.getParameter(valueParameter->name);
    t.addParameterListener(valueParameter->name, this);
    if (valueTreeParameter != nullptr)
        parameterChanged(valueParameter->name,
                         valueTreeParameter->convertFrom0to1(valueTreeParameter->getValue()));
    if (curveParameter != nullptr)
    {
        curveTreeParameter = t.getParameter(curveParameter->name);
        t.addParameterListener(curveParameter->name, this);
        if (curveTreeParameter != nullptr)
            parameterChanged(curveParameter->name,
                             curveTreeParameter->convertFrom0to1(curveTreeParameter->getValue()));
    }
}

void CurveSequencerStep::parameterChanged(const juce::String& id, float newValue)
{
    // Runs on the thread that changed the parameter (the audio thread for host automation): compares the
    // identifier in place, allocating nothing.
    if (std::strcmp(id.toRawUTF8(), valueParameter->name.c_str()) == 0)
        pendingValue.store((newValue - valueParameter->minimum) /
                               (valueParameter->maximum - valueParameter->minimum),
                           std::memory_order_relaxed);
    else
        pendingCurve.store(static_cast<int>(std::lround(newValue)), std::memory_order_relaxed);
    // The release store pairs with the acquire in update, so the pending values stored above are
    // seen there once the flag is.
    needsRepaint.store(true, std::memory_order_release);
}

void CurveSequencerStep::update()
{
    // exchange clears the flag; false means nothing arrived since the last call.
    if (!needsRepaint.exchange(false, std::memory_order_acquire))
        return;
    value = pendingValue.load(std::memory_order_relaxed);
    curve = pendingCurve.load(std::memory_order_relaxed);
    footer.setCurve(curve);
    repaint();
    // The delegate hears of every applied change, including one where only the curve moved.
    if (delegate != nullptr)
        delegate->onValueSet(index, value);
}

void CurveSequencerStep::write(juce::RangedAudioParameter* p, float userValue)
{
    if (p == nullptr)
        return;
    // One write wrapped in a begin and end gesture, so the host sees a single discrete change.
    p->beginChangeGesture();
    p->setValueNotifyingHost(p->convertTo0to1(userValue));
    p->endChangeGesture();
}

void CurveSequencerStep::setValue(float v)
{
    value = v;
    // The level maps back to the parameter's range, e.g. 0.25 over 0..100 writes 25.
    write(valueTreeParameter,
          valueParameter->minimum + v * (valueParameter->maximum - valueParameter->minimum));
}

void CurveSequencerStep::setCurve(int c)
{
    // The curve shows at once; the parameter's echo later arrives through parameterChanged and
    // update with the same value.
    curve = c;
    write(curveTreeParameter, static_cast<float>(c));
}

void CurveSequencerStep::setNextValue(float v)
{
    // An unchanged value causes no repaint.
    if (v == nextValue)
        return;
    nextValue = v;
    repaint();
}

void CurveSequencerStep::setRandomRange(float range)
{
    if (range == randomRange)
        return;
    randomRange = range;
    repaint();
}

void CurveSequencerStep::setReferenceValue(float reference)
{
    referenceValue = reference;
    repaint();
}

void CurveSequencerStep::setColour(juce::Colour c)
{
    colour = c;
    footer.setColour(c);
    repaint();
}

void CurveSequencerStep::setIsGrey(bool grey)
{
    greyed = grey;
    footer.setIsGrey(grey);
    repaint();
}

void CurveSequencerStep::setPlayhead(float phase, float level)
{
    if (phase == playheadPhase && level == playheadValue)
        return;
    // The old strip is captured before the fields change, so the area the playhead leaves is
    // redrawn.
    const auto before = playheadBounds();
    playheadPhase = phase;
    playheadValue = level;
    // Only the line and its dot move: the strips they leave and enter are drawn again.
    for (const auto& strip : {before, playheadBounds()})
        if (!strip.isEmpty())
            repaint(strip.getSmallestIntegerContainer().expanded(1));
}

juce::Rectangle<float> CurveSequencerStep::playheadBounds() const
{
    if (playheadPhase < 0.0f)
        return {};
    // The strip is as wide as the dot, eight line widths, centred on the playhead's x.
    const float dot = 8.0f * CommonLookAndFeel::of(*this).getLineWidth();
    return {static_cast<float>(getWidth()) * playheadPhase - 0.5f * dot, 0.0f, dot,
            static_cast<float>(getHeight())};
}

void CurveSequencerStep::setValueAreaFraction(float fraction)
{
    valueAreaFraction = fraction;
    resized();
}

void CurveSequencerStep::resized()
{
    const auto h = static_cast<float>(getHeight());
    // The footer fills the space below the value area, e.g. height 200 and fraction 0.8 put it at
    // y = 160, 40 tall.
    footer.setBounds(0, static_cast<int>(h * valueAreaFraction), getWidth(),
                     static_cast<int>(h * (1.0f - valueAreaFraction)));
}

juce::Path CurveSequencerStep::createLevelPath() const
{
    // Curve 0 stays flat at value, 1 and 4 run to the next step's level, 2 rises to the top, and 3
    // falls from the top to value; other values stay flat.
    float start = value, end = value;
    if (curve == 1 || curve == 4)
        end = nextValue;
    else if (curve == 2)
        end = 1.0f;
    else if (curve == 3)
        start = 1.0f;
    const float w = static_cast<float>(getWidth());
    const float h = getValueAreaHeight();
    juce::Path path;
    path.startNewSubPath(0.0f, h * (1.0f - start));
    if (curve == 4)
        for (int k = 1; k <= 20; ++k)
        {
            const float p = static_cast<float>(k) / 20.0f;
            // Cosine easing over 20 segments: flat at both ends and halfway at p = 0.5.
            const float level =
                start + (end - start) * 0.5f * (1.0f - std::cos(juce::MathConstants<float>::pi * p));
            path.lineTo(w * p, h * (1.0f - level));
        }
    else
        path.lineTo(w, h * (1.0f - end));
    return path;
}

void CurveSequencerStep::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = getValueAreaHeight();
    const float line = CommonLookAndFeel::of(*this).getLineWidth();
    const juce::Path level = createLevelPath();

    juce::Path area(level);
    // The area is closed along the reference level, so the fill spans between the level line and
    // that height rather than the bottom.
    const float reference = h * (1.0f - referenceValue);
    area.lineTo(w, reference);
    area.lineTo(0.0f, reference);
    area.closeSubPath();
    // The gradient runs from mid-height of the value area to its bottom, fading from alpha 0.5 to
    // 0.1.
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(greyed ? 0.1f : 0.5f), 0.0f, 0.5f * h,
                                           colour.withAlpha(greyed ? 0.02f : 0.1f), 0.0f, h, false));
    g.fillPath(area);

    g.setColour(colour.withAlpha(greyed ? 0.2f : 1.0f));
    g.strokePath(level, juce::PathStrokeType(1.5f * line, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded));

    // Greyed steps show neither randomness nor playhead.
    if (greyed)
        return;
    if (randomRange > 0.0f)
    {
        const float y = h * (1.0f - value);
        g.setColour(colour.brighter(0.3f).withAlpha(0.7f));
        juce::Path bar;
        // The bar is centred on the level and spans randomRange of the value-area height.
        bar.startNewSubPath(0.5f * w, y - 0.5f * h * randomRange);
        bar.lineTo(0.5f * w, y + 0.5f * h * randomRange);
        g.strokePath(bar, juce::PathStrokeType(8.0f * line, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
    }
    if (playheadPhase >= 0.0f)
    {
        const float x = w * playheadPhase;
        const float dot = 8.0f * line;
        g.setColour(Quarne::white);
        g.fillRect(x - 0.5f * line, 0.0f, line, static_cast<float>(getHeight()));
        // The dot sits on the playhead line at the playhead's level.
        g.fillEllipse(x - 0.5f * dot, h * (1.0f - playheadValue) - 0.5f * dot, dot, dot);
    }
}

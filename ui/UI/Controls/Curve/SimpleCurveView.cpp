/*
 * Paints the shape curve at the parameter's value, plus a fainter curve at the modulated value.
 * Any thread may set the atomic repaint flag, but it is only cleared by update on the message
 * thread. A drag along the diagonal is one undo transaction between begin and end gesture calls,
 * and a double click sets the default the same way.
 */
#include "SimpleCurveView.h"

#include "LookAndFeel/CommonLookAndFeel.h"

#include <cmath>

juce::Path SimpleCurveView::createCurve(float v, float width, float height)
{
    juce::Path path;
    path.startNewSubPath(0.0f, height);
    for (int i = 0; i < 100; ++i)
    {
        const float f = static_cast<float>(i) / 100.0f;
        // s = f(1 - v) / (1 + v - 2v|f|), so v = 0 gives the straight diagonal. For v = 0.5 and f
        // = 0.5: 0.25 / (1.5 - 0.5) = 0.25, below the diagonal; v = -0.5 gives 0.75, above it.
        const float s = (f - f * v) / (1.0f + v - 2.0f * v * std::abs(f));
        // The y value is flipped because screen y grows downward.
        path.lineTo(f * width, (1.0f - s) * height);
    }
    // The loop stops at f = 0.99, so this closes the path at the upper right corner.
    path.lineTo(width, 0.0f);
    return path;
}

void SimpleCurveView::attach(juce::AudioProcessorValueTreeState& t, juce::RangedAudioParameter* shown,
                             const std::atomic<float>* feedback)
{
    tree = &t;
    parameter = shown;
    modulationFeedback = feedback;
    if (parameter != nullptr)
    {
        // The default is kept in user units because setParameterValue takes user units.
        defaultValue = parameter->convertFrom0to1(parameter->getDefaultValue());
        // The modulated value starts equal to the value, so no second curve is drawn until the
        // feedback differs.
        modulatedValue = getValue();
    }
    needsRepaint.store(true, std::memory_order_relaxed);
}

float SimpleCurveView::getValue() const
{
    return parameter != nullptr ? parameter->convertFrom0to1(parameter->getValue()) : 0.0f;
}

void SimpleCurveView::update()
{
    if (modulationFeedback != nullptr && parameter != nullptr)
    {
        const float f = modulationFeedback->load(std::memory_order_relaxed);
        // lastModulationFeedback starts at -1, outside the normalised 0..1 range, so the first
        // read always counts as a change.
        if (f != lastModulationFeedback)
        {
            lastModulationFeedback = f;
            modulatedValue = parameter->convertFrom0to1(f);
            needsRepaint.store(true, std::memory_order_relaxed);
        }
    }
    // exchange clears the flag, so several setValue calls between updates cause a single repaint.
    if (needsRepaint.exchange(false, std::memory_order_relaxed))
        repaint();
}

void SimpleCurveView::paintCurve(juce::Graphics& g, float v, float alpha, bool isMain)
{
    const float line = CommonLookAndFeel::of(*this).getLineWidth() * (isMain && hovered ? 2.2f : 1.8f);
    g.setColour(mainColour.withAlpha(isGrey ? 0.1f : alpha));
    g.strokePath(createCurve(v, static_cast<float>(getWidth()), static_cast<float>(getHeight())),
                 juce::PathStrokeType(line, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SimpleCurveView::paint(juce::Graphics& g)
{
    const float value = getValue();
    paintCurve(g, value, 0.5f, true);
    // Float round trips through the normalised feedback leave tiny differences: those are no modulation.
    if (modulationFeedback != nullptr && std::abs(modulatedValue - value) > 1e-4f)
        paintCurve(g, modulatedValue, 0.2f, false);
    g.setColour(juce::Colours::white.withAlpha(isGrey ? 0.4f : 1.0f));
    g.drawRect(getLocalBounds().toFloat(), CommonLookAndFeel::of(*this).getRectLineWidth());
}

void SimpleCurveView::setParameterValue(float userValue)
{
    // Clamps in user units before normalising. Callers check that parameter is non-null first.
    const auto range = parameter->getNormalisableRange();
    parameter->setValueNotifyingHost(
        parameter->convertTo0to1(juce::jlimit(range.start, range.end, userValue)));
}

void SimpleCurveView::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() || parameter == nullptr)
        return;
    // Starts a new transaction so the whole drag becomes one undo step.
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    pressPosition = event.position;
    pressValue = getValue();
    dragging = true;
    parameter->beginChangeGesture();
}

void SimpleCurveView::mouseDrag(const juce::MouseEvent& event)
{
    if (!dragging)
        return;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // Moving right and moving down both count as positive. The 0.7071 factor projects the move
    // onto the diagonal, and the result is scaled by half the diagonal. For a 200x200 view, a 100
    // px move right adds 70.71 / 141.4 = 0.5 to the value.
    const float moved = (event.position.x + event.position.y) - (pressPosition.x + pressPosition.y);
    setParameterValue(pressValue + 0.7071f * moved / (0.5f * std::sqrt(w * w + h * h)));
}

void SimpleCurveView::mouseUp(const juce::MouseEvent&)
{
    // dragging stays false after a popup click or a press with no parameter, so no unmatched
    // endChangeGesture is sent.
    if (!dragging)
        return;
    dragging = false;
    parameter->endChangeGesture();
}

void SimpleCurveView::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() || parameter == nullptr)
        return;
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    // The reset is a gesture of its own so the host sees a complete change.
    parameter->beginChangeGesture();
    setParameterValue(defaultValue);
    parameter->endChangeGesture();
}

void SimpleCurveView::mouseEnter(const juce::MouseEvent&)
{
    hovered = true;
    needsRepaint.store(true, std::memory_order_relaxed);
}

void SimpleCurveView::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    needsRepaint.store(true, std::memory_order_relaxed);
}

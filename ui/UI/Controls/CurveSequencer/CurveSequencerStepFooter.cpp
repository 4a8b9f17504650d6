/*
 * Draws a step's curve mode as an icon in a square centred in the footer. createIcon depends only
 * on its arguments, so the same icon can be drawn from outside the footer. The setters store their
 * value and repaint; paint picks size and colour and strokes the path.
 */
#include "CurveSequencerStepFooter.h"

#include "LookAndFeel/CommonLookAndFeel.h"

#include <cmath>

juce::Path CurveSequencerStepFooter::createIcon(int curve, juce::Rectangle<float> area)
{
    const float l = area.getX(), r = area.getRight(), t = area.getY(), b = area.getBottom();
    const float dot = 0.12f * area.getHeight();
    juce::Path icon;
    switch (curve)
    {
    // Mode 0 is a step: along the top, then down the right side.
    case 0:
        icon.startNewSubPath(l, t);
        icon.lineTo(r, t);
        icon.lineTo(r, b);
        break;
    case 2:
        icon.startNewSubPath(l, b);
        icon.lineTo(r, t);
        break;
    case 3:
        icon.startNewSubPath(l, t);
        icon.lineTo(r, b);
        break;
    // Modes 1 and 4, and any unlisted value, draw a ramp from bottom left to top right with a dot
    // at each end.
    default:
        icon.startNewSubPath(l, b);
        for (int k = 1; k <= 10; ++k)
        {
            const float p = static_cast<float>(k) / 10.0f;
            const float eased = curve == 4 ? 0.5f * (1.0f - std::cos(juce::MathConstants<float>::pi * p)) : p;
            // y moves from bottom to top as eased goes from 0 to 1; mode 4 eases by cosine, the
            // rest stay linear.
            icon.lineTo(l + p * (r - l), b + eased * (t - b));
        }
        icon.addEllipse(l - dot, b - dot, 2.0f * dot, 2.0f * dot);
        icon.addEllipse(r - dot, t - dot, 2.0f * dot, 2.0f * dot);
        break;
    }
    return icon;
}

void CurveSequencerStepFooter::setCurve(int newCurve)
{
    if (newCurve == curve)
        return;
    curve = newCurve;
    repaint();
}

void CurveSequencerStepFooter::setColour(juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void CurveSequencerStepFooter::setIsGrey(bool grey)
{
    greyed = grey;
    repaint();
}

void CurveSequencerStepFooter::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // The side is the smaller of half the height and 60% of the width, e.g. a 40 × 30 footer gives
    // min(20, 18) = 18.
    const float side = std::min(0.5f * bounds.getHeight(), 0.6f * bounds.getWidth());
    const auto area = juce::Rectangle<float>(side, side).withCentre(bounds.getCentre());
    g.setColour(colour.withAlpha(greyed ? 0.4f : 1.0f));
    g.strokePath(createIcon(curve, area),
                 juce::PathStrokeType(CommonLookAndFeel::of(*this).getLineWidth(),
                                      juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

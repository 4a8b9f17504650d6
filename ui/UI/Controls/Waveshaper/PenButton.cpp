/*
 * Paints the pen button: a translucent background-coloured rounded square centred in the bounds,
 * with an accent frame and a pencil inside. The frame and pencil colour follows the hover and
 * press states.
 */
#include "PenButton.h"

#include "LookAndFeel/Quarne.h"

PenButton::PenButton() : juce::Button("Draw")
{
    setTooltip("Draw a table");
}

void PenButton::setMainColour(juce::Colour colour)
{
    mainColour = colour;
    repaint();
}

void PenButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat().reduced(1.0f);
    // The box is square and uses the shorter side; 40 by 30 bounds, less 1 pixel each side, give a
    // 28-pixel box.
    const float side = std::min(bounds.getWidth(), bounds.getHeight());
    const auto box = bounds.withSizeKeepingCentre(side, side);
    g.setColour(Quarne::background.withAlpha(0.8f));
    g.fillRoundedRectangle(box, 0.15f * side);
    // Pressed shows white, hover shows a brighter accent, and otherwise the plain accent is used.
    g.setColour(down ? Quarne::white : highlighted ? mainColour.brighter(0.4f) : mainColour);
    g.drawRoundedRectangle(box, 0.15f * side, std::max(1.0f, 0.05f * side));
    // A pencil from the bottom left to the top right: its body, then its tip.
    const auto a = box.reduced(0.22f * side);
    juce::Path body;
    const float w = 0.16f * side;
    body.startNewSubPath(a.getX() + w, a.getBottom());
    body.lineTo(a.getRight(), a.getY() + w);
    body.lineTo(a.getRight() - w, a.getY());
    body.lineTo(a.getX(), a.getBottom() - w);
    body.closeSubPath();
    g.fillPath(body);
    g.setColour(Quarne::background);
    // A background-coloured dot over the bottom-left end of the body marks the pencil's point.
    g.fillEllipse(a.getX() - 0.02f * side, a.getBottom() - 0.12f * side, 0.14f * side, 0.14f * side);
}

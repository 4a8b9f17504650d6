/*
 * Draws toggle buttons in one of three forms: a power symbol, a box with text, or a waveform icon.
 * Text buttons are drawn as rounded bars. Line widths and fonts come from the CommonLookAndFeel
 * metrics of the button being drawn. Setters replace the on and off texts and the four colours,
 * and the isGrey flag dims every form to 40% alpha.
 */
#include "ButtonLookAndFeel.h"

#include "CommonLookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace
{
// A square of the given side centred on the area, whatever the area's shape.
juce::Rectangle<float> centredSquare(juce::Rectangle<float> area, float side)
{
    return juce::Rectangle<float>(side, side).withCentre(area.getCentre());
}

// The text box of a button: one font height (at least a tenth of the height), centred vertically.
juce::Rectangle<int> textBox(juce::Rectangle<float> bounds, float fontHeight)
{
    // For a 200-high button with a 12-high font, v = max(12, 20) = 20, so the box starts 10 above
    // the centre line.
    const float v = std::max(fontHeight, 0.1f * bounds.getHeight());
    return juce::Rectangle<float>(bounds.getX(), bounds.getCentreY() - 0.5f * v, bounds.getWidth(), v)
        .toNearestInt();
}
} // namespace

void ButtonLookAndFeel::setTexts(juce::String on, juce::String off)
{
    onText = std::move(on);
    offText = std::move(off);
}

void ButtonLookAndFeel::setCustomColours(juce::Colour textOn, juce::Colour textOff, juce::Colour fillOn,
                                         juce::Colour fillOff)
{
    // Once set, the custom colours take the place of colour for both fill and text; indices 0 to 3
    // hold text on, text off, fill on and fill off.
    useCustomColours = true;
    customColours[0] = textOn;
    customColours[1] = textOff;
    customColours[2] = fillOn;
    customColours[3] = fillOff;
}

void ButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    juce::Colour fillColour = useCustomColours ? customColours[on ? 2 : 3] : colour;
    if (isGrey)
        fillColour = fillColour.withAlpha(0.4f);

    const auto bounds = button.getLocalBounds().toFloat();
    const float shortSide = std::min(bounds.getWidth(), bounds.getHeight());
    // The state style draws only the symbol, in a 0.6-side square, at full colour when on and at
    // 40% alpha when off; no box and no text.
    if (stateButtonStyle)
    {
        drawPowerSymbol(g, centredSquare(bounds, 0.6f * shortSide),
                        on ? fillColour : fillColour.withMultipliedAlpha(0.4f),
                        CommonLookAndFeel::of(button));
        return;
    }

    // A square box uses the shorter side, so an 80 by 30 button gets a centred 30 by 30 box.
    const auto box = square ? centredSquare(bounds, shortSide) : bounds;
    juce::Colour textColour;
    if (on)
    {
        g.setColour(fillColour);
        g.fillRect(box);
        textColour = useCustomColours ? customColours[0] : juce::Colours::black;
    }
    else
    {
        // When off, the box may get a vertical gradient from a darker shade at the top to the fill
        // colour at the bottom, both at 20% alpha; the frame is optional, and the text takes the
        // fill colour.
        if (gradientWhenOff)
        {
            g.setGradientFill(juce::ColourGradient(fillColour.darker(1.5f).withAlpha(0.2f), 0.0f, box.getY(),
                                                   fillColour.withAlpha(0.2f), 0.0f, box.getBottom(), false));
            g.fillRect(box);
        }
        if (drawFrame)
        {
            g.setColour(fillColour);
            g.drawRect(box, CommonLookAndFeel::of(button).getRectLineWidth());
        }
        textColour = useCustomColours ? customColours[1] : fillColour;
    }

    // In icon mode, the button text names a waveform, which is stroked in white; no text is drawn.
    if (iconMode)
    {
        g.setColour(isGrey ? juce::Colours::white.withAlpha(0.4f) : juce::Colours::white);
        g.strokePath(waveformPath(button.getButtonText(), box),
                     juce::PathStrokeType(CommonLookAndFeel::of(button).getLineWidth()));
        return;
    }
    drawToggleText(g, button, textColour);
}

void ButtonLookAndFeel::drawToggleText(juce::Graphics& g, juce::ToggleButton& button,
                                       juce::Colour textColour) const
{
    juce::String text = button.getButtonText();
    // A button with no text of its own shows onText or offText, depending on its state.
    if (text.isEmpty())
        text = button.getToggleState() ? onText : offText;
    // A limit of zero or less keeps the whole text; a limit of 3 turns "Sine" into "Sin".
    if (maxCharacters > 0)
        text = text.substring(0, maxCharacters);
    // Never taller than the button, so that a small switch keeps its text inside its frame.
    const juce::Font valueFont = CommonLookAndFeel::of(button).getValueFont();
    const juce::Font font =
        valueFont.withHeight(std::min(valueFont.getHeight(), static_cast<float>(button.getHeight())));
    g.setColour(textColour);
    g.setFont(font);
    g.drawFittedText(text, textBox(button.getLocalBounds().toFloat(), font.getHeight()),
                     juce::Justification::centred, 2);
}

void ButtonLookAndFeel::drawPowerSymbol(juce::Graphics& g, juce::Rectangle<float> area,
                                        juce::Colour symbolColour, const CommonLookAndFeel& metrics) const
{
    // The stem runs from the centre up to the top edge, and the arc around it has half the area's
    // width as its radius.
    const float radius = 0.5f * area.getWidth();
    juce::Path symbol;
    symbol.startNewSubPath(area.getCentreX(), area.getCentreY());
    symbol.lineTo(area.getCentreX(), area.getY());
    symbol.addCentredArc(area.getCentreX(), area.getCentreY(), radius, radius, 0.0f, 0.62831855f, 5.6548667f,
                         true);
    g.setColour(symbolColour);
    g.strokePath(symbol, juce::PathStrokeType(1.5f * metrics.getLineWidth(), juce::PathStrokeType::curved,
                                              juce::PathStrokeType::rounded));
}

juce::Path ButtonLookAndFeel::waveformPath(const juce::String& name, juce::Rectangle<float> area)
{
    // Every waveform is drawn within the middle 70% of the width and the middle half of the
    // height. A name not listed below gives an empty path, so nothing is drawn.
    const float left = area.getX() + 0.15f * area.getWidth();
    const float right = area.getX() + 0.85f * area.getWidth();
    const float top = area.getY() + 0.25f * area.getHeight();
    const float bottom = area.getY() + 0.75f * area.getHeight();
    const float mid = area.getCentreY();
    const float span = right - left;
    juce::Path path;
    if (name == "sin")
    {
        path.startNewSubPath(left, mid);
        for (int i = 0; i < 200; ++i)
        {
            const float t = static_cast<float>(i) / 200.0f;
            path.lineTo(left + t * span, mid + 0.5f * (top - bottom) * std::sin(t / 0.15707963267948966f));
        }
    }
    else if (name == "tri")
    {
        path.startNewSubPath(left, mid);
        path.lineTo(left + 0.25f * span, top);
        path.lineTo(left + 0.75f * span, bottom);
        path.lineTo(right, mid);
    }
    else if (name == "saw")
    {
        // The saw rises from bottom left to top right and then drops straight down; isaw is its
        // mirror image.
        path.startNewSubPath(left, bottom);
        path.lineTo(right, top);
        path.lineTo(right, bottom);
    }
    else if (name == "isaw")
    {
        path.startNewSubPath(left, top);
        path.lineTo(right, bottom);
        path.lineTo(right, top);
    }
    else if (name == "sqr")
    {
        // The square starts and ends on the middle line, with its high half across the first half
        // of the span and its low half across the second.
        path.startNewSubPath(left, mid);
        path.lineTo(left, top);
        path.lineTo(left + 0.5f * span, top);
        path.lineTo(left + 0.5f * span, bottom);
        path.lineTo(right, bottom);
        path.lineTo(right, mid);
    }
    else if (name == "rand")
    {
        // Six steps at fixed levels, in thousandths of the height.
        constexpr int levels[6] = {400, 753, 104, 333, 912, 543};
        path.startNewSubPath(left, mid);
        for (int i = 0; i < 6; ++i)
        {
            // Levels are measured up from the bottom: with an area 100 high, top − bottom is −50,
            // so level 400 gives y = bottom − 20.
            const float y = bottom + std::trunc((top - bottom) * static_cast<float>(levels[i]) / 1000.0f);
            // Each step covers a sixth of the span, with x cut to whole pixels.
            path.lineTo(std::trunc(left + static_cast<float>(i) * span / 6.0f), y);
            path.lineTo(std::trunc(left + static_cast<float>(i + 1) * span / 6.0f), y);
        }
    }
    return path;
}

void ButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool down)
{
    // A pressed button is white and a hovered one brighter by 0.4; grey dims either to 40% alpha.
    juce::Colour fill = down ? juce::Colours::white : highlighted ? colour.brighter(0.4f) : colour;
    if (isGrey)
        fill = fill.withAlpha(0.4f);
    const auto bounds = button.getLocalBounds().toFloat();
    g.setColour(fill);
    // A corner radius of half the height rounds both ends fully.
    g.fillRoundedRectangle(bounds, 0.5f * bounds.getHeight());
}

void ButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The font comes from the metrics, and getTextButtonFont ignores the height passed to it; the
    // text is always black.
    const juce::Font font = getTextButtonFont(button, button.getHeight());
    g.setColour(juce::Colours::black);
    g.setFont(font);
    g.drawFittedText(button.getButtonText(), textBox(button.getLocalBounds().toFloat(), font.getHeight()),
                     juce::Justification::centred, 2);
}

juce::Font ButtonLookAndFeel::getTextButtonFont(juce::TextButton& button, int)
{
    return CommonLookAndFeel::of(button).getValueFont();
}

/*
 * Paints rotary knobs and linear sliders in the main colour, each with a value text. When
 * modulation is active, a darker arc or bar runs from the current value to the modulated one. The
 * knob's ring, dot and arc are cached as paths and rebuilt when they are marked stale or when the
 * bounds or position change; linear sliders are computed on every paint. getModulationBounds
 * returns the padded area of that same arc or bar, or an empty rectangle when none is drawn. All
 * metrics come from the editor holding the slider, through CommonLookAndFeel::of.
 */
#include "SliderLookAndFeel.h"

#include "CommonLookAndFeel.h"

#include <algorithm>

namespace
{
// The knob's ring is open over 36 degrees around its pointer.
constexpr float ringHalfAngle = 2.8274336f;
} // namespace

void SliderLookAndFeel::setModulatedValue(float value, bool active)
{
    // Marking the paths stale makes the next knob paint rebuild the modulation arc with the new
    // value.
    modulatedValue = value;
    modulationActive = active;
    pathsValid = false;
}

juce::String SliderLookAndFeel::textValue(juce::Slider& slider) const
{
    // A fixed text, when set, is shown instead of the slider's value.
    if (valueText.isNotEmpty())
        return valueText;
    const auto value = static_cast<float>(slider.getValue());
    if (!labels.empty())
    {
        // The value is truncated to a label index and clamped: 2.7 picks label 2, -1 picks label
        // 0, and anything past the end picks the last label.
        const auto i = std::clamp(static_cast<int>(value), 0, static_cast<int>(labels.size()) - 1);
        return juce::String(labels[static_cast<size_t>(i)]);
    }
    // Without labels the parameter formats the value; with no parameter the text is empty.
    return parameter != nullptr ? juce::String(parameter->stringFromValue(value)) : juce::String();
}

void SliderLookAndFeel::buildKnobPaths(juce::Rectangle<int> bounds, float position, float startAngle,
                                       float endAngle, const CommonLookAndFeel& metrics)
{
    const float cx = static_cast<float>(bounds.getX()) + static_cast<float>(bounds.getWidth()) * 0.5f;
    const float cy = static_cast<float>(bounds.getY()) + static_cast<float>(bounds.getHeight()) * 0.5f;
    const float margin = metrics.getVerticalMargin();
    // The halves are taken in integers, so a 41 by 60 knob gets a half side of 20.
    const auto halfSide = static_cast<float>(std::min(bounds.getHeight() / 2, bounds.getWidth() / 2));
    // Clamped so that a knob smaller than the margin gets radius 0 instead of a negative one.
    const float radius = std::max(0.0f, halfSide - margin);
    // position is the proportion from 0 to 1 along the rotary range, so the angle falls between
    // startAngle and endAngle.
    const float angle = startAngle + position * (endAngle - startAngle);

    // Drawn with the opening at the bottom, then turned so that the opening and the dot face the value.
    const auto turn = juce::AffineTransform::rotation(angle - juce::MathConstants<float>::pi, cx, cy);
    ringPath.clear();
    ringPath.addCentredArc(cx, cy, radius, radius, 0.0f, -ringHalfAngle, ringHalfAngle, true);
    ringPath.applyTransform(turn);
    const float d = 0.18f * radius;
    dotPath.clear();
    // The dot sits at the bottom inside the ring, its centre 1.5 dot widths in from the ring: at
    // radius 40 the dot is 7.2 wide and 10.8 in.
    dotPath.addEllipse(cx - 0.5f * d, cy + radius - 2.0f * d, d, d);
    dotPath.applyTransform(turn);

    // Cleared first so that, with modulation off, no earlier arc is kept.
    modulationPath.clear();
    if (modulationActive)
        modulationPath = modulationArc(bounds, position, startAngle, endAngle, metrics);
    // These are compared by drawRotarySlider to decide whether the paths must be rebuilt.
    cachedBounds = bounds;
    cachedPosition = position;
    pathsValid = true;
}

juce::Path SliderLookAndFeel::modulationArc(juce::Rectangle<int> bounds, float position, float startAngle,
                                            float endAngle, const CommonLookAndFeel& metrics) const
{
    const auto centre = bounds.toFloat().getCentre();
    const float margin = metrics.getVerticalMargin();
    const auto halfSide = static_cast<float>(std::min(bounds.getHeight() / 2, bounds.getWidth() / 2));
    // The arc lies 0.4 margin inside the edge, outside the ring, which lies a full margin inside.
    const float arcRadius = std::max(0.0f, halfSide - 0.4f * margin);
    // modulatedValue is used as a proportion, like position, so diff is a share of the range.
    const float diff = modulatedValue - position;
    const float range = endAngle - startAngle;
    juce::Path arc;
    // Angles are relative to the current value and run from the more negative to the more positive
    // end. For example, position 0.5, modulated value 0.75 and a 300-degree range give 0 to +75
    // degrees.
    arc.addCentredArc(centre.x, centre.y, arcRadius, arcRadius, 0.0f, std::min(diff, 0.0f) * range,
                      std::max(diff, 0.0f) * range, true);
    // The rotation brings the arc's zero angle, at twelve o'clock, onto the value's angle, so the
    // arc starts at the pointer.
    arc.applyTransform(
        juce::AffineTransform::rotation(startAngle + position * (endAngle - startAngle), centre.x, centre.y));
    return arc;
}

float SliderLookAndFeel::modulationArcWidth(const CommonLookAndFeel& metrics)
{
    // Eighty percent of the vertical margin; getModulationBounds pads by half of this so that the
    // whole stroke lies inside its result.
    return 0.8f * metrics.getVerticalMargin();
}

juce::Rectangle<float> SliderLookAndFeel::modulationBar(juce::Rectangle<float> bounds, float thumb,
                                                        bool horizontal) const
{
    // The bar is a tenth as thick as the slider and centred across it: a tenth of the height when
    // horizontal, a tenth of the width when vertical.
    const float h = bounds.getHeight();
    if (horizontal)
    {
        // It runs from the thumb to the modulated proportion of the width, and min and max keep
        // the rectangle valid in either direction.
        const float to = bounds.getX() + modulatedValue * bounds.getWidth();
        return juce::Rectangle<float>::leftTopRightBottom(
            std::min(thumb, to), bounds.getCentreY() - 0.05f * h, std::max(thumb, to),
            bounds.getCentreY() + 0.05f * h);
    }
    // Vertically the proportion counts up from the bottom, so 0.25 on a 100-pixel track lands 75
    // pixels below the top.
    const float to = bounds.getY() + h * (1.0f - modulatedValue);
    const float barWidth = 0.1f * bounds.getWidth();
    return juce::Rectangle<float>::leftTopRightBottom(
        bounds.getCentreX() - 0.5f * barWidth, std::min(thumb, to), bounds.getCentreX() + 0.5f * barWidth,
        std::max(thumb, to));
}

juce::Rectangle<int> SliderLookAndFeel::getModulationBounds(juce::Slider& slider) const
{
    // Grey or inactive sliders draw no modulation, so they need no area.
    if (isGrey || !modulationActive)
        return {};
    const auto area = slider.getLocalBounds();
    const auto value = slider.getValue();
    if (slider.isRotary())
    {
        const auto rotary = slider.getRotaryParameters();
        // Converted to the same 0 to 1 proportion that drawRotarySlider receives.
        const auto position = static_cast<float>(slider.valueToProportionOfLength(value));
        const CommonLookAndFeel& metrics = CommonLookAndFeel::of(slider);
        // Half the stroke width plus one pixel of slack makes the area cover the stroked arc.
        return modulationArc(area, position, rotary.startAngleRadians, rotary.endAngleRadians, metrics)
            .getBounds()
            .expanded(0.5f * modulationArcWidth(metrics) + 1.0f)
            .getSmallestIntegerContainer();
    }
    // getSliderLayout gives the track the whole component, so these local bounds match the area
    // drawLinearSlider paints in.
    const auto thumb = static_cast<float>(slider.getPositionOfValue(value));
    return modulationBar(area.toFloat(), thumb, slider.isHorizontal())
        .expanded(1.0f)
        .getSmallestIntegerContainer();
}

void SliderLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                         float position, float startAngle, float endAngle,
                                         juce::Slider& slider)
{
    const juce::Rectangle<int> bounds(x, y, width, height);
    const CommonLookAndFeel& metrics = CommonLookAndFeel::of(slider);
    // The paths are rebuilt only when marked stale or when the bounds or position differ from the
    // cached ones.
    if (!pathsValid || bounds != cachedBounds || position != cachedPosition)
        buildKnobPaths(bounds, position, startAngle, endAngle, metrics);

    const float lineWidth = metrics.getLineWidth();
    // Grey knobs never show the modulation arc.
    if (!isGrey && modulationActive)
    {
        g.setColour(colour.darker(1.0f));
        g.strokePath(modulationPath, juce::PathStrokeType(modulationArcWidth(metrics)));
    }
    g.setColour(drawingColour());
    g.strokePath(ringPath, juce::PathStrokeType(lineWidth));
    g.fillPath(dotPath);

    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const juce::Font font = metrics.getValueFont();
    // The value text is at most 40% of the knob's height.
    const float fontHeight = std::min(font.getHeight(), 0.4f * h);
    g.setColour(textColour());
    g.setFont(font.withHeight(fontHeight));
    const float cy = static_cast<float>(y) + 0.5f * h;
    // A box half the knob's width, centred on the knob and one font height tall; the text may take
    // up to two lines.
    const juce::Rectangle<float> textBox(static_cast<float>(x) + 0.25f * w, cy - 0.5f * fontHeight, 0.5f * w,
                                         fontHeight);
    g.drawFittedText(textValue(slider), textBox.toNearestInt(), juce::Justification::centred, 2);
}

void SliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float thumb,
                                         float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const juce::Rectangle<float> bounds(static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(width), static_cast<float>(height));
    const bool horizontal = slider.isHorizontal();
    juce::Rectangle<float> fill;
    if (horizontal)
    {
        // From-centre sliders fill between the centre and the thumb on either side, while all
        // others fill from the left edge.
        const float from = fromCentre ? bounds.getCentreX() : bounds.getX();
        fill = juce::Rectangle<float>::leftTopRightBottom(std::min(from, thumb), bounds.getY(),
                                                          std::max(from, thumb), bounds.getBottom());
    }
    else
        fill = juce::Rectangle<float>::leftTopRightBottom(bounds.getX(), thumb, bounds.getRight(),
                                                          bounds.getBottom());

    // The gradient runs from the middle to the bottom edge and keeps its start colour above the
    // middle; grey sliders get fainter colours.
    const float h = bounds.getHeight();
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(isGrey ? 0.4f : 1.0f), 0.0f,
                                           bounds.getY() + 0.5f * h, colour.withAlpha(isGrey ? 0.1f : 0.6f),
                                           0.0f, bounds.getBottom(), false));
    g.fillRect(fill);

    // The darker modulation bar is painted over the fill.
    if (!isGrey && modulationActive)
    {
        g.setColour(colour.darker(1.0f));
        g.fillRect(modulationBar(bounds, thumb, horizontal));
    }

    g.setColour(textColour());
    const CommonLookAndFeel& metrics = CommonLookAndFeel::of(slider);
    // The frame is drawn in the text colour at half the line width.
    g.drawRect(bounds, metrics.getRectLineWidth());

    // From-centre sliders draw a rounded mark at the thumb and no value text. The mark is twice
    // the line width wide and 70% of the height tall.
    if (fromCentre)
    {
        const float markWidth = 2.0f * metrics.getLineWidth();
        const float markHeight = 0.7f * h;
        g.fillRoundedRectangle(thumb - 0.5f * markWidth, bounds.getCentreY() - 0.5f * markHeight, markWidth,
                               markHeight, 0.5f * markWidth);
        return;
    }
    drawLinearValueText(g, bounds, thumb, horizontal, slider);
}

void SliderLookAndFeel::drawLinearValueText(juce::Graphics& g, juce::Rectangle<float> bounds, float thumb,
                                            bool horizontal, juce::Slider& slider) const
{
    const juce::Font font = CommonLookAndFeel::of(slider).getValueFont();
    // Capped at 45% of the width, which shrinks the text on narrow vertical sliders.
    const float fontHeight = std::min(font.getHeight(), 0.45f * bounds.getWidth());
    g.setFont(font.withHeight(fontHeight));
    juce::Rectangle<float> box;
    if (horizontal)
    {
        const float boxWidth = 2.0f * fontHeight;
        // The box is two font heights wide and ends at the thumb, unless it would cross the left
        // edge; then it starts at the edge. With 10-point text and the thumb 15 pixels in, the box
        // starts at the edge.
        const float left = thumb - bounds.getX() < boxWidth ? bounds.getX() : thumb - boxWidth;
        box = {left, bounds.getY(), boxWidth, bounds.getHeight()};
    }
    else
    {
        // Above the thumb, or just below it when there is no room above.
        const float above = thumb - bounds.getY() < fontHeight ? 0.0f : fontHeight;
        // With 12-point text, a thumb 5 pixels from the top puts the box from the thumb downwards,
        // and a thumb at 30 gives a box spanning 18 to 30.
        box = {bounds.getX(), thumb - above, bounds.getWidth(), fontHeight};
    }
    g.drawFittedText(textValue(slider), box.toNearestInt(), juce::Justification::centred, 2);
}

juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    // The track fills the whole component and no text box area is reserved, because the value text
    // is drawn inside the track.
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

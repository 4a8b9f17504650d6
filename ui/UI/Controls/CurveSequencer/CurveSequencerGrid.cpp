/*
 * Draws the level lines, their labels and the column separators over the step components, and
 * turns pointer gestures into writes on those steps. Labels are rebuilt with the lines in
 * setLines, so labels[i] belongs to lines[i]. Both resized and paint place a line at y = h·(1 −
 * value), where h is the value-area height. A press in the value area draws levels along the
 * pointer's path through drawLevels and levelAt. A press in the footer below copies the pressed
 * step's curve onto the steps dragged over, and a click released on the same footer cycles that
 * step's curve.
 */
#include "CurveSequencerGrid.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"

#include <algorithm>
#include <cmath>

CurveSequencerGrid::CurveSequencerGrid()
{
    // Seven default levels from 0 to 1; with snap on, levelAt returns one of these values.
    setLines({{1.0f, "1", 0.4f},
              {0.75f, "3/4", 0.4f},
              {2.0f / 3.0f, "2/3", 0.4f},
              {0.5f, "1/2", 0.4f},
              {1.0f / 3.0f, "1/3", 0.4f},
              {0.25f, "1/4", 0.4f},
              {0.0f, "0", 0.4f}});
}

void CurveSequencerGrid::setValueAreaFraction(float fraction)
{
    valueAreaFraction = fraction;
    // Labels are placed from the value-area height, so they must be laid out again when the
    // fraction changes.
    resized();
    repaint();
}

void CurveSequencerGrid::setLines(std::vector<Line> newLines)
{
    lines = std::move(newLines);
    // Clearing destroys the old labels before a new one is made for each line.
    labels.clear();
    for (const auto& line : lines)
    {
        auto label = std::make_unique<juce::Label>(juce::String(), line.label);
        label->setJustificationType(juce::Justification::centredRight);
        label->setInterceptsMouseClicks(false, false);
        label->setBorderSize({});
        // Uses the current grey state, so labels created while greyed match what setIsGrey would
        // give them.
        label->setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(greyed ? 0.2f : 0.6f));
        // A line with an empty label keeps its label hidden; addChildComponent does not make it
        // visible.
        label->setVisible(line.label.isNotEmpty());
        addChildComponent(*label);
        labels.push_back(std::move(label));
    }
    resized();
    repaint();
}

void CurveSequencerGrid::setLength(int n)
{
    if (n == length)
        return;
    length = n;
    repaint();
}

void CurveSequencerGrid::setIsGrey(bool grey)
{
    if (grey == greyed)
        return;
    greyed = grey;
    for (auto& label : labels)
        label->setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(grey ? 0.2f : 0.6f));
    repaint();
}

void CurveSequencerGrid::resized()
{
    const float h = valueAreaHeight();
    // The font scales with the full height, e.g. 200 px tall gives 12 px text.
    const float fontHeight = 0.06f * static_cast<float>(getHeight());
    const float inset = CommonLookAndFeel::of(*this).getHorizontalMargin();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Example: h = 200 and a 12 px font; value 0.75 gives y = 50, so the label's top is 50,
        // and value 0 gives y = 200, where 212 > 200 puts the top at 188.
        const float y = h * (1.0f - lines[i].value);
        // Labels sit just under their line, and just above it at the bottom of the value area.
        const float top = y + fontHeight > h ? y - fontHeight : y;
        labels[i]->setFont(Quarne::getFontLight().withHeight(fontHeight));
        // The width stops short of the margin, so right-justified text ends inset from the right
        // edge.
        labels[i]->setBounds(0, static_cast<int>(top),
                             static_cast<int>(static_cast<float>(getWidth()) - inset),
                             static_cast<int>(std::ceil(fontHeight)));
    }
}

void CurveSequencerGrid::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = valueAreaHeight();
    for (const auto& line : lines)
    {
        g.setColour(juce::Colours::white.withAlpha(greyed ? 0.1f : 0.8f * line.alpha));
        // A half-pixel-high bar centred on the line's y.
        g.fillRect(0.0f, h * (1.0f - line.value) - 0.25f, w, 0.5f);
    }
    const float separator = CommonLookAndFeel::of(*this).getRectLineWidth();
    g.setColour(juce::Colours::white.withAlpha(greyed ? 0.1f : 0.3f));
    // length − 1 separators sit between the columns, e.g. width 400 and length 16 put one every 25
    // px, spanning the footer too.
    for (int i = 1; i < length; ++i)
        g.fillRect(std::floor(w * static_cast<float>(i) / static_cast<float>(length)) - 0.5f * separator,
                   0.0f, separator, static_cast<float>(getHeight()));
    // The horizontal line between value area and footer is drawn only when a footer exists.
    if (valueAreaFraction < 1.0f)
        g.fillRect(0.0f, h - 0.5f * separator, w, separator);
}

float CurveSequencerGrid::levelAt(float y) const
{
    const float h = valueAreaHeight();
    // y = 0 gives 1 and y = h gives 0; pointers above the grid or in the footer clamp to 1 and 0.
    const float v = std::clamp((h - y) / h, 0.0f, 1.0f);
    if (!snap)
        return v;
    // With snap on and no lines, the level is 1.
    if (lines.empty())
        return 1.0f;
    const Line* nearest = &lines.front();
    // The strict comparison keeps the earlier of two equally near lines; with the defaults, 0.125
    // is as near to 0.25 as to 0 and gives 0.25.
    for (const auto& line : lines)
        if (std::abs(line.value - v) < std::abs(nearest->value - v))
            nearest = &line;
    return nearest->value;
}

int CurveSequencerGrid::stepAt(float x) const
{
    // Example: x = 130, width 400, length 16 gives floor(5.2) = 5; the clamp sends pointers beyond
    // either edge to the first or last step.
    const auto s =
        static_cast<int>(std::floor(static_cast<float>(length) * x / static_cast<float>(getWidth())));
    return std::clamp(s, 0, length - 1);
}

void CurveSequencerGrid::drawLevels(juce::Point<float> from, juce::Point<float> to)
{
    // Every step between the last pointer position and this one takes the level of the pointer's path
    // at its centre, so a fast stroke leaves no step out.
    const int first = stepAt(from.x);
    const int last = stepAt(to.x);
    const float columnWidth = static_cast<float>(getWidth()) / static_cast<float>(length);
    for (int s = std::min(first, last); s <= std::max(first, last); ++s)
    {
        float y = to.y;
        // The step under the pointer takes its y directly. Each step passed over takes the
        // stroke's height at that column's centre, e.g. from (0, 100) to (100, 0) a centre at x =
        // 25 gives y = 75.
        if (s != last && to.x != from.x)
        {
            const float centre = (static_cast<float>(s) + 0.5f) * columnWidth;
            const float t = std::clamp((centre - from.x) / (to.x - from.x), 0.0f, 1.0f);
            y = from.y + t * (to.y - from.y);
        }
        // Steps can number fewer than length, so columns without a step are skipped.
        if (static_cast<size_t>(s) < steps.size())
            steps[static_cast<size_t>(s)]->setValue(levelAt(y));
    }
}

void CurveSequencerGrid::mouseDown(const juce::MouseEvent& event)
{
    // Right-clicks and an empty grid leave pressed false, so drag and release do nothing.
    if (event.mods.isPopupMenu() || steps.empty())
        return;
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    pressed = true;
    // The footer or value-area mode is fixed at the press and held for the whole gesture.
    pressedInFooter = event.position.y > valueAreaHeight();
    pressedStep = stepAt(event.position.x);
    lastPosition = event.position;
    // With lastPosition equal to the press point, the press itself sets the level of the step
    // under it.
    mouseDrag(event);
}

void CurveSequencerGrid::mouseDrag(const juce::MouseEvent& event)
{
    if (!pressed)
        return;
    if (!pressedInFooter)
        drawLevels(lastPosition, event.position);
    else
    {
        const int s = stepAt(event.position.x);
        // Each step entered takes the pressed step's curve; returning to the pressed column writes
        // nothing.
        if (s != pressedStep && static_cast<size_t>(s) < steps.size())
            steps[static_cast<size_t>(s)]->setCurve(steps[static_cast<size_t>(pressedStep)]->getCurve());
    }
    lastPosition = event.position;
}

void CurveSequencerGrid::mouseUp(const juce::MouseEvent& event)
{
    if (!pressed)
        return;
    pressed = false;
    // Only a release in the footer of the column that was pressed counts as a click.
    if (pressedInFooter && event.position.y > valueAreaHeight() && stepAt(event.position.x) == pressedStep)
    {
        CurveSequencerStep& step = *steps[static_cast<size_t>(pressedStep)];
        // Curves cycle 0, 1, 2, 3, 4 and back to 0.
        step.setCurve((step.getCurve() + 1) % 5);
    }
    pressedInFooter = false;
}

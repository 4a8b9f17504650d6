/*
 * Builds up to 16 step columns over a drawing grid. Each active step tells its predecessor where
 * the next value lies, so adjacent curves join, and the last active step wraps round to step 0.
 * update moves the playhead from the two feedback atomics and then lets every step refresh. Length
 * changes relink the steps and lay them out again, and resolution or colour changes recolour them
 * by beat group.
 */
#include "CurveSequencerContainer.h"

#include "UI/Controls/ViewBounds.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t maxSteps = 16;
constexpr float footerValueArea = 0.88f;
} // namespace

CurveSequencerContainer::CurveSequencerContainer(Parameter* first, std::vector<Parameter*> extras,
                                                 std::string caption)
    : UIContainer(first, std::move(caption))
{
    // Putting first at the front makes extras[i] the value parameter of step i.
    extras.insert(extras.begin(), first);
    // Exactly 32 parameters means 16 values followed by 16 curves. Any other count means values
    // only, capped at 16: 5 parameters give 5 steps without curves, and 20 give 16 steps with 4
    // ignored.
    const bool withCurves = extras.size() == 2 * maxSteps;
    const size_t count = std::min(withCurves ? maxSteps : extras.size(), maxSteps);
    for (size_t i = 0; i < count; ++i)
    {
        steps.push_back(std::make_unique<CurveSequencerStep>(static_cast<int>(i), extras[i],
                                                             withCurves ? extras[i + maxSteps] : nullptr));
        steps.back()->setDelegate(this);
        steps.back()->setValueAreaFraction(withCurves ? footerValueArea : 1.0f);
        addAndMakeVisible(*steps.back());
    }
    std::vector<CurveSequencerStep*> shown;
    for (auto& s : steps)
        shown.push_back(s.get());
    grid.setSteps(shown);
    grid.setValueAreaFraction(withCurves ? footerValueArea : 1.0f);
    // All built steps start out active.
    length = static_cast<int>(steps.size());
    grid.setLength(length);
    addAndMakeVisible(grid);
    periodicUpdate = true;
    recolour();
}

void CurveSequencerContainer::attach(juce::AudioProcessorValueTreeState& t)
{
    tree = &t;
    grid.setTree(&t);
    for (auto& s : steps)
    {
        s->attach(t);
        s->update();
    }
    linkNextValues();
}

void CurveSequencerContainer::update()
{
    if (!isGrey && feedback != nullptr)
    {
        const float position = feedback[0].load(std::memory_order_relaxed);
        const float level = feedback[1].load(std::memory_order_relaxed);
        const float whole = std::floor(position);
        // The integer part of the position picks the step and the fraction is the playhead within
        // it. For example, 3.25 plays step 3 at 0.25. A negative position or one past the last
        // step gives -1, meaning no step is playing.
        const int step =
            position >= 0.0f && whole < static_cast<float>(steps.size()) ? static_cast<int>(whole) : -1;
        // The step that was playing loses its playhead once the position leaves it.
        if (step != playingStep && playingStep >= 0)
            steps[static_cast<size_t>(playingStep)]->setPlayhead(-1.0f, 0.0f);
        if (step >= 0)
            steps[static_cast<size_t>(step)]->setPlayhead(position - whole, level);
        playingStep = step;
    }
    for (auto& s : steps)
        s->update();
}

void CurveSequencerContainer::onValueSet(int index, float value)
{
    // Hidden steps past length take no part in the linking.
    if (index >= length)
        return;
    // Step 0's predecessor is the last active step, which closes the loop. When this step's curve
    // is 3, the predecessor is told 1.0 instead of this step's value.
    const int previous = index == 0 ? length - 1 : index - 1;
    const bool toTop = steps[static_cast<size_t>(index)]->getCurve() == 3;
    steps[static_cast<size_t>(previous)]->setNextValue(toTop ? 1.0f : value);
}

void CurveSequencerContainer::linkNextValues()
{
    // Runs after attach and after each length change, because the wrap target depends on length.
    for (int i = 0; i < length; ++i)
        onValueSet(i, steps[static_cast<size_t>(i)]->getValue());
}

void CurveSequencerContainer::setSequencerLength(int n)
{
    // The length is clamped to between 1 and the built step count, and an unchanged length does
    // nothing. resized then shows or hides steps and widens the columns.
    n = std::clamp(n, 1, static_cast<int>(steps.size()));
    if (n == length)
        return;
    length = n;
    grid.setLength(n);
    resized();
    linkNextValues();
}

void CurveSequencerContainer::setResolution(float stepsPerBeat)
{
    // An equal resolution skips recolouring.
    if (stepsPerBeat == resolution)
        return;
    resolution = stepsPerBeat;
    recolour();
}

void CurveSequencerContainer::setRandomness(float r)
{
    for (auto& s : steps)
        s->setRandomRange(r);
}

void CurveSequencerContainer::setReferenceValues(float resetLevel, float fillLevel)
{
    // The grid keeps the reset level that reset reads back, and each step gets the fill level.
    grid.setReferenceValue(resetLevel);
    for (auto& s : steps)
        s->setReferenceValue(fillLevel);
}

void CurveSequencerContainer::reset()
{
    // One transaction makes the whole reset a single undo step. Hidden steps are reset too.
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    for (auto& s : steps)
        s->setValue(grid.getReferenceValue());
}

void CurveSequencerContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    recolour();
}

void CurveSequencerContainer::recolour()
{
    // Steps alternate colours by beat: whole beats, else quarter beats, else sixteenth beats, else all.
    const float r = resolution;
    // Examples: r = 2.5 gives groups of 2. r = 0.25 gives floor(0.25) = 0 and then floor(1.0) = 1,
    // so the colour alternates every step. r = 0.05 gives 0 three times, so the group falls back
    // to 16.
    int group = static_cast<int>(std::floor(r));
    if (group == 0)
        group = static_cast<int>(std::floor(4.0f * r));
    if (group == 0)
        group = static_cast<int>(std::floor(16.0f * r));
    if (group == 0)
        group = 16;
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i]->setColour((i / static_cast<size_t>(group)) % 2 == 0 ? mainColour : mainColour.darker(0.3f));
}

void CurveSequencerContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    for (auto& s : steps)
        s->setIsGrey(grey);
    grid.setIsGrey(grey);
}

void CurveSequencerContainer::resized()
{
    UIContainer::resized();
    const auto area = viewBoundsOf(*this);
    grid.setBounds(area);
    // Each active step shares the width equally. Floored positions with ceiled widths leave no
    // gaps: width 100 with length 3 gives x = 0, 33, 66, each 34 wide.
    const float w = static_cast<float>(area.getWidth()) / static_cast<float>(length);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const bool shown = static_cast<int>(i) < length;
        steps[i]->setVisible(shown);
        if (shown)
            steps[i]->setBounds(area.getX() + static_cast<int>(std::floor(w * static_cast<float>(i))),
                                area.getY(), static_cast<int>(std::ceil(w)), area.getHeight());
    }
}

// Lists every step's value parameter first, hidden steps included, then the curve parameters of
// the steps that have one.
std::vector<ControlParameter> CurveSequencerContainer::getControlParameters()
{
    std::vector<ControlParameter> controls;
    for (auto& s : steps)
        controls.emplace_back(juce::String(convertStringForDisplay(s->getValueParameter()->name)),
                              s->getValueParameter());
    for (auto& s : steps)
        if (Parameter* curve = s->getCurveParameter())
            controls.emplace_back(juce::String(convertStringForDisplay(curve->name)), curve);
    return controls;
}

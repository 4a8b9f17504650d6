#include "TableWaveshaperWindow.h"

#include "LookAndFeel/CommonLookAndFeel.h"

#include <algorithm>
#include <cmath>

void TableWaveshaperWindow::setTableData(const std::atomic<float>* points, const std::atomic<int>* frames,
                                         std::atomic<bool>* newTable, std::atomic<bool>* newDisplay)
{
    display = points;
    frameCountSource = frames;
    tableChanged = newTable;
    foldDisplayChanged = newDisplay;
    if (tableChanged != nullptr)
        tableChanged->store(true);
}

void TableWaveshaperWindow::attach(juce::AudioProcessorValueTreeState& t,
                                   juce::RangedAudioParameter* position, juce::RangedAudioParameter* fold,
                                   const std::atomic<float>* positionFeedback,
                                   const std::atomic<float>* foldFeedback)
{
    tree = &t;
    positionParameter = position;
    foldParameter = fold;
    positionValue = positionFeedback;
    foldValue = foldFeedback;
}

void TableWaveshaperWindow::setMainColor(juce::Colour colour)
{
    mainColour = colour;
    tablePath.clear();
    repaint();
}

void TableWaveshaperWindow::setVisualisationMode(bool stackedView)
{
    stacked = stackedView;
    if (tableChanged != nullptr)
        tableChanged->store(true);
}

void TableWaveshaperWindow::update()
{
    bool changed = false;
    if (tableChanged != nullptr && tableChanged->exchange(false, std::memory_order_acquire))
    {
        frameCount = std::max(frameCountSource != nullptr ? frameCountSource->load() : 1, 1);
        framesDrawn = std::min(frameCount, maxFramesDrawn);
        changed = true;
    }
    if (foldDisplayChanged != nullptr && foldDisplayChanged->exchange(false, std::memory_order_acquire))
        changed = true;
    if (changed)
        tablePath.clear();
    if (foldValue != nullptr)
    {
        const float fold = foldValue->load(std::memory_order_relaxed);
        if (fold != lastFold)
        {
            lastFold = fold;
            tablePath.clear();
            changed = true;
        }
    }
    if (positionValue != nullptr)
    {
        const float position = positionValue->load(std::memory_order_relaxed);
        if (position != lastPosition)
        {
            lastPosition = position;
            changed = true;
        }
    }
    if (!changed)
        return;
    currentPath.clear();
    repaint();
}

float TableWaveshaperWindow::screenY(float value, float depth) const
{
    const float h = static_cast<float>(getHeight());
    if (!stacked)
        return (0.5f - 0.45f * value) * h;
    const auto n = static_cast<float>(framesDrawn);
    return (-0.38f * value / n + (depth * n + 1.0f) / (n + 2.0f)) * h;
}

juce::Path TableWaveshaperWindow::createWave(float p) const
{
    juce::Path path;
    if (display == nullptr)
        return path;
    const float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(frameCount - 1);
    const int lo = std::min(static_cast<int>(std::floor(f)), frameCount - 1);
    const int hi = std::min(static_cast<int>(std::ceil(f)), frameCount - 1);
    const float a = f - static_cast<float>(lo);
    const float depth = frameCount == 1 ? 0.5f : 1.0f - p;
    const float w = static_cast<float>(getWidth());
    for (int i = 0; i < pointsPerFrame; ++i)
    {
        const float low = display[lo * pointsPerFrame + i].load(std::memory_order_relaxed);
        const float high = display[hi * pointsPerFrame + i].load(std::memory_order_relaxed);
        const juce::Point<float> point(static_cast<float>(i) / static_cast<float>(pointsPerFrame) * w,
                                       screenY(low * (1.0f - a) + high * a, depth));
        if (i == 0)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    return path;
}

const juce::Path& TableWaveshaperWindow::getCurrentPath()
{
    if (currentPath.isEmpty())
        currentPath = createWave(lastPosition);
    return currentPath;
}

const juce::Path& TableWaveshaperWindow::getTablePath()
{
    if (tablePath.isEmpty())
    {
        const float step = framesDrawn > 1 ? 1.0f / static_cast<float>(framesDrawn - 1) : 2.0f;
        for (int k = 0; static_cast<float>(k) * step <= 1.0f; ++k)
            tablePath.addPath(createWave(static_cast<float>(k) * step));
    }
    return tablePath;
}

void TableWaveshaperWindow::resized()
{
    gridPath.clear();
    tablePath.clear();
    currentPath.clear();
}

void TableWaveshaperWindow::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float line = CommonLookAndFeel::getLineWidth();
    if (stacked)
    {
        g.setColour(mainColour);
        g.strokePath(getTablePath(), juce::PathStrokeType(line));
    }
    else
    {
        if (gridPath.isEmpty())
            for (float k : {0.25f, 0.5f, 0.75f})
            {
                gridPath.startNewSubPath(bounds.getWidth() * k, 0.0f);
                gridPath.lineTo(bounds.getWidth() * k, bounds.getHeight());
                gridPath.startNewSubPath(0.0f, bounds.getHeight() * k);
                gridPath.lineTo(bounds.getWidth(), bounds.getHeight() * k);
            }
        g.setColour(juce::Colours::grey);
        g.strokePath(gridPath, juce::PathStrokeType(0.5f * line));
    }
    g.setColour(juce::Colours::white);
    g.strokePath(getCurrentPath(), juce::PathStrokeType(1.5f * line, juce::PathStrokeType::curved));
    g.drawRect(bounds, CommonLookAndFeel::getRectLineWidth());
}

void TableWaveshaperWindow::setFromPointer(juce::Point<float> p)
{
    const float y = std::clamp(1.0f - p.y / static_cast<float>(getHeight()), 0.0f, 1.0f);
    const float x = std::clamp(p.x / static_cast<float>(getWidth()), 0.0f, 1.0f);
    for (auto [parameter, fraction] : {std::pair{positionParameter, y}, std::pair{foldParameter, x}})
    {
        const auto range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost(
            parameter->convertTo0to1(range.start + fraction * (range.end - range.start)));
    }
}

void TableWaveshaperWindow::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() || positionParameter == nullptr || foldParameter == nullptr)
        return;
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    dragging = true;
    positionParameter->beginChangeGesture();
    foldParameter->beginChangeGesture();
    setFromPointer(event.position);
}

void TableWaveshaperWindow::mouseDrag(const juce::MouseEvent& event)
{
    if (dragging)
        setFromPointer(event.position);
}

void TableWaveshaperWindow::mouseUp(const juce::MouseEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    positionParameter->endChangeGesture();
    foldParameter->endChangeGesture();
}

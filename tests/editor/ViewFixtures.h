#pragma once
// What the display-view tests share: an in-process processor in temporary folders driven block by
// block, parameters and slots by name, synthetic mouse gestures, and a counter of repaint requests.

#include "Brantor2Processor.h"
#include "Fixtures.h"
#include "LookAndFeel/CommonLookAndFeel.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct ProcessorRig
{
    explicit ProcessorRig(double sampleRate = 44100.0)
    {
        processor.prepareToPlay(sampleRate, blockSize);
        CommonLookAndFeel::initValues(500.0f, false, true);
        CommonLookAndFeel::setCurrentWindowHeight(500.0f);
    }

    Brantor2DSPKernel& kernel() { return processor.getProductKernel(); }
    juce::AudioProcessorValueTreeState& tree() { return processor.getTreeState(); }

    ParameterBase* slot(const std::string& name)
    {
        ParameterList& list = *kernel().getParameters();
        for (size_t i = 0; i < list.getSlotCount(); ++i)
            if (list.getSlot(i) != nullptr && list.getSlot(i)->name == name)
                return list.getSlot(i);
        throw std::runtime_error("no slot " + name);
    }
    Parameter* parameter(const std::string& name) { return slot(name)->asParameter(); }
    juce::RangedAudioParameter& host(const std::string& name)
    {
        if (auto* p = tree().getParameter(name))
            return *p;
        throw std::runtime_error("no host parameter " + name);
    }
    void set(const std::string& name, float userValue)
    {
        auto& p = host(name);
        p.setValueNotifyingHost(p.convertTo0to1(userValue));
    }
    float get(const std::string& name)
    {
        auto& p = host(name);
        return p.convertFrom0to1(p.getValue());
    }

    // Copies the parameter values into the tree now, as its timer would: that is when changes enter
    // the undo manager's current transaction. Called after each gesture.
    void settle() { tree().copyState(); }
    void undo()
    {
        processor.getUndoManager().undo();
        settle();
    }

    // Renders frames of audio in blocks; the input sample n of channel c is input(n, c).
    void run(int frames, const std::function<float(int, int)>& input = nullptr)
    {
        juce::AudioBuffer<float> buffer(2, blockSize);
        juce::MidiBuffer midi;
        for (int done = 0; done < frames; done += blockSize)
        {
            const int n = std::min(blockSize, frames - done);
            buffer.setSize(2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample(c, i, input ? input(position + i, c) : 0.0f);
            processor.processBlock(buffer, midi);
            if (output)
                output(buffer);
            position += n;
        }
    }

    static constexpr int blockSize = 512;
    TemporaryFolders folders;
    Brantor2Processor processor;
    std::function<void(const juce::AudioBuffer<float>&)> output;
    int position = 0;
};

// Counts the repaint requests that reach a component (its own and those of its children).
inline std::shared_ptr<int> countRepaints(juce::Component& component)
{
    struct Counter : juce::CachedComponentImage
    {
        Counter(juce::Component& c, std::shared_ptr<int> n) : owner(c), count(std::move(n)) {}
        void paint(juce::Graphics& g) override { owner.paintEntireComponent(g, false); }
        bool invalidateAll() override { return ++*count, true; }
        bool invalidate(const juce::Rectangle<int>&) override { return ++*count, true; }
        void releaseResources() override {}
        juce::Component& owner;
        std::shared_ptr<int> count;
    };
    auto count = std::make_shared<int>(0);
    component.setVisible(true);
    component.setCachedComponentImage(new Counter(component, count));
    return count;
}

inline juce::MouseEvent mouseEvent(juce::Component& c, juce::Point<float> at, juce::Point<float> down,
                                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                   int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &c, &c, now, down, now, clicks, at != down);
}

// A press at the first point, drags through the others, a release at the last.
inline void drag(juce::Component& c, const std::vector<juce::Point<float>>& points)
{
    const auto down = points.front();
    c.mouseDown(mouseEvent(c, down, down));
    for (size_t i = 1; i < points.size(); ++i)
        c.mouseDrag(mouseEvent(c, points[i], down));
    c.mouseUp(mouseEvent(c, points.back(), down));
}

inline juce::Image snapshot(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// The points of a path in order, curves flattened.
inline std::vector<juce::Point<float>> pointsOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath ||
            it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back(it.x1, it.y1);
    return points;
}

#pragma once
// What the display-view tests add to the control tests' helpers: the processor prepared and driven
// block by block, slots and user values by name, whole drag gestures and the points of a drawn path.

#include "ControlTestSupport.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct ProcessorRig : ProcessorFixture
{
    explicit ProcessorRig(double sampleRate = 44100.0)
    {
        // As for an open editor: the kernel publishes meters and feedback values only then.
        kernel().editorOpen = true;
        processor.prepareToPlay(sampleRate, blockSize);
        // The views stand where an editor would: the kernel publishes its feedback only for one.
        kernel().editorOpen = true;
    }

    Brantor2DSPKernel& kernel() { return processor.getProductKernel(); }

    ParameterBase* slot(const std::string& name)
    {
        ParameterList& list = *kernel().getParameters();
        for (size_t i = 0; i < list.getSlotCount(); ++i)
            if (list.getSlot(i) != nullptr && list.getSlot(i)->name == name)
                return list.getSlot(i);
        throw std::runtime_error("no slot " + name);
    }
    Parameter* parameter(const std::string& name) { return ProcessorFixture::parameter(name.c_str()); }
    void set(const std::string& name, float userValue)
    {
        auto& p = hostParameter(name.c_str());
        p.setValueNotifyingHost(p.convertTo0to1(userValue));
    }
    float get(const std::string& name) { return value(name.c_str()); }
    void undoStep()
    {
        undo().undo();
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
    std::function<void(const juce::AudioBuffer<float>&)> output;
    int position = 0;
};

// A press at the first point, drags through the others, a release at the last.
inline void drag(juce::Component& c, const std::vector<juce::Point<float>>& points)
{
    const auto down = points.front();
    c.mouseDown(mouseEvent(c, down, down));
    for (size_t i = 1; i < points.size(); ++i)
        c.mouseDrag(mouseEvent(c, points[i], down, true));
    c.mouseUp(mouseEvent(c, points.back(), down, points.size() > 1));
}

inline juce::Image snapshot(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// The points of a path in order.
inline std::vector<juce::Point<float>> pointsOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath ||
            it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back(it.x1, it.y1);
    return points;
}

#pragma once
// Helpers for the control tests: an in-process processor with temporary folders, a record of what
// the host sees, a repaint counter, synthetic mouse events and child lookup.

#include "Brantor2Processor.h"
#include "Fixtures.h"
#include "LookAndFeel/CommonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <vector>

// Stands for the editor's window at `scale` times the first window of 1000 by 500: the components put
// into it follow its metrics.
struct ScaledWindow : juce::Component, CommonLookAndFeel::Owner
{
    explicit ScaledWindow(float scale)
    {
        metrics.initValues(500.0f, false, true);
        metrics.setCurrentWindowHeight(500.0f * scale);
    }
    const CommonLookAndFeel& getMetrics() const override { return metrics; }

    CommonLookAndFeel metrics;
};

// Counts the parameter changes and gestures that the host is told about.
struct HostRecord : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++gestureBegins; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++gestureEnds; }

    std::atomic<int> changes{0};
    std::atomic<int> gestureBegins{0};
    std::atomic<int> gestureEnds{0};
};

struct ProcessorFixture
{
    ProcessorFixture() { processor.addListener(&host); }
    ~ProcessorFixture() { processor.removeListener(&host); }

    Parameter* parameter(const char* name)
    {
        return processor.getKernel().getParameters()->findParameter(name);
    }
    juce::RangedAudioParameter& hostParameter(const char* name) { return *tree().getParameter(name); }
    float value(const char* name) { return tree().getRawParameterValue(name)->load(); }
    juce::AudioProcessorValueTreeState& tree() { return processor.getTreeState(); }
    juce::UndoManager& undo() { return processor.getUndoManager(); }
    // Copies the parameters into the tree as its timer would: that is when changes become undo steps.
    void settle() { processor.getCurrentTreeState(); }
    // Host automation: the value is set and the listeners are told, without a gesture.
    void automate(const char* name, float userValue)
    {
        auto& p = hostParameter(name);
        const float normalised = p.convertTo0to1(userValue);
        p.setValue(normalised);
        p.sendValueChangedMessageToListeners(normalised);
    }

    TemporaryFolders folders;
    Brantor2Processor processor;
    HostRecord host;
};

// Counts the repaints of a component and its children (the component must be visible) and keeps the
// area they cover, in the component's coordinates.
struct RepaintCounter : juce::CachedComponentImage
{
    explicit RepaintCounter(juce::Component& c) : component(c) {}
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        area.add(component.getLocalBounds());
        return ++count, true;
    }
    bool invalidate(const juce::Rectangle<int>& r) override
    {
        area.add(r.getIntersection(component.getLocalBounds()));
        return ++count, true;
    }
    void releaseResources() override {}
    void reset()
    {
        count = 0;
        area.clear();
    }
    juce::Component& component;
    int count = 0;
    juce::RectangleList<int> area;
};

inline RepaintCounter& countRepaints(juce::Component& component)
{
    auto* counter = new RepaintCounter(component);
    component.setVisible(true);
    component.setCachedComponentImage(counter);
    counter->reset();
    return *counter;
}

template <class T> std::vector<T*> childrenOf(juce::Component& parent)
{
    std::vector<T*> found;
    for (auto* child : parent.getChildren())
        if (auto* c = dynamic_cast<T*>(child))
            found.push_back(c);
    return found;
}

// The colours of a dropdown's menu entries, in order.
inline std::vector<juce::Colour> entryColours(juce::Component& dropdown)
{
    std::vector<juce::Colour> found;
    for (juce::PopupMenu::MenuItemIterator item(*childrenOf<juce::ComboBox>(dropdown)[0]->getRootMenu());
         item.next();)
        found.push_back(item.getItem().colour);
    return found;
}

inline juce::MouseEvent mouseEvent(juce::Component& target, juce::Point<float> position,
                                   juce::Point<float> downAt, bool dragged = false,
                                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            position,
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &target,
            &target,
            now,
            downAt,
            now,
            1,
            dragged};
}

// A left click in the middle of a component, as its mouse handlers receive it.
inline void click(juce::Component& target)
{
    const auto centre = target.getLocalBounds().getCentre().toFloat();
    target.mouseDown(mouseEvent(target, centre, centre));
    target.mouseUp(mouseEvent(target, centre, centre));
}

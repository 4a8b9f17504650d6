#pragma once
// What the window tests need of a host: a window holding one plug-in editor at the desktop's top left
// corner, the message loop run for a while so that the editor and the window system catch up, and the
// embedded plug-in window let go of before an editor is deleted.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <atomic>
#include <functional>
#include <memory>

class HostWindow : public juce::DocumentWindow
{
public:
    HostWindow(juce::AudioProcessorEditor* editor, bool visible)
        : juce::DocumentWindow("Teloma host", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar(false);
        setTitleBarHeight(0);
        setContentNonOwned(editor, true);
        setTopLeftPosition(0, 0);
        setVisible(visible);
    }
};

inline void runMessageLoop(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Runs the message loop until every message posted so far has been handled (the queue is first in,
// first out), for at most five seconds. False if that took longer.
inline bool runPostedMessages()
{
    auto reached = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([reached] { *reached = true; });
    for (int wait = 0; wait < 500 && !*reached; ++wait)
        runMessageLoop(10);
    return *reached;
}

// JUCE's VST3 and LV2 host sides show the plug-in's window through an XEmbedComponent inside their
// editors. On each ConfigureNotify of the window it embeds, that component queues a message-thread
// callback holding a raw pointer to its own internals (juce_linux_XEmbedComponent.cpp, handleX11Event).
// One still queued when the editor is deleted calls through freed memory at the next turn of the message
// loop. Detaching the embedded window first stops new callbacks, and those already queued then run while
// the editor is alive. Call with the editor still showing (JUCE's LV2 editor takes its view out of its
// children when hidden). Returns the number of embedded windows let go of, or -1 if the messages queued
// until then were not all handled.
inline int releaseEmbeddedWindows(juce::Component& editor)
{
    int released = 0;
#if JUCE_LINUX || JUCE_BSD
    const std::function<void(juce::Component&)> release = [&](juce::Component& component)
    {
        if (auto* embedded = dynamic_cast<juce::XEmbedComponent*>(&component))
        {
            embedded->removeClient();
            ++released;
        }
        for (auto* child : component.getChildren())
            release(*child);
    };
    release(editor);
#endif
    return runPostedMessages() ? released : -1;
}

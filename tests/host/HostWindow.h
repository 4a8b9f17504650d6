#pragma once
// What the window tests need of a host: a window holding one plug-in editor at the desktop's top left
// corner, and the message loop run for a while so that the editor and the window system catch up.

#include <juce_audio_processors/juce_audio_processors.h>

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

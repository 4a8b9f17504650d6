#pragma once
// The product's editor drawn without a display while a clip plays through its processor, so that meters
// and views show live values: pages at chosen scales, saved as PNG files.

#include "Brantor2Editor.h"
#include "OfflineRender.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

class EditorPictures
{
public:
    // Opens the processor's editor and plays half a second of the demo clip through it.
    explicit EditorPictures(Brantor2Processor& processor);
    ~EditorPictures();

    // Plays the demo clip on, the editor's refresh running at its own rate.
    void play(double seconds);
    void setScale(float scale);
    void showPage(size_t index);
    // Plays a tenth of a second, then writes the window as it looks into the file.
    void save(const juce::File& file);
    // Writes the window with the menu of this dropdown open over it, as wide and as high as both
    // need (a menu may reach beyond the window, as it does on a screen).
    void saveWithMenu(juce::ComboBox& box, const juce::File& file);
    // The same with a menu that a click on `target` opens with these options.
    void saveWithMenu(juce::Component& target, const juce::PopupMenu& menu,
                      const juce::PopupMenu::Options& options, const juce::File& file);

    Brantor2Editor& getEditor() { return *editor; }

private:
    Brantor2Processor& processor;
    OfflineRender::Renderer renderer;
    const juce::AudioBuffer<float> clip;
    std::unique_ptr<Brantor2Editor> editor;
    int position = 0;
};

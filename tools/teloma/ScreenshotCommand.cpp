// teloma screenshot FOLDER [--scale S] [settings]: the plug-in's window as a user sees it, drawn without
// a display: every page, the preset browser with its dialogs, the about overlay and the control
// editor, at scales 0.8, 1.0 and 1.5 of the first window (or the one --scale gives), while the demo
// clip plays through the chosen settings so that meters and views show live values.

#include "Commands.h"
#include "DemoClip.h"
#include "OfflineRender.h"
#include "Session.h"

#include "Brantor2Editor.h"
#include "Brantor2ParameterIds.h"
#include "UI/Page.h"
#include "UI/PluginHeader.h"

#include <iostream>

namespace Commands
{
namespace
{
class Shooter
{
public:
    Shooter(Brantor2Processor& p, juce::File destination) : processor(p), folder(std::move(destination))
    {
        renderer.start(processor, 2, {});
        editor.reset(dynamic_cast<Brantor2Editor*>(processor.createEditor()));
        if (editor == nullptr)
            throw CommandError("the plug-in has no editor");
        play(0.5);
    }

    ~Shooter() { renderer.finish(); }

    // Plays the demo clip for a while, with the editor's refresh running at its own rate.
    void play(double seconds)
    {
        const int tick = static_cast<int>(48000 / editor->getDesign().getRefreshRate());
        for (int done = 0; done < static_cast<int>(seconds * 48000); done += tick)
        {
            juce::AudioBuffer<float> block(2, tick);
            for (int c = 0; c < 2; ++c)
                block.copyFrom(c, 0, clip, c, (position + done) % (clip.getNumSamples() - tick), tick);
            renderer.process(block);
            editor->timerCallback();
        }
        position += static_cast<int>(seconds * 48000);
    }

    void shoot(const juce::String& name)
    {
        play(0.1);
        const juce::Image image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
        const juce::File file = folder.getChildFile(name + ".png");
        file.deleteFile();
        juce::FileOutputStream stream(file);
        if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(image, stream))
            throw CommandError("cannot write " + file.getFullPathName());
        written.add(file.getFileName());
        std::cout << file.getFullPathName() << "\n";
    }

    void shootAll(float scale)
    {
        const juce::String suffix = "-" + juce::String(scale, 1);
        editor->setSize(juce::roundToInt(1000 * scale), juce::roundToInt(500 * scale));
        auto& pages = editor->getDesign().uiStack;
        for (size_t i = 0; i < pages.size(); ++i)
        {
            editor->getPageSelector().getButton(i).setToggleState(true, juce::sendNotificationSync);
            shoot(juce::String(pages[i]->getTitle()).toLowerCase() + suffix);
        }
        editor->getPageSelector().getButton(0).setToggleState(true, juce::sendNotificationSync);

        auto& header = editor->getHeader();
        header.onPresetClick();
        shoot("browser" + suffix);
        auto& browser = header.getPresetBrowser();
        if (browser.getButton(1).onClick)
            browser.getButton(1).onClick(); // "SAVE AS..."
        shoot("browser-save-as" + suffix);
        browser.getSaveAsDialog().setVisible(false);
        header.onPresetClick();
        header.onAboutClick();
        shoot("about" + suffix);
        header.onAboutClick();

        auto* drive = processor.getKernel().getParameters()->getDSPParameter(ParameterId::InputGain);
        editor->onRightClickOnControl({ControlParameter("DRIVE", drive)});
        shoot("control-editor" + suffix);
        editor->getControlEditorOverlay().setVisible(false);
    }

    void writeIndex() const
    {
        juce::String text = "# QUARNE Teloma, as the editor draws itself\n\n";
        for (const auto& name : written)
            text << "![" << name << "](" << name << ")\n\n";
        folder.getChildFile("index.md").replaceWithText(text);
    }

private:
    Brantor2Processor& processor;
    const juce::File folder;
    OfflineRender::Renderer renderer;
    const juce::AudioBuffer<float> clip = DemoClip::make();
    std::unique_ptr<Brantor2Editor> editor;
    int position = 0;
    juce::StringArray written;
};
} // namespace

void screenshot(const juce::StringArray& words)
{
    juce::StringArray options = Session::settingOptions();
    options.add("scale");
    const Arguments arguments(words, options);
    const juce::File folder =
        juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional(0, "output folder"));
    if (!folder.createDirectory())
        throw CommandError("cannot create " + folder.getFullPathName());
    std::vector<float> scales{0.8f, 1.0f, 1.5f};
    if (arguments.has("scale"))
        scales = {static_cast<float>(arguments.number("scale", 1.0, 0.8, 1.5))};

    Brantor2Processor processor;
    Session::apply(processor, arguments);
    Shooter shooter(processor, folder);
    for (float scale : scales)
        shooter.shootAll(scale);
    shooter.writeIndex();
}
} // namespace Commands

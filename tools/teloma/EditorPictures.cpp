/*
 * Drives the product's editor without a window. A renderer takes the demo clip block by block
 * through the processor, and the editor's timer callback is called by hand after each block, so
 * meters and views show live values. play keeps a running position in the clip. save and
 * saveWithMenu play a tenth of a second more, snapshot the editor and write PNG.
 */
#include "EditorPictures.h"

#include "Arguments.h"
#include "DemoClip.h"

namespace
{
constexpr double rate = 48000.0;
}

EditorPictures::EditorPictures(Brantor2Processor& p) : processor(p), clip(DemoClip::make(rate))
{
    renderer.start(processor, 2, {rate, 512, 120.0});
    editor.reset(dynamic_cast<Brantor2Editor*>(processor.createEditor()));
    if (editor == nullptr)
        throw CommandError("the plug-in has no editor");
    play(0.5);
}

EditorPictures::~EditorPictures()
{
    // The editor goes before the renderer finishes, the reverse of construction.
    editor.reset();
    renderer.finish();
}

void EditorPictures::play(double seconds)
{
    // One block per editor refresh: a refresh rate of 30 gives 1600 samples at 48 kHz.
    const int tick = static_cast<int>(rate) / editor->getDesign().getRefreshRate();
    const int total = static_cast<int>(seconds * rate);
    for (int done = 0; done < total; done += tick)
    {
        juce::AudioBuffer<float> block(2, tick);
        // Wraps within the clip less one block, so a block never reads past the clip's end.
        const int start = (position + done) % (clip.getNumSamples() - tick);
        for (int c = 0; c < 2; ++c)
            block.copyFrom(c, 0, clip, c, start, tick);
        renderer.process(block);
        editor->timerCallback();
    }
    position += total;
}

void EditorPictures::setScale(float scale)
{
    // Scale 1.5 gives 1500 by 750.
    editor->setSize(juce::roundToInt(1000.0f * scale), juce::roundToInt(500.0f * scale));
}

void EditorPictures::showPage(size_t index)
{
    editor->getPageSelector().getButton(index).setToggleState(true, juce::sendNotificationSync);
}

namespace
{
void writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(image, stream))
        throw CommandError("cannot write " + file.getFullPathName());
}
} // namespace

void EditorPictures::save(const juce::File& file)
{
    play(0.1);
    writePng(editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f), file);
}

void EditorPictures::saveWithMenu(juce::ComboBox& box, const juce::File& file)
{
    juce::Label label;
    // As the box opens it: drawn by the box's look and feel.
    juce::PopupMenu menu(*box.getRootMenu());
    menu.setLookAndFeel(&box.getLookAndFeel());
    saveWithMenu(box, menu, box.getLookAndFeel().getOptionsForComboBoxPopupMenu(box, label), file);
}

void EditorPictures::saveWithMenu(juce::Component& target, const juce::PopupMenu& menu,
                                  const juce::PopupMenu::Options& options, const juce::File& file)
{
    play(0.1);
    // A stage as large as a screen holds the window and the menu, which opens inside it.
    juce::Component stage;
    // Three times the window in each direction leaves room for a menu that opens beyond the
    // window's edges.
    stage.setBounds(0, 0, 3 * editor->getWidth(), 3 * editor->getHeight());
    stage.addAndMakeVisible(*editor);
    juce::PopupMenu shown(menu);
    shown.showMenuAsync(options.withTargetComponent(&target).withParentComponent(&stage));
    // Taken at once: the menu closes itself at its first tick in a process that has no window in front.
    juce::Rectangle<int> area = editor->getBounds();
    for (auto* child : stage.getChildren())
        area = area.getUnion(child->getBounds());
    const juce::Image image = stage.createComponentSnapshot(area, true, 1.0f);
    juce::PopupMenu::dismissAllActiveMenus();
    // The stage is destroyed on return while the editor lives on, so the stage must let go of the
    // editor first.
    stage.removeChildComponent(editor.get());
    writePng(image, file);
}

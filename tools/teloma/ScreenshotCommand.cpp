// teloma screenshot FOLDER [--scale S] [settings]: the plug-in's window as a user sees it, drawn without
// a display: every page, the table menu, the HQ menu, the preset browser with its dialogs, the about overlay,
// the control editor and the table editor, at scales 0.8, 1.0 and 1.5 of the first window (or the one
// --scale gives), while the demo clip plays through the chosen settings so that meters and views show
// live values.

#include "Commands.h"
#include "EditorPictures.h"
#include "Session.h"

#include "Brantor2ParameterIds.h"
#include "TableEditorController.h"
#include "TableEditorOverlay.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Page.h"
#include "UI/PluginHeader.h"

#include <functional>
#include <iostream>

namespace Commands
{
namespace
{
// A drawing to show the table editor with: an asymmetric drive morphing into a fold over three keyframes.
DrawnTable exampleDrawing()
{
    DrawnTable table(DrawnCurve({{-1.0f, -0.55f, 0.4f},
                                 {-0.45f, -0.5f, -0.6f},
                                 {0.0f, 0.05f, 0.5f},
                                 {0.35f, 0.8f, -0.3f},
                                 {1.0f, 0.95f, 0.0f}},
                                false));
    table.duplicateKeyframe(0);
    table.getKeyframe(1) = DrawnCurve(
        {{-1.0f, -1.0f, 0.0f}, {-0.2f, -0.6f, 0.6f}, {0.3f, 0.7f, -0.7f}, {1.0f, 1.0f, 0.0f}}, false);
    table.duplicateKeyframe(1);
    table.getKeyframe(2) = DrawnCurve({{-1.0f, 0.2f, 0.0f},
                                       {-0.5f, -0.9f, 0.3f},
                                       {0.0f, 0.0f, -0.4f},
                                       {0.5f, 0.9f, 0.2f},
                                       {1.0f, -0.3f, 0.0f}},
                                      false);
    return table;
}

// Every page at one scale, the table menu and the HQ menu open, then the browser with its save-as dialog, the
// about overlay, the control editor and the table editor; returns the names of the files written.
juce::StringArray shootAll(EditorPictures& pictures, Brantor2Processor& processor, const juce::File& folder,
                           float scale)
{
    juce::StringArray written;
    const juce::String suffix = "-" + juce::String(scale, 1);
    auto shoot = [&](const juce::String& name)
    {
        const juce::File file = folder.getChildFile(name + suffix + ".png");
        pictures.save(file);
        written.add(file.getFileName());
        std::cout << file.getFullPathName() << "\n";
    };
    Brantor2Editor& editor = pictures.getEditor();
    pictures.setScale(scale);
    const auto& pages = editor.getDesign().uiStack;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        pictures.showPage(i);
        shoot(juce::String(pages[i]->getTitle()).toLowerCase());
    }
    pictures.showPage(0);
    // A menu finds its place on a screen: it is drawn only on a display (for example under xvfb-run).
    auto& header = editor.getHeader();
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
    {
        const auto shootMenu =
            [&](const juce::String& name, const std::function<void(const juce::File&)>& save)
        {
            const juce::File file = folder.getChildFile(name + suffix + ".png");
            save(file);
            written.add(file.getFileName());
            std::cout << file.getFullPathName() << "\n";
        };
        if (auto* tables = dynamic_cast<DropdownListContainer*>(editor.getContainer(ParameterId::TableId)))
            shootMenu("table-menu",
                      [&](const juce::File& file) { pictures.saveWithMenu(tables->getComboBox(), file); });
        auto& quality = header.getQualitySelector();
        shootMenu("hq-menu", [&](const juce::File& file)
                  { pictures.saveWithMenu(quality, quality.createMenu(), quality.menuOptions(), file); });
    }

    header.onPresetClick();
    shoot("browser");
    auto& browser = header.getPresetBrowser();
    if (browser.getButton(1).onClick)
        browser.getButton(1).onClick(); // "SAVE AS..."
    shoot("browser-save-as");
    browser.getSaveAsDialog().setVisible(false);
    header.onPresetClick();
    header.onAboutClick();
    shoot("about");
    header.onAboutClick();

    auto* drive = processor.getKernel().getParameters()->getDSPParameter(ParameterId::InputGain);
    editor.onRightClickOnControl({ControlParameter("DRIVE", drive)});
    shoot("control-editor");
    editor.getControlEditorOverlay().setVisible(false);

    editor.getTableEditorController().open();
    editor.getTableEditor().open(exampleDrawing(), "Bent Drive", {});
    shoot("table-editor");
    editor.getTableEditor().setVisible(false);
    return written;
}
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
    EditorPictures pictures(processor);
    juce::String index = "# QUARNE Teloma, as the editor draws itself\n\n";
    for (float scale : scales)
        for (const auto& name : shootAll(pictures, processor, folder, scale))
            index << "![" << name << "](" << name << ")\n\n";
    if (!folder.getChildFile("index.md").replaceWithText(index))
        throw CommandError("cannot write the index in " + folder.getFullPathName());
}
} // namespace Commands

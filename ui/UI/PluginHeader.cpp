/*
 * Builds the plugin's header bar and routes its events. The logo and name open the about overlay,
 * the preset name toggles the browser, and the arrows step through presets; randomize, undo and
 * redo go to the delegate. As the browser's delegate, it passes preset choices, saves, deletions
 * and filter changes on. Between them it keeps rememberedName, the last save-as name reused by
 * SAVE, and vacantRow, a deleted preset's list row from which the arrows can step on. updateUI,
 * run repeatedly, polls the version check and the preset manager's change flag.
 */
#include "PluginHeader.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/PresetButtonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"
#include "MakerAddresses.h"
#include "Preset/PresetManager.h"
#include "UI/Controls/Icons/DicePath.h"
#include "UI/Controls/Icons/UndoPath.h"

#include <algorithm>

namespace
{
constexpr int versionCheckTimeoutMs = 3000;

// A null SVG leaves the button without images.
std::unique_ptr<juce::Button> svgButton(const juce::String& name, const juce::XmlElement* svg)
{
    auto button = std::make_unique<juce::DrawableButton>(name, juce::DrawableButton::ImageFitted);
    if (svg != nullptr)
    {
        const auto drawable = juce::Drawable::createFromSVG(*svg);
        button->setImages(drawable.get());
    }
    return button;
}

// A preset's directory and name, which outlive the preset object across a re-scan.
juce::String presetKey(const Preset* preset)
{
    if (preset == nullptr)
        return {};
    // Example: a preset named Pad in directory User gives "User/Pad"; without a directory it gives
    // "/Pad".
    return (preset->directory != nullptr ? preset->directory->name : juce::String()) + "/" + preset->name;
}

void setIcon(juce::ImageButton& button, const juce::Image& image)
{
    // The same image serves every state: full opacity normally, 0.9 under the mouse and 0.6 while
    // pressed.
    button.setImages(false, true, true, image, 1.0f, {}, image, 0.9f, {}, image, 0.6f, {});
}

void styleTextButton(juce::TextButton& button, PresetButtonLookAndFeel& lookAndFeel, juce::Colour fill,
                     juce::Colour outline, juce::Colour text)
{
    button.setLookAndFeel(&lookAndFeel);
    button.setColour(juce::TextButton::buttonColourId, fill);
    button.setColour(juce::TextButton::buttonOnColourId, fill);
    button.setColour(juce::TextButton::textColourOnId, outline);
    button.setColour(juce::TextButton::textColourOffId, text);
}
} // namespace

PluginHeader::PluginHeader(const juce::XmlElement* appLogoSvg, juce::Image smallLogo,
                           juce::Image transparentLogo, const juce::XmlElement* makerLogoSvg,
                           std::vector<juce::String> categories, bool showDirectoryPanel,
                           std::string identifier)
    : lookAndFeel(std::make_unique<PresetButtonLookAndFeel>()),
      overlays(categories, showDirectoryPanel, appLogoSvg, std::move(transparentLogo)),
      productIdentifier(std::move(identifier))
{
    // The SVG logo wins; the small image is used only when no SVG is given.
    if (appLogoSvg != nullptr)
        logoButton = svgButton("APP", appLogoSvg);
    else
    {
        auto button = std::make_unique<juce::ImageButton>("APP");
        setIcon(*button, smallLogo);
        logoButton = std::move(button);
    }
    logoButton->onClick = [this] { onAboutClick(); };
    // A null maker SVG gives an imageless button that is still clickable.
    makerLogoButton = svgButton("QUARNE", makerLogoSvg);
    makerLogoButton->onClick = [] { juce::URL(MakerAddresses::homePage()).launchInDefaultBrowser(); };

    nameButton.setButtonText(juce::String(JucePlugin_Name) + "  v" + JucePlugin_VersionString);
    styleTextButton(nameButton, *lookAndFeel, juce::Colours::transparentBlack,
                    juce::Colours::transparentBlack, juce::Colours::white);
    nameButton.onClick = [this] { onAboutClick(); };
    // Takes the name button's place once a newer version is reported; see applyVersionCheck.
    styleTextButton(newVersionButton, *lookAndFeel, juce::Colours::transparentBlack, Quarne::yellow,
                    Quarne::yellow);
    newVersionButton.onClick = [this]
    {
        juce::URL(MakerAddresses::installPage())
            .withParameter("products", juce::String(productIdentifier))
            .launchInDefaultBrowser();
    };

    styleTextButton(presetNameButton, *lookAndFeel, Quarne::background.brighter(0.04f), Quarne::blue,
                    juce::Colours::white);
    presetNameButton.onClick = [this] { onPresetClick(); };
    previousButton.onClick = [this] { onChangePresetClick(false); };
    nextButton.onClick = [this] { onChangePresetClick(true); };
    // The arrows and preset name are children of navigator, so resized places them in its
    // coordinates.
    navigator.addAndMakeVisible(previousButton);
    navigator.addAndMakeVisible(presetNameButton);
    navigator.addAndMakeVisible(nextButton);

    // Icons are drawn once at 100 by 100 pixels; undo and redo get a heavier stroke.
    constexpr int iconSize = 100;
    setIcon(randomizeButton, drawImage(DicePath().path(0, 0, iconSize, iconSize), iconSize, 1.0f));
    const juce::Path undo = UndoPath().path(0, 0, iconSize, iconSize);
    setIcon(undoButton, drawImage(undo, iconSize, 1.5f));
    juce::Path redo(undo);
    // Redo is undo mirrored about the vertical line x = 50.
    redo.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f, iconSize / 2.0f, 0.0f));
    setIcon(redoButton, drawImage(redo, iconSize, 1.5f));
    randomizeButton.onClick = [this]
    {
        if (delegate != nullptr)
            delegate->onRandomize();
    };
    undoButton.onClick = [this]
    {
        if (delegate != nullptr)
            delegate->onUndo();
    };
    redoButton.onClick = [this]
    {
        if (delegate != nullptr)
            delegate->onRedo();
    };
    // Disabled until the owner reports something to undo or redo.
    canUndo(false);
    canRedo(false);
    styleTextButton(qualitySelector, *lookAndFeel, Quarne::background.brighter(0.04f), Quarne::blue,
                    juce::Colours::white);

    for (juce::Component* child :
         std::initializer_list<juce::Component*>{logoButton.get(), makerLogoButton.get(), &nameButton,
                                                 &navigator, &randomizeButton, &undoButton, &redoButton})
        addAndMakeVisible(child);
    // Both are added hidden. newVersionButton appears only after a version check, and
    // qualitySelector is not made visible here.
    addChildComponent(newVersionButton);
    addChildComponent(qualitySelector);

    overlays.getBrowser().setDelegate(this);
    // The check runs only where it is enabled; updateUI polls and applies its result.
    if (MakerAddresses::versionCheckEnabled())
        versionCheck = std::make_unique<VersionCheck>(MakerAddresses::versionEndpoint(), productIdentifier,
                                                      JucePlugin_VersionString, versionCheckTimeoutMs);
}

PluginHeader::~PluginHeader()
{
    // Detaches the look-and-feel from every button that styleTextButton gave it to.
    for (juce::TextButton* button : {&nameButton, &newVersionButton, &presetNameButton,
                                     static_cast<juce::TextButton*>(&qualitySelector)})
        button->setLookAndFeel(nullptr);
}

juce::Image PluginHeader::drawImage(const juce::Path& path, int size, float strokeScale)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    // The stroke width scales with the image: size 100 at scale 1.5 gives 5 pixels.
    g.strokePath(path, juce::PathStrokeType(static_cast<float>(size) / 30.0f * strokeScale,
                                            juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

void PluginHeader::setPresetManager(PresetManager* manager)
{
    presetManager = manager;
    if (presetManager == nullptr)
        return;
    // Records what is shown now, so the next updateUI does not reselect it in the browser.
    shownPreset = presetKey(presetManager->getCurrentPreset());
    checkPresetName(presetManager->getCurrentName());
}

void PluginHeader::checkPresetName(const juce::String& name)
{
    const bool modified = presetManager != nullptr && presetManager->modified.load();
    // A modified preset shows with a leading star: "Pad" becomes "*Pad".
    presetNameButton.setButtonText(modified ? "*" + name : name);
}

void PluginHeader::setPresets(const std::vector<Preset*>& list)
{
    // The copy is searched by onPresetDirectorySelected and onDeletePreset.
    presets = list;
    overlays.getBrowser().setPresets(list);
}

void PluginHeader::setDirectories(const std::vector<PresetDirectory*>& directories)
{
    overlays.getBrowser().setDirectories(directories);
}

void PluginHeader::selectDirectory(PresetDirectory* directory)
{
    overlays.getBrowser().setSelectedDirectory(directory);
}

void PluginHeader::selectPreset(Preset* preset)
{
    overlays.getBrowser().setSelectedPreset(preset);
}

void PluginHeader::selectCategories(const std::vector<juce::String>& categories)
{
    overlays.getBrowser().getCategoriesSelector().selectCategories(categories);
}

void PluginHeader::updatePresetsContent()
{
    overlays.getBrowser().updatePresetsContent();
}

void PluginHeader::canUndo(bool can)
{
    undoButton.setEnabled(can);
}

void PluginHeader::canRedo(bool can)
{
    redoButton.setEnabled(can);
}

void PluginHeader::updateUI()
{
    applyVersionCheck();
    // The flag is taken before the state is read: a change that lands meanwhile sets it again and is
    // shown at the next tick.
    if (presetManager != nullptr && presetManager->presetChanged.exchange(false))
    {
        presetManager->refreshModified();
        checkPresetName(presetManager->getCurrentName());
        // Undo and redo of a load change the current preset behind the browser.
        if (Preset* current = presetManager->getCurrentPreset(); presetKey(current) != shownPreset)
        {
            shownPreset = presetKey(current);
            // With no current preset, as after a deletion, vacantRow stays so the arrows can step
            // on from the deleted row.
            if (current != nullptr)
                vacantRow = -1;
            selectPreset(current);
        }
    }
}

void PluginHeader::applyVersionCheck()
{
    if (versionCheck == nullptr)
        return;
    const VersionCheck::Result result = versionCheck->result();
    if (result == VersionCheck::Result::pending)
        return;
    // Any finished result other than a newer version leaves the name showing.
    const bool newer = result == VersionCheck::Result::newerVersion;
    newVersionButton.setVisible(newer);
    nameButton.setVisible(!newer);
    // Resetting makes the result apply once; later calls return at the null check.
    versionCheck.reset();
}

void PluginHeader::onChangePresetClick(bool next)
{
    Preset* current = presetManager != nullptr ? presetManager->getCurrentPreset() : nullptr;
    // After a deletion there is no current preset, so the step starts from the row the preset
    // left.
    if (current == nullptr && vacantRow >= 0)
        overlays.getBrowser().stepFromVacantRow(vacantRow, next);
    else if (next)
        overlays.getBrowser().nextPreset(current);
    else
        overlays.getBrowser().previousPreset(current);
}

void PluginHeader::onPresetClick()
{
    if (!overlays.toggle(OverlaysManager::browser) && delegate != nullptr)
        delegate->onPresetBrowserOpened();
}

void PluginHeader::onAboutClick()
{
    overlays.toggle(OverlaysManager::about);
}

void PluginHeader::onPresetDirectorySelected(PresetDirectory* directory)
{
    vacantRow = -1; // another list: the deleted preset's place in it is unknown
    if (delegate != nullptr)
        delegate->onPresetDirectorySelected(directory);
    Preset* current = presetManager != nullptr ? presetManager->getCurrentPreset() : nullptr;
    if (current == nullptr)
        return;
    // Matches the current preset by name against the stored list, and reselects it in the browser
    // only if it is found.
    for (const Preset* preset : presets)
        if (preset->name == current->name)
        {
            overlays.getBrowser().setSelectedPreset(current);
            return;
        }
}

void PluginHeader::onPresetSelected(Preset* preset)
{
    if (delegate != nullptr)
        delegate->onPresetSelected(preset);
}

juce::String PluginHeader::onSavePreset()
{
    if (delegate == nullptr)
        return "Nothing to save.";
    // SAVE overwrites the current preset when there is one.
    if (Preset* current = presetManager != nullptr ? presetManager->getCurrentPreset() : nullptr)
        return delegate->savePreset(current);
    // No preset to overwrite and no name from an earlier save-as: ask for one.
    if (rememberedName.isEmpty())
        return PresetManager::presetNameProblem(rememberedName);
    // Reuses the last save-as name with the manager's selected categories, or with none when there
    // is no manager.
    return delegate->savePresetAs(rememberedName, presetManager != nullptr ? presetManager->selectedCategories
                                                                           : std::vector<juce::String>());
}

juce::String PluginHeader::onSavePresetAs(const juce::String& name,
                                          const std::vector<juce::String>& categories)
{
    // Stored before the save, so even a refused name becomes SAVE's name afterwards.
    rememberedName = name;
    return delegate != nullptr ? delegate->savePresetAs(name, categories) : juce::String("Nothing to save.");
}

bool PluginHeader::wouldReplacePreset(const juce::String& name)
{
    // Without a manager, no name counts as replacing a preset.
    return presetManager != nullptr && presetManager->wouldReplaceUserPreset(name);
}

void PluginHeader::onDeletePreset()
{
    if (delegate == nullptr || presetManager == nullptr)
        return;
    if (Preset* current = presetManager->getCurrentPreset())
    {
        const auto row = std::find(presets.begin(), presets.end(), current);
        // A preset that is not in the shown list leaves no row to step from.
        vacantRow = row != presets.end() ? static_cast<int>(row - presets.begin()) : -1;
        // The sound is now saved nowhere: SAVE asks for a name again.
        rememberedName.clear();
        delegate->deletePreset(current);
    }
}

void PluginHeader::onSelectedCategoriesChanged(const std::vector<juce::String>& categories)
{
    // A new category filter gives another list, so the vacant row no longer applies.
    vacantRow = -1;
    if (delegate != nullptr)
        delegate->onSelectedCategoriesChanged(categories);
}

void PluginHeader::onSearchStringChanged(const juce::String& text)
{
    vacantRow = -1;
    if (delegate != nullptr)
        delegate->onSearchStringChanged(text);
}

void PluginHeader::onPresetFav(Preset* preset)
{
    if (delegate != nullptr)
        delegate->onPresetFav(preset);
}

void PluginHeader::resized()
{
    const auto W = static_cast<float>(getWidth()), H = static_cast<float>(getHeight());
    const float mh = CommonLookAndFeel::of(*this).getHorizontalMargin(),
                mv = CommonLookAndFeel::of(*this).getVerticalMargin();
    // Every header item is s high. The navigator takes a quarter of the inner width, centred, and
    // the name fills the gap between the logo and the navigator.
    const float s = H - 2.0f * mv;
    auto place = [&](juce::Component& c, float x, float width)
    { c.setBounds(juce::Rectangle<float>(x, mv, width, s).toNearestInt()); };
    place(*logoButton, 3.0f * mh, s);
    place(*makerLogoButton, W - 3.0f * mh - s, s);
    const float n = (W - 2.0f * mh) / 4.0f;
    const float navigatorX = mh + (W - 2.0f * mh - n) / 2.0f;
    place(navigator, navigatorX, n);
    const float nameX = 3.0f * mh + s + 4.0f;
    place(nameButton, nameX, navigatorX - 4.0f - nameX);
    newVersionButton.setBounds(nameButton.getBounds());

    // The arrows are centred on the preset name beside them.
    const float arrow = 0.6f * s;
    previousButton.setBounds(juce::Rectangle<float>(0.0f, 0.2f * s, arrow, arrow).toNearestInt());
    nextButton.setBounds(juce::Rectangle<float>(n - arrow, 0.2f * s, arrow, arrow).toNearestInt());
    presetNameButton.setBounds(
        juce::Rectangle<float>(arrow + 2.0f, 0.0f, n - 2.0f * arrow - 6.0f, s).toNearestInt());

    // Example with W=1000, H=60 and both margins 10: s=40, n=245, the navigator at 377.5 and
    // arrows of 24. Randomize sits at 646.5, undo at 710.5 and redo at 750.5. The quality selector
    // starts at 814.5, 96 wide, and ends before the maker logo at 930.
    const float randomizeX = navigatorX + n + arrow;
    place(randomizeButton, randomizeX, s);
    place(undoButton, randomizeX + s + arrow, s);
    place(redoButton, randomizeX + 2.0f * s + arrow, s);
    place(qualitySelector, randomizeX + 3.0f * s + 2.0f * arrow, 2.4f * s);
}

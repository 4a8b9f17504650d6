/*
 * Builds a plugin header over a real processor and its preset manager, inside a window laid out
 * for a given scale. The rig's members are constructed in declaration order, so the version-check
 * environment and folders exist before the processor. The header, relay and delegate are wired in
 * the constructor body. Header events reach HeaderRelay, which updates the manager and pushes the
 * filtered preset list back to the header. The relay is destroyed before the header it refers to.
 */
#pragma once
// A header wired to an in-process processor the way the editor wires it: a delegate that relays the
// header's events to the preset library, and the window's metrics and bounds for a given scale.
// Its folders are temporary and the version check is off unless a test points it at its own server.

#include "Brantor2Processor.h"
#include "Fixtures.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"
#include "UI/PluginHeader.h"

#include "FontData.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

// Implements the header's delegate by applying each event to the preset manager and refreshing the
// header's list. Randomise, undo, redo and browser opening are counted for the tests to read.
class HeaderRelay : public PluginHeaderDelegate
{
public:
    HeaderRelay(PluginProcessor& p, PluginHeader& h) : processor(p), manager(p.getPresetManager()), header(h)
    {
    }

    // After any list change the current preset is reselected, if there is one, so the header's
    // selection matches the manager.
    void updatePresetsList()
    {
        header.setPresets(manager.filterPresets());
        if (Preset* current = manager.getCurrentPreset())
            header.selectPreset(current);
    }
    void onPresetDirectorySelected(PresetDirectory* directory) override
    {
        manager.selectedDirectory = directory;
        updatePresetsList();
    }
    void onPresetSelected(Preset* preset) override
    {
        if (manager.setPreset(preset))
            header.selectPreset(manager.getCurrentPreset());
    }
    juce::String savePreset(Preset* preset) override
    {
        // The name and categories are copied before the save, so nothing is read through the
        // preset pointer once the manager has changed its presets.
        const juce::String name = preset->name;
        const std::vector<juce::String> categories = preset->categories;
        return savePresetAs(name, categories);
    }
    juce::String savePresetAs(const juce::String& name, const std::vector<juce::String>& categories) override
    {
        // An empty problem means the save succeeded. In that case the list is refreshed and the
        // new preset is made current by name. Otherwise the problem text is returned and nothing
        // changes.
        const juce::String problem = manager.trySavePresetAs(name, categories);
        if (problem.isEmpty())
        {
            header.setPresets(manager.filterPresets());
            manager.setPreset(name, true);
            header.selectPreset(manager.getCurrentPreset());
        }
        return problem;
    }
    void deletePreset(Preset* preset) override
    {
        // The list is refreshed only when the manager reports the deletion.
        if (manager.deletePreset(preset))
            header.setPresets(manager.filterPresets());
    }
    void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) override
    {
        manager.selectedCategories = categories;
        updatePresetsList();
    }
    void onSearchStringChanged(const juce::String& text) override
    {
        manager.searchText = text;
        updatePresetsList();
    }
    // The preset argument is not used. The list is refreshed and the favourites are then written
    // out.
    void onPresetFav(Preset*) override
    {
        updatePresetsList();
        manager.saveFavoritePresets();
    }
    void onRandomize() override { ++randomized; }
    void onUndo() override { ++undone; }
    void onRedo() override { ++redone; }
    // Each opening is counted in browserClosedByName. Favourites are then reloaded before the list
    // is refreshed, so the list reflects them.
    void onPresetBrowserOpened() override
    {
        ++browserClosedByName;
        processor.retrieveFavoritePresets();
        updatePresetsList();
    }

    // Counters read by tests to confirm which delegate calls arrived.
    int randomized = 0, undone = 0, redone = 0, browserClosedByName = 0;

private:
    PluginProcessor& processor;
    PresetManager& manager;
    PluginHeader& header;
};

// Sets the version check's environment while the header is built and used, then puts it back: no
// endpoint turns the check off, an endpoint (a server of the test's own) replaces the maker's.
class VersionCheckEnvironment
{
public:
    explicit VersionCheckEnvironment(const juce::String& url = {})
    {
        if (url.isEmpty())
            set("TELOMA_UPDATE_CHECK", "0");
        else
        {
            set("TELOMA_UPDATE_CHECK", "1");
            set("TELOMA_UPDATE_URL", url);
        }
    }
    ~VersionCheckEnvironment()
    {
        // Each variable is restored to its earlier value, or removed if it had none.
        for (const auto& [name, value] : saved)
            if (value.has_value())
                setenv(name.toRawUTF8(), value->toRawUTF8(), 1);
            else
                unsetenv(name.toRawUTF8());
    }

private:
    void set(const juce::String& name, const juce::String& value)
    {
        // The earlier value, or its absence, is saved before overwriting, so the destructor can
        // restore it.
        const char* before = std::getenv(name.toRawUTF8());
        saved.emplace_back(name, before != nullptr ? std::optional<juce::String>(before) : std::nullopt);
        setenv(name.toRawUTF8(), value.toRawUTF8(), 1);
    }

    std::vector<std::pair<juce::String, std::optional<juce::String>>> saved;
};

inline std::unique_ptr<juce::XmlElement> makerLogo()
{
    int size = 0;
    // getNamedResource fills size, and the bytes are parsed as UTF-8 SVG markup.
    const char* data = FontData::getNamedResource("QUARNE_svg", size);
    return juce::parseXML(juce::String::fromUTF8(data, size));
}

inline std::unique_ptr<juce::XmlElement> appLogo()
{
    return juce::parseXML("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                          "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"none\" stroke=\"#00b8f8\"/></svg>");
}

inline std::vector<juce::String> designCategories()
{
    return {"Soft", "Hard", "Textured", "Experimental", "Rythmic", "Utils"};
}

inline std::unique_ptr<PluginHeader> makeHeader(const juce::XmlElement* app, const juce::XmlElement* maker)
{
    // Empty images are passed for the two image arguments.
    return std::make_unique<PluginHeader>(app, juce::Image(), juce::Image(), maker, designCategories(), false,
                                          "qrneteloma");
}

// The editor's window: the palette background under the header and the overlays, and the metrics they
// follow.
struct Window : juce::Component, CommonLookAndFeel::Owner
{
    // The header and overlays are drawn over this fill. The layout tests sample it as the header
    // background.
    void paint(juce::Graphics& g) override { g.fillAll(Quarne::background); }
    // Children that look up their Owner get the window's metrics from here.
    const CommonLookAndFeel& getMetrics() const override { return metrics; }

    CommonLookAndFeel metrics;
};

struct HeaderRig
{
    // Members are already built when this body runs, so the logos exist before the header that
    // takes them.
    explicit HeaderRig(float scale = 1.0f, const juce::String& versionUrl = {}) : environment(versionUrl)
    {
        header = makeHeader(app.get(), maker.get());
        relay = std::make_unique<HeaderRelay>(processor, *header);
        PresetManager& manager = processor.getPresetManager();
        header->selectCategories(manager.selectedCategories);
        header->setPresetManager(&manager);
        // The relay is created before it is installed, and the header is handed the manager before
        // any delegate call can refresh the list.
        header->setDelegate(relay.get());
        // Overlays are added hidden. They become visible only when the header opens one.
        for (Overlay* overlay : header->getOverlays())
            window.addChildComponent(overlay);
        window.addAndMakeVisible(*header);
        // Layout comes before directories and presets are given to the header.
        setScale(scale);
        std::vector<PresetDirectory*> directories;
        for (const auto& directory : manager.getDirectories())
            directories.push_back(directory.get());
        header->setDirectories(directories);
        // Fills the header with the manager's filtered presets and selects the current one.
        relay->updatePresetsList();
    }
    ~HeaderRig()
    {
        // The relay holds a reference to the header, so it is released first.
        relay.reset();
        header.reset();
    }

    // Lays out a window of 1000 x 500 times the scale, as the editor does.
    void setScale(float scale)
    {
        const float W = 1000.0f * scale, H = 500.0f * scale;
        // Metrics are set up for a 500 px base height and then told the window's actual height, so
        // the header height follows the scale. At scale 1.5 the header is about 73 px tall and the
        // overlays take the remaining 677 px.
        window.metrics.initValues(500.0f, false, true);
        window.metrics.setCurrentWindowHeight(H);
        window.setSize(static_cast<int>(W), static_cast<int>(H));
        const float h = window.metrics.getHeaderHeight();
        header->setBounds(0, 0, static_cast<int>(W), static_cast<int>(h));
        for (Overlay* overlay : header->getOverlays())
            overlay->setBounds(0, juce::roundToInt(h), static_cast<int>(W), juce::roundToInt(H - h));
    }

    PresetManager& manager() { return processor.getPresetManager(); }
    PresetBrowser& browser() { return header->getPresetBrowser(); }

    // Declared before the processor, so the environment and folders are in place when it is built
    // and stay until after it is destroyed.
    TemporaryFolders folders;
    VersionCheckEnvironment environment;
    Brantor2Processor processor;
    std::unique_ptr<juce::XmlElement> app = appLogo(), maker = makerLogo();
    Window window;
    std::unique_ptr<PluginHeader> header;
    std::unique_ptr<HeaderRelay> relay;
};

#pragma once
// The editor as data: pages, sections, per-parameter controls, enable rules, control swaps, preset
// categories and logos. A product derives from it; the editor reads it once when it is built.

#include "ParameterUISettings.h"
#include "UI/MutableGroup.h"
#include "UI/ParameterGroup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Page;
class PluginHeader;

class PluginDesign
{
public:
    PluginDesign();
    virtual ~PluginDesign();
    PluginDesign(const PluginDesign&) = delete;
    PluginDesign& operator=(const PluginDesign&) = delete;

    virtual std::vector<ParameterGroup*> getParameterGroups() { return {}; }
    virtual std::vector<MutableGroup*> getMutableGroups() { return {}; }
    // The colour of a modulation destination that no section shows: the background for "None".
    virtual juce::Colour getCustomColorForModulationDestination(const std::string& name);
    virtual int getRefreshRate() { return 60; }
    virtual std::vector<Page*> getUiStack() = 0;
    // A new map on every call.
    virtual std::map<int, ParameterUISettings> getUiSettings() = 0;
    virtual juce::Image getSmallLogo() { return {}; }
    virtual juce::Image getTransparentLogo() { return {}; }
    virtual const juce::XmlElement* getAppLogo() { return nullptr; }
    virtual const juce::XmlElement* getQuarneLogo() = 0;
    virtual std::vector<juce::String> getCategories() { return {}; }

    // Reads the pages and settings and creates the header.
    void build(const std::string& productCode);

    std::vector<Page*> uiStack;
    std::map<int, ParameterUISettings> uiSettings;
    std::unique_ptr<PluginHeader> header;
    int width = 1000;
    int height = 500;
    float minScale = 0.8f;
    float maxScale = 1.5f;
};

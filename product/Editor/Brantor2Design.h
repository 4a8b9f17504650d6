#pragma once
// The product's editor design: the four pages, their ten sections, the control of every parameter, the
// enable rules of the filters and the LFO triplets, the LFO rate swaps, the categories and the logos.

#include "Editors/PluginDesign.h"

#include <array>
#include <memory>
#include <vector>

class Section;

class Brantor2Design : public PluginDesign
{
public:
    Brantor2Design();
    ~Brantor2Design() override;

    std::vector<ParameterGroup*> getParameterGroups() override;
    std::vector<MutableGroup*> getMutableGroups() override;
    std::vector<Page*> getUiStack() override;
    std::map<int, ParameterUISettings> getUiSettings() override;
    const juce::XmlElement* getAppLogo() override { return appLogo.get(); }
    const juce::XmlElement* getQuarneLogo() override { return quarneLogo.get(); }
    std::vector<juce::String> getCategories() override;

    const std::vector<std::unique_ptr<Section>>& getSections() const { return sections; }

private:
    std::unique_ptr<juce::XmlElement> appLogo;
    std::unique_ptr<juce::XmlElement> quarneLogo;
    std::vector<std::unique_ptr<Section>> sections;
    std::vector<std::unique_ptr<Page>> pages;
    std::vector<std::unique_ptr<ParameterGroup>> parameterGroups;
    std::vector<std::unique_ptr<MutableGroup>> mutableGroups;
};

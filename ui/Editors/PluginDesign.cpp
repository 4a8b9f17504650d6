/*
 * Fills the design's pages and per-parameter settings from the product's overrides and creates the
 * header with its logos and categories; it also supplies the fallback colour for destinations no
 * section shows.
 */
#include "PluginDesign.h"

#include "LookAndFeel/Quarne.h"
#include "UI/PluginHeader.h"

PluginDesign::PluginDesign() = default;
PluginDesign::~PluginDesign() = default;

juce::Colour PluginDesign::getCustomColorForModulationDestination(const std::string& name)
{
    return name == "None" ? Quarne::background : Quarne::white;
}

void PluginDesign::build(const std::string& productCode)
{
    uiStack = getUiStack();
    uiSettings = getUiSettings();
    header.reset();
    header = std::make_unique<PluginHeader>(getAppLogo(), getSmallLogo(), getTransparentLogo(), getQuarneLogo(),
                                            getCategories(), false, productCode);
}

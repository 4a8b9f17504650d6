/*
 * Switches overlays through the overlays vector, whose order matches the EOverlay values. The
 * members it points at are declared before it, so they are already built.
 */
#include "OverlaysManager.h"

OverlaysManager::OverlaysManager(const std::vector<juce::String>& categories, bool showDirectoryPanel,
                                 const juce::XmlElement* appLogoSvg, juce::Image transparentLogo)
    : aboutOverlay(appLogoSvg, std::move(transparentLogo)),
      presetBrowser(categories, showDirectoryPanel), overlays{&aboutOverlay, &presetBrowser}
{
}

bool OverlaysManager::toggle(EOverlay overlay)
{
    // Read before the loop hides everything, so toggling the same overlay twice hides it again.
    const bool visible = !get(overlay).isVisible();
    for (size_t i = 0; i < overlays.size(); ++i)
        overlays[i]->setVisible(i == static_cast<size_t>(overlay) && visible);
    return visible;
}

void OverlaysManager::show(EOverlay overlay)
{
    for (size_t i = 0; i < overlays.size(); ++i)
        overlays[i]->setVisible(i == static_cast<size_t>(overlay));
}

void OverlaysManager::hideAll()
{
    for (Overlay* overlay : overlays)
        overlay->setVisible(false);
}

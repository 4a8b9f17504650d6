#pragma once
// Owns the header's overlays, the about panel and the preset browser, and shows at most one of them.

#include "AboutOverlay.h"
#include "Browser/PresetBrowser.h"

#include <vector>

class OverlaysManager
{
public:
    enum EOverlay
    {
        about = 0,
        browser = 1,
    };

    OverlaysManager(const std::vector<juce::String>& categories, bool showDirectoryPanel,
                    const juce::XmlElement* appLogoSvg, juce::Image transparentLogo);

    // Shows the overlay if it was hidden, hides it if it was shown, and hides every other one;
    // returns whether it is now visible.
    bool toggle(EOverlay overlay);
    void show(EOverlay overlay);
    void hideAll();

    Overlay& get(EOverlay overlay) { return *overlays[static_cast<size_t>(overlay)]; }
    PresetBrowser& getBrowser() { return presetBrowser; }
    AboutOverlay& getAbout() { return aboutOverlay; }
    // The about panel first, then the browser.
    const std::vector<Overlay*>& getOverlays() const { return overlays; }

private:
    AboutOverlay aboutOverlay;
    PresetBrowser presetBrowser;
    std::vector<Overlay*> overlays;
};

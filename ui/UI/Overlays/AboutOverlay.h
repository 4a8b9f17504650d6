#pragma once
// The about panel: the product's logo, name and version, and a link to the maker's home page.

#include "Overlay.h"

#include <memory>

class AboutOverlay : public Overlay
{
public:
    // The logo is drawn from the SVG when there is one, else from the image.
    AboutOverlay(const juce::XmlElement* appLogoSvg, juce::Image transparentLogo);

    juce::Button& getLogo() { return *logo; }
    juce::Label& getName() { return name; }
    juce::Label& getVersion() { return version; }
    juce::HyperlinkButton& getLink() { return link; }

    void resized() override;

private:
    std::unique_ptr<juce::Button> logo;
    juce::Label name, version;
    juce::HyperlinkButton link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutOverlay)
};

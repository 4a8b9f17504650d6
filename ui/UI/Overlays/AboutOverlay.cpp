/*
 * Builds the about panel's logo button, name and version labels and home-page link, and lays them
 * out top to bottom in fractions of the overlay's height. The logo comes from the SVG when one is
 * given, otherwise from the image.
 */
#include "AboutOverlay.h"

#include "LookAndFeel/Quarne.h"
#include "UI/MakerAddresses.h"

// The link gets its address at construction: JUCE's URL assignment copies the empty post data with a
// null memcpy, its copy constructor does not.
AboutOverlay::AboutOverlay(const juce::XmlElement* appLogoSvg, juce::Image transparentLogo)
    : link(MakerAddresses::homePageForDisplay(), juce::URL(MakerAddresses::homePage()))
{
    if (appLogoSvg != nullptr)
    {
        auto button = std::make_unique<juce::DrawableButton>("APP", juce::DrawableButton::ImageFitted);
        const auto drawable = juce::Drawable::createFromSVG(*appLogoSvg);
        button->setImages(drawable.get());
        logo = std::move(button);
    }
    else
    {
        auto button = std::make_unique<juce::ImageButton>("APP");
        // The same image serves the normal, over and down states at full opacity with no overlay
        // colour; the button keeps its size and the image is rescaled with it, keeping
        // proportions.
        button->setImages(false, true, true, transparentLogo, 1.0f, {}, transparentLogo, 1.0f, {},
                          transparentLogo, 1.0f, {});
        logo = std::move(button);
    }
    addAndMakeVisible(*logo);

    name.setText(JucePlugin_Name, juce::dontSendNotification);
    name.setJustificationType(juce::Justification::centred);
    name.setColour(juce::Label::textColourId, juce::Colours::white);
    version.setText(juce::String("version ") + JucePlugin_VersionString, juce::dontSendNotification);
    version.setJustificationType(juce::Justification::centred);
    version.setColour(juce::Label::textColourId, Quarne::blue);
    // Neither label has a border or takes clicks.
    for (juce::Label* label : {&name, &version})
    {
        label->setBorderSize({});
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }

    link.setJustificationType(juce::Justification::centred);
    link.setColour(juce::HyperlinkButton::textColourId, Quarne::blue);
    addAndMakeVisible(link);
}

void AboutOverlay::resized()
{
    // The base class lays out first.
    Overlay::resized();
    const int W = getWidth(), H = getHeight();
    // E is the logo's side, 18 percent of the height, and also sizes the fonts: at H = 500, E =
    // 90, the name font is 49.5 and the version and link fonts 36.
    const float E = 0.18f * static_cast<float>(H);
    logo->setBounds(juce::Rectangle<float>((static_cast<float>(W) - E) / 2.0f, 0.0f, E, E).toNearestInt());
    name.setBounds(0, logo->getBottom(), W, H / 8);
    name.setFont(Quarne::getFontBold().withHeight(0.55f * E));
    // Raised 8 pixels so the version overlaps the bottom of the name's area.
    version.setBounds(0, name.getBottom() - 8, W, H / 16);
    version.setFont(Quarne::getFontLight().withHeight(0.4f * E));
    const int linkHeight = H / 9;
    // The link is pinned to the bottom, a ninth of the height tall.
    link.setBounds(0, H - linkHeight, W, linkHeight);
    link.setFont(Quarne::getFontLight().withHeight(0.4f * E), false, juce::Justification::centred);
}

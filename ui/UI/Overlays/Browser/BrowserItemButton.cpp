/*
 * Draws a browser row's icon, either a directory type's picture or a preset's star that toggles
 * its favourite mark. setElement decides the role: only presets enable the button and take clicks,
 * and paint follows the element's kind. Each toggle writes the mark into the preset and passes it
 * to the delegate.
 */
#include "BrowserItemButton.h"

#include "BrowserListBoxItem.h"
#include "FontData.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "Preset/Preset.h"
#include "UI/Controls/Icons/PresetPackPath.h"
#include "UI/Controls/Icons/StarPath.h"

BrowserItemButton::BrowserItemButton(BrowserListBoxItemDelegate* itemDelegate) : delegate(itemDelegate)
{
    setClickingTogglesState(true);
    // Since clicking toggles the state, the toggle has already flipped when this runs, so
    // getToggleState is the new mark; a missing element or a directory is ignored.
    onClick = [this]
    {
        if (element == nullptr || element->objectKind != PresetObject::PresetKind)
            return;
        auto* preset = static_cast<Preset*>(element);
        preset->setIsFavorite(getToggleState());
        if (delegate != nullptr)
            delegate->onPresetFav(preset);
    };
}

void BrowserItemButton::setElement(PresetObject* newElement)
{
    element = newElement;
    const bool isPreset = element != nullptr && element->objectKind == PresetObject::PresetKind;
    // A non-preset is disabled and lets clicks through to the row beneath.
    setEnabled(isPreset);
    setInterceptsMouseClicks(isPreset, false);
    // Set without notification so assigning a row's element never runs onClick and writes the mark
    // back.
    setToggleState(isPreset && static_cast<Preset*>(element)->favourite, juce::dontSendNotification);
    repaint();
}

void BrowserItemButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool)
{
    // A row with no element shows no icon.
    if (element == nullptr)
        return;
    const auto square = getLocalBounds().toFloat();
    if (element->objectKind == PresetObject::DirectoryKind)
    {
        paintDirectoryIcon(g, square);
        return;
    }
    const juce::Path star = StarPath().path(0.0f, 0.0f, square.getWidth(), square.getHeight());
    const juce::Colour colour = isMouseOverButton ? juce::Colours::white.darker(0.2f) : juce::Colours::white;
    g.setColour(colour);
    // A favourite's star is filled; the outline is stroked either way.
    if (getToggleState())
        g.fillPath(star);
    g.strokePath(star, juce::PathStrokeType(CommonLookAndFeel::of(*this).getLineWidth(),
                                            juce::PathStrokeType::curved));
}

void BrowserItemButton::paintDirectoryIcon(juce::Graphics& g, juce::Rectangle<float> square)
{
    // Reached only for DirectoryKind, which makes this cast valid.
    const auto type = static_cast<PresetDirectory*>(element)->getType();
    g.setColour(juce::Colours::white);
    const float side = square.getWidth();
    // The "All" directory has no icon.
    if (type == PackInfo::All)
        return;
    if (type == PackInfo::User)
    {
        const juce::Image user = juce::ImageCache::getFromMemory(FontData::USER_png, FontData::USER_pngSize);
        g.drawImage(user, square, juce::RectanglePlacement::centred);
        return;
    }
    if (type == PackInfo::Favourites)
    {
        juce::Path star;
        // A five-pointed star with radii 0.15 and 0.35 of the side, e.g. 6 and 14 pixels at side
        // 40.
        star.addStar(square.getCentre(), 5, 0.15f * side, 0.35f * side);
        g.fillPath(star);
        return;
    }
    // Every other directory type gets the pack outline.
    g.strokePath(
        PresetPackPath().path(0.0f, 0.0f, side, square.getHeight()),
        juce::PathStrokeType(CommonLookAndFeel::of(*this).getLineWidth(), juce::PathStrokeType::curved));
}

/*
 * Lays out a panel of controls that are owned elsewhere. The constructor fixes the columns and,
 * when there is a state parameter, records whether that switch lacks a slot of its own; when asked
 * to grey its controls, it also builds a ParameterGroup tying every slot id to the switch.
 * addControl sorts each container into the title-bar switch, the LED or the id map, and
 * initControls colours them and hides the alternatives. resized computes the inset content area,
 * places the title row and then each slot by weighted units, and paint draws a background image
 * cached per pixel size.
 */
#include "Section.h"

#include "Controls/LED/LEDContainer.h"
#include "Controls/OnOff/OnOffContainer.h"
#include "Controls/UIContainer.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"

#include <algorithm>
#include <cctype>

namespace
{
// A slot's ids are its own parameter first, then its alternatives, which share its place.
std::vector<int> slotIds(const UIParameter& slot)
{
    std::vector<int> ids{slot.parameterId};
    ids.insert(ids.end(), slot.alternativeIds.begin(), slot.alternativeIds.end());
    return ids;
}

// True when no slot of any column holds the id (alternatives are not searched), also with no columns.
bool stateIsNotInColumns(const std::vector<UIColumn>& columns, int id)
{
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
            if (slot.parameterId == id)
                return false;
    return true;
}
} // namespace

Section::Section(std::vector<UIColumn> sectionColumns, std::string sectionTitle, juce::Colour sectionColour,
                 int stateId, int ledId, bool hide, bool paintBack, bool greyWhenOff)
    : columns(std::move(sectionColumns)), title(std::move(sectionTitle)), colour(sectionColour),
      stateParameterId(stateId), ledParameterId(ledId), hideTitle(hide), paintBackground(paintBack)
{
    if (stateParameterId >= 0)
    {
        // Only a state parameter without a slot of its own becomes the title-bar switch; see
        // addControl.
        stateNotLaidOut = stateIsNotInColumns(columns, stateParameterId);
        if (greyWhenOff)
        {
            std::vector<int> governed;
            for (const auto& column : columns)
                for (const auto& slot : column.parameters)
                    for (int id : slotIds(slot))
                        governed.push_back(id);
            // Every slot id, alternatives included, is governed by the section's state parameter.
            group = std::make_unique<ParameterGroup>(
                std::vector<ParameterGroup::StateParameter>{{stateParameterId, {}}}, std::move(governed));
        }
    }
    // The section draws the window's background below its own, so nothing behind it is drawn again
    // whenever one of its controls changes.
    setOpaque(paintBackground);
    if (!hideTitle)
    {
        std::string upper = title;
        // The cast to unsigned char keeps std::toupper defined for bytes above 127.
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        titleLabel.setText(upper, juce::dontSendNotification);
        titleLabel.setJustificationType(juce::Justification::centred);
        titleLabel.setColour(juce::Label::textColourId, colour);
        titleLabel.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(titleLabel);
    }
}

Section::~Section() = default;

void Section::addControl(int id, UIContainer* container)
{
    addAndMakeVisible(container);
    // When the state parameter has a slot of its own, its container falls through to the id map
    // and is placed like any other control.
    if (id == stateParameterId && stateNotLaidOut)
    {
        stateButton = dynamic_cast<OnOffContainer*>(container);
        if (stateButton != nullptr)
            stateButton->setIsStateButton();
    }
    else if (id == ledParameterId)
    {
        // The LED is shown without its title and is treated as a trigger.
        led = dynamic_cast<LEDContainer*>(container);
        if (led != nullptr)
        {
            led->setDisplayTitle(false);
            led->setIsTrigger(true);
        }
    }
    else
        controls[id] = container;
}

UIContainer* Section::controlFor(int id) const
{
    const auto it = controls.find(id);
    return it != controls.end() ? it->second : nullptr;
}

void Section::initControls()
{
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
        {
            if (stateButton != nullptr)
                stateButton->setMainColor(colour);
            if (led != nullptr)
                led->setMainColor(colour);
            // The main control takes the slot; its alternatives get the same bounds in
            // displayControls but start hidden here.
            if (UIContainer* control = controlFor(slot.parameterId))
                control->setMainColor(colour);
            for (int alternative : slot.alternativeIds)
                if (UIContainer* other = controlFor(alternative))
                {
                    other->setVisible(false);
                    other->setMainColor(colour);
                }
        }
}

bool Section::containsParam(int id) const
{
    // The full id list is rebuilt on each call.
    const auto ids = getParams();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<int> Section::getParams() const
{
    std::vector<int> ids;
    // If the state id also sits in a slot, it appears twice in the list.
    if (stateParameterId != -1)
        ids.push_back(stateParameterId);
    if (ledParameterId != -1)
        ids.push_back(ledParameterId);
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
            for (int id : slotIds(slot))
                ids.push_back(id);
    return ids;
}

void Section::resized()
{
    const int insetX = static_cast<int>(CommonLookAndFeel::of(*this).getVerticalMargin());
    const int insetY = static_cast<int>(CommonLookAndFeel::of(*this).getHorizontalMargin());
    // The sizes are clamped so that a section smaller than twice its inset gets an empty content
    // area instead of a negative one.
    content = {insetX, insetY, std::max(0, getWidth() - 2 * insetX), std::max(0, getHeight() - 2 * insetY)};
    if (content.getWidth() < 1)
        content.setWidth(0);
    if (content.getHeight() < 1)
        content.setHeight(0);
    displayTitle();
    displayControls();
}

void Section::displayTitle()
{
    if (hideTitle)
    {
        titleHeight = 0.0f;
        return;
    }
    const juce::Font font = CommonLookAndFeel::of(*this).getTitleFont();
    titleLabel.setFont(font);
    // The title row is 10% taller than the font, and the switch at the far left and the LED at the
    // far right take squares of that side; a 20px font gives 22px squares.
    titleHeight = 1.1f * font.getHeight();
    const int side = static_cast<int>(titleHeight);
    titleLabel.setBounds(content.getX(), content.getY(), content.getWidth(), side);
    if (stateButton != nullptr)
        stateButton->setBounds(0, content.getY(), side, side);
    if (led != nullptr)
        led->setBounds(static_cast<int>(static_cast<float>(getWidth()) - titleHeight), content.getY(), side,
                       side);
}

void Section::displayControls()
{
    if (columns.empty())
        return;
    float maxUnits = 0.0f, totalWidth = 0.0f;
    for (const auto& column : columns)
    {
        float units = 0.0f;
        for (const auto& slot : column.parameters)
            units += slot.height + slot.spacingBefore;
        maxUnits = std::max(maxUnits, units);
        totalWidth += column.width;
    }
    // Columns with no slot height or no width leave every control where it was, which also avoids
    // a division by zero.
    if (maxUnits <= 0.0f || totalWidth <= 0.0f)
        return;
    // Units become pixels here: with column widths 1 and 2 over 300px, a unit is 100px wide, and
    // with a tallest column of 4 units and 220px of content under a 20px title, a unit is 50px
    // high.
    const float unitHeight = (static_cast<float>(content.getHeight()) - titleHeight) / maxUnits;
    const float unitWidth = static_cast<float>(content.getWidth()) / totalWidth;
    const float x0 = static_cast<float>(content.getX()), y0 = static_cast<float>(content.getY());
    float xUnits = 0.0f;
    for (const auto& column : columns)
    {
        float yUnits = 0.0f;
        for (const auto& slot : column.parameters)
        {
            yUnits += slot.spacingBefore;
            // Positions are truncated, so the extra pixel in width and height closes the gaps
            // between neighbours; in that example, a slot after 2 units and a spacing of 1 starts
            // 20 + 150px below the content top.
            const juce::Rectangle<int> bounds(
                static_cast<int>(xUnits * unitWidth + x0),
                static_cast<int>(titleHeight + (yUnits * unitHeight + y0)),
                static_cast<int>(column.width * slot.widthFactor * unitWidth + 1.0f),
                static_cast<int>(slot.height * unitHeight + 1.0f));
            // Every id of the slot gets the same bounds, so showing an alternative needs no new
            // layout.
            for (int id : slotIds(slot))
                if (UIContainer* control = controlFor(id))
                    control->setBounds(bounds);
            yUnits += slot.height;
        }
        xUnits += column.width;
    }
}

void Section::paint(juce::Graphics& g)
{
    if (!paintBackground || getWidth() <= 0 || getHeight() <= 0)
        return;
    // The physical scale lets the cached image match the screen's pixels, for example 2 on a
    // high-density display.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    g.drawImage(backgroundFor(scale), getLocalBounds().toFloat());
}

const juce::Image& Section::backgroundFor(float scale)
{
    const int w = std::max(1, juce::roundToInt(static_cast<float>(getWidth()) * scale));
    const int h = std::max(1, juce::roundToInt(static_cast<float>(getHeight()) * scale));
    // The image is reused while the pixel size matches; a resize or a change of scale redraws it.
    if (background.getWidth() == w && background.getHeight() == h)
        return background;
    // The image is RGB with no alpha, which matches the opaque flag set in the constructor.
    background = juce::Image(juce::Image::RGB, w, h, false);
    juce::Graphics g(background);
    g.addTransform(juce::AffineTransform::scale(scale));
    g.fillAll(Quarne::background);
    // The gradient runs from 21% of the colour at the top to 1% at the bottom, inside a one-pixel
    // border of plain background.
    const float bottom = std::max(0.0f, static_cast<float>(getHeight()) - 2.0f);
    g.setGradientFill(
        juce::ColourGradient::vertical(colour.withAlpha(0.21f), 1.0f, colour.withAlpha(0.01f), bottom));
    g.fillRect(juce::Rectangle<int>(1, 1, std::max(0, getWidth() - 2), std::max(0, getHeight() - 2)));
    return background;
}

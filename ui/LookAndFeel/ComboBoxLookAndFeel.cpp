/*
 * Sizes the dropdown text and the popup menu to the scale of the editor that holds the box, and
 * paints the menu's background, items and section headers. The box itself paints nothing and keeps
 * its label at zero size. Opening a menu goes through getOptionsForComboBoxPopupMenu, which stores
 * the editor's ratio in menuRatio before the menu is built. getPopupMenuFont reads that stored
 * ratio, and so does every item and header drawn afterwards, so a menu follows the scale of the
 * box that opened it last.
 */
#include "ComboBoxLookAndFeel.h"

#include "CommonLookAndFeel.h"

#include <algorithm>

juce::Font ComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // Twenty points at the first window's height, times the editor's current ratio: a window grown
    // to 1.5 times its first height gives 30.
    return Quarne::getFontLight().withHeight(20.0f * CommonLookAndFeel::of(box).getCurrentRatio());
}

void ComboBoxLookAndFeel::positionComboBoxText(juce::ComboBox&, juce::Label& label)
{
    // An empty rectangle hides the box's own label, so the box never shows its text.
    label.setBounds({});
}

// Paints nothing, so together with the zero-sized label the box has no visible surface of its own.
void ComboBoxLookAndFeel::drawComboBox(juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
}

juce::PopupMenu::Options ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                             juce::Label&)
{
    // Counts every item of the top-level menu, one by one; separators and section headers are
    // items too and are counted.
    int rows = 0;
    for (juce::PopupMenu::MenuItemIterator item(*box.getRootMenu()); item.next();)
        ++rows;
    // Each full twenty rows add a column to the first one: 19 items give 1 column, 20 give 2 and
    // 45 give 3. The maximum below is never smaller than this minimum and is at least seven.
    const int columns = rows / rowsPerColumn + 1;
    // Stored before the menu exists, because getPopupMenuFont has no component to ask for the
    // scale.
    menuRatio = CommonLookAndFeel::of(box).getCurrentRatio();
    // No item is asked to be aligned with the box: that scrolls a menu which fits on the screen, hiding
    // its first rows behind a scroll arrow. Every column shows whole, the selected item among them.
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(box.getWidth())
        .withMinimumNumColumns(columns)
        .withMaximumNumColumns(std::max(columns, 7));
}

juce::Font ComboBoxLookAndFeel::getPopupMenuFont()
{
    // Twenty-two points times the ratio saved when the last menu opened; before any menu has
    // opened, the ratio is 1.
    return Quarne::getFontLight().withHeight(22.0f * menuRatio);
}

void ComboBoxLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // The opaque fill goes first so that the translucent gradient above it is blended over the
    // dark background.
    g.fillAll(Quarne::background);
    // The main colour runs vertically from a quarter opacity at the top to a twentieth at the
    // bottom.
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(0.25f), 0.0f, 0.0f, colour.withAlpha(0.05f), 0.0f,
                                           static_cast<float>(height), false));
    g.fillRect(0, 0, width, height);
}

void ComboBoxLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool, bool isHighlighted, bool isTicked, bool,
                                            const juce::String& text, const juce::String&,
                                            const juce::Drawable* icon, const juce::Colour* itemColour)
{
    // A separator is a one-pixel white line, eight pixels shorter than the item and centred in it.
    if (isSeparator)
    {
        g.setColour(juce::Colours::white.withAlpha(0.3f));
        g.fillRect(area.withSizeKeepingCentre(area.getWidth() - 8, 1));
        return;
    }
    // An item's own colour takes precedence over the main colour.
    juce::Colour fill = itemColour != nullptr ? *itemColour : colour;
    // Highlighted items brighten and ticked ones keep their colour, while all others darken
    // strongly, so the selected item stands out.
    if (isHighlighted)
        fill = fill.brighter(0.2f);
    else if (!isTicked)
        fill = fill.darker(1.0f);
    g.setColour(fill.withAlpha(0.7f));
    g.fillRect(area.reduced(1));

    const auto inner = area.reduced(4, 0);
    // An icon replaces the text, which is then not drawn.
    if (icon != nullptr)
    {
        icon->drawWithin(g, inner.toFloat(), juce::RectanglePlacement::centred, 1.0f);
        return;
    }
    g.setColour(juce::Colours::white);
    g.setFont(getPopupMenuFont());
    // Text that does not fit is shortened with an ellipsis.
    g.drawText(text, inner, juce::Justification::centred, true);
}

void ComboBoxLookAndFeel::drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                     const juce::String& sectionName)
{
    g.setColour(juce::Colours::white);
    g.setFont(getPopupMenuFont());
    // Headers use the items' font and four-pixel inset but are aligned left and get no fill.
    g.drawText(sectionName, area.reduced(4, 0), juce::Justification::centredLeft, true);
}

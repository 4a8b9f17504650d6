/*
 * A titled dropdown: a value text with optional previous and next arrows over a combo box. Items
 * come from the parameter's index names across its range, or else from the given labels. titles
 * holds only selectable entries, and a combo item's ID is its entry number plus one.
 * parameterChanged, setIndex and setTitles only store into the atomic index and needsUpdate, and
 * update applies them to the text and the combo box. With a parameter, a choice is written to it
 * and comes back through the listener; without one, the index is set directly and the delegate is
 * told.
 */
#include "DropdownListContainer.h"

#include "MenuColumns.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "UI/Controls/ParameterGesture.h"

#include <algorithm>
#include <cmath>

namespace
{
// "InputGain" is shown as "Input Gain": a space before every inner capital letter.
std::string spacedLabel(const std::string& label)
{
    // Every capital after the first character gets a space, consecutive ones included, e.g.
    // "GainDB" becomes "Gain D B".
    std::string text;
    for (size_t i = 0; i < label.size(); ++i)
    {
        if (i > 0 && label[i] >= 'A' && label[i] <= 'Z')
            text += ' ';
        text += label[i];
    }
    return text;
}
} // namespace

void DropdownListContainer::MenuBox::mouseDown(const juce::MouseEvent& event)
{
    // A right-click does not open the menu.
    if (!event.mods.isPopupMenu())
        juce::ComboBox::mouseDown(event);
}

DropdownListContainer::DropdownListContainer(ParameterBase* dropdownParameter, std::string dropdownTitle,
                                             std::vector<std::string> labels,
                                             std::vector<juce::Colour> entryColours)
    : UIContainer(dropdownParameter, std::move(dropdownTitle)),
      listParameter(dropdownParameter != nullptr ? dropdownParameter->asParameter() : nullptr),
      colours(std::move(entryColours)), previousButton("previous", 0.5f, mainColour),
      nextButton("next", 0.0f, mainColour)
{
    periodicUpdate = true;
    if (listParameter != nullptr && listParameter->indexToString != nullptr)
    {
        // One item for each index from minimum to maximum inclusive, e.g. 0..3 gives four.
        for (int v = static_cast<int>(listParameter->minimum); v <= static_cast<int>(listParameter->maximum);
             ++v)
            items.push_back({listParameter->indexToString(v), false});
    }
    else
    {
        for (const auto& label : labels)
            items.push_back({spacedLabel(label), false});
    }
    // Items built here have no headers, so titles lines up with items one to one.
    for (const auto& item : items)
        titles.add(juce::String(item.title));
    // Per-entry colours apply only when some were supplied.
    useColours = !colours.empty();
    rebuildMenu();

    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setColour(juce::Label::textColourId, mainColour);
    valueLabel.setInterceptsMouseClicks(false, false);
    lookAndFeel.setMainColour(mainColour);
    comboBox.setLookAndFeel(&lookAndFeel);
    addAndMakeVisible(valueLabel);
    addAndMakeVisible(comboBox);
    addAndMakeVisible(previousButton);
    addAndMakeVisible(nextButton);
    previousButton.onClick = [this] { onPreviousClick(); };
    nextButton.onClick = [this] { onNextClick(); };
    comboBox.onChange = [this] { onDropdownItemSelected(); };
}

DropdownListContainer::~DropdownListContainer()
{
    if (tree != nullptr)
        tree->removeParameterListener(attachedId, this);
    // The combo box must not keep its pointer to the lookAndFeel member, so it is cleared here.
    comboBox.setLookAndFeel(nullptr);
}

void DropdownListContainer::attach(juce::AudioProcessorValueTreeState& parameterTree)
{
    if (listParameter == nullptr)
    {
        // Without a parameter nothing is listened to; the flag only makes the next update show the
        // current index.
        needsUpdate.store(true, std::memory_order_release);
        return;
    }
    attachedId = juce::String(listParameter->name);
    parameterTree.addParameterListener(attachedId, this);
    rangedParameter = parameterTree.getParameter(attachedId);
    tree = &parameterTree;
    // The current value is pushed through the listener path, so the display is right before any
    // change arrives.
    if (rangedParameter != nullptr)
        parameterChanged(attachedId, rangedParameter->convertFrom0to1(rangedParameter->getValue()));
}

void DropdownListContainer::parameterChanged(const juce::String&, float value)
{
    // The value is rounded to an index, e.g. 2.0 gives 2.
    index.store(static_cast<int>(std::round(value)), std::memory_order_relaxed);
    needsUpdate.store(true, std::memory_order_release);
}

void DropdownListContainer::setIndex(int newIndex)
{
    index.store(newIndex, std::memory_order_relaxed);
    needsUpdate.store(true, std::memory_order_release);
}

void DropdownListContainer::update()
{
    if (!needsUpdate.exchange(false, std::memory_order_acquire))
        return;
    const int i = index.load(std::memory_order_relaxed);
    // An index outside titles leaves the text as it was.
    if (i >= 0 && i < titles.size())
    {
        valueLabel.setText(titles[i], juce::dontSendNotification);
        fitValueFont();
    }
    comboBox.setSelectedId(i + 1, juce::dontSendNotification);
}

void DropdownListContainer::onDropdownItemSelected()
{
    // ID 0, no selection, gives −1 and is ignored.
    const int selected = comboBox.getSelectedId() - 1;
    if (selected >= 0)
        choose(selected);
}

void DropdownListContainer::onPreviousClick()
{
    const int count = titles.size();
    if (count > 0)
    {
        const int i = index.load(std::memory_order_relaxed);
        // Previous wraps, e.g. with five entries index 0 goes to 4, 3 goes to 2 and an
        // out-of-range 7 goes to 4.
        choose(i <= 0 ? count - 1 : std::min(i, count) - 1);
    }
}

void DropdownListContainer::onNextClick()
{
    const int count = titles.size();
    if (count > 0)
    {
        const int i = index.load(std::memory_order_relaxed);
        // Next wraps to 0 from the last entry or from a negative index.
        choose(i + 1 >= count || i < 0 ? 0 : i + 1);
    }
}

void DropdownListContainer::choose(int newIndex)
{
    if (listParameter != nullptr)
    {
        // Writes only when the value differs; the display then changes when the listener reports
        // back.
        if (tree != nullptr && rangedParameter != nullptr &&
            rangedParameter->convertFrom0to1(rangedParameter->getValue()) != static_cast<float>(newIndex))
            setParameterAsGesture(*tree, *rangedParameter, static_cast<float>(newIndex));
        return;
    }
    // Without a parameter the choice takes effect here and the delegate gets the new index and its
    // title.
    setIndex(newIndex);
    if (dropdownDelegate != nullptr)
        dropdownDelegate->onDropdownValueChanged(this, newIndex, titles[newIndex].toStdString());
}

void DropdownListContainer::useArrows(bool use)
{
    arrows = use;
    previousButton.setVisible(use);
    nextButton.setVisible(use);
    resized();
}

void DropdownListContainer::setTitles(const std::vector<DropdownItem>& newItems)
{
    items = newItems;
    titles.clear();
    for (const auto& item : items)
        if (!item.isHeader)
            titles.add(juce::String(item.title));
    rebuildMenu();
    needsUpdate.store(true, std::memory_order_release);
}

void DropdownListContainer::setColors(std::vector<juce::Colour> newColours)
{
    // After forceUseMainColor, later colour lists are ignored.
    if (coloursLocked)
        return;
    colours = std::move(newColours);
    useColours = true;
    rebuildMenu();
}

void DropdownListContainer::forceUseMainColor()
{
    coloursLocked = true;
    useColours = false;
    rebuildMenu();
}

void DropdownListContainer::rebuildMenu()
{
    comboBox.clear(juce::dontSendNotification);
    std::vector<bool> isHeader;
    std::vector<int> entryOf; // each item's entry number, -1 for a header
    int entries = 0;
    for (const auto& item : items)
    {
        isHeader.push_back(item.isHeader);
        // Example: items [header, a, b, header, c] give entryOf [−1, 0, 1, −1, 2].
        entryOf.push_back(item.isHeader ? -1 : entries++);
    }
    const bool grouped = std::find(isHeader.begin(), isHeader.end(), true) != isHeader.end();
    std::vector<MenuColumns::Row> rows;
    if (grouped)
        rows = MenuColumns::layOut(isHeader, ComboBoxLookAndFeel::rowsPerColumn);
    else
        // Without groups the menu balances its columns itself.
        for (size_t i = 0; i < items.size(); ++i)
            rows.push_back({i});
    juce::PopupMenu& menu = *comboBox.getRootMenu();
    for (const auto& row : rows)
    {
        const auto& item = items[row.item];
        if (item.isHeader)
            menu.addSectionHeader(juce::String(item.title));
        else
        {
            const auto entry = static_cast<size_t>(entryOf[row.item]);
            // Colours are picked by entry number, not item position, so headers do not shift them;
            // entries beyond the list use the main colour.
            const juce::Colour colour = useColours && entry < colours.size() ? colours[entry] : mainColour;
            menu.addColouredItem(static_cast<int>(entry) + 1, juce::String(item.title), colour);
        }
        if (row.breakAfter)
            menu.addColumnBreak();
    }
    // Clearing dropped the selection, so the current index is selected again.
    comboBox.setSelectedId(index.load(std::memory_order_relaxed) + 1, juce::dontSendNotification);
}

void DropdownListContainer::setMainColor(juce::Colour colour)
{
    const bool changed = colour != mainColour;
    UIContainer::setMainColor(colour);
    // Entries draw in the main colour only when per-entry colours are off, so only then does a
    // colour change need the menu rebuilt.
    if (!useColours && changed)
        rebuildMenu();
    applyColour();
}

void DropdownListContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    applyColour();
}

void DropdownListContainer::applyColour()
{
    // Greyed controls show the main colour at 40% alpha.
    const juce::Colour shown = isGrey ? mainColour.withAlpha(0.4f) : mainColour;
    valueLabel.setColour(juce::Label::textColourId, shown);
    lookAndFeel.setMainColour(shown);
    previousButton.setColor(shown);
    nextButton.setColor(shown);
    repaint();
}

void DropdownListContainer::resized()
{
    UIContainer::resized();
    const auto width = static_cast<float>(getWidth());
    const float l = labelHeight;
    const float a = static_cast<float>(getHeight()) - l;
    const float pad = 2.0f * CommonLookAndFeel::of(*this).getLineWidth();
    const float arrow =
        arrows ? std::min({0.25f * width, 18.0f * CommonLookAndFeel::of(*this).getLineWidth(), 0.8f * a})
               : 0.0f;
    const auto top = static_cast<int>(l);
    previousButton.setBounds(static_cast<int>(pad), top, static_cast<int>(arrow), static_cast<int>(a));
    nextButton.setBounds(static_cast<int>(width - arrow), top, static_cast<int>(arrow), static_cast<int>(a));
    valueLabel.setBounds(static_cast<int>(pad + arrow), top,
                         static_cast<int>(width - 2.0f * arrow - 2.0f * pad), static_cast<int>(a - pad));
    comboBox.setBounds(0, top, getWidth(), static_cast<int>(a));
    fitValueFont();
}

void DropdownListContainer::fitValueFont()
{
    juce::Font font = CommonLookAndFeel::of(*this).getValueFont();
    const auto room =
        static_cast<float>(valueLabel.getWidth() - valueLabel.getBorderSize().getLeftAndRight());
    // When the text is too wide the font shrinks by room over width, e.g. room 100, width 125 and
    // height 20 give 0.98 · 20 · 0.8 = 15.68.
    const float width = font.getStringWidthFloat(valueLabel.getText());
    // A text wider than its field would be squeezed, cut, or broken onto a second line where the
    // height allows one.
    // (The width follows the height nearly in proportion: two percent spare make up for the rest.)
    if (room > 0.0f && width > room)
        font = font.withHeight(0.98f * font.getHeight() * room / width);
    valueLabel.setFont(font);
}

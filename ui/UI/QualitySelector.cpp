/*
 * Keeps the quality names and the render-quality names, each with the index currently shown. A
 * click builds a popup menu from both lists. The item the user picks is turned back into choose or
 * chooseRender, which update the shown index and then tell the delegate.
 */
#include "QualitySelector.h"

QualitySelector::QualitySelector() : juce::TextButton("quality")
{
    setVisible(false);
    menuLook.setMainColour(Quarne::blue);
}

void QualitySelector::setChoices(const juce::StringArray& names)
{
    choices = names;
    // A new list always starts with its first entry shown, so call showChoice afterwards to
    // reflect a different current setting.
    shown = 0;
    setButtonText(choices.isEmpty() ? juce::String() : "HQ " + choices[0]);
    setVisible(!choices.isEmpty());
}

void QualitySelector::setRenderChoices(const juce::StringArray& names)
{
    renderChoices = names;
    shownRender = 0;
}

void QualitySelector::showChoice(int index)
{
    // Repeating the shown index changes nothing, and an index out of range is ignored, so the text
    // stays as it was.
    if (index == shown || index < 0 || index >= choices.size())
        return;
    shown = index;
    setButtonText("HQ " + choices[index]);
}

void QualitySelector::showRenderChoice(int index)
{
    if (index >= 0 && index < renderChoices.size())
        shownRender = index;
}

juce::PopupMenu QualitySelector::createMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLook);
    for (int i = 0; i < choices.size(); ++i)
        menu.addItem(i + 1, "HQ " + choices[i], true, i == shown);
    if (!renderChoices.isEmpty())
        menu.addSectionHeader("Render");
    for (int i = 0; i < renderChoices.size(); ++i)
        menu.addItem(firstRenderItem + i, renderChoices[i], true, i == shownRender);
    return menu;
}

void QualitySelector::choose(int index)
{
    if (index < 0 || index >= choices.size())
        return;
    // The delegate is told even when the picked choice was already the shown one.
    showChoice(index);
    if (delegate != nullptr)
        delegate->onQualityChosen(index);
}

void QualitySelector::chooseRender(int index)
{
    if (index < 0 || index >= renderChoices.size())
        return;
    showRenderChoice(index);
    if (delegate != nullptr)
        delegate->onRenderQualityChosen(index);
}

juce::PopupMenu::Options QualitySelector::menuOptions()
{
    return menuLook.getOptionsForButtonMenu(*this);
}

void QualitySelector::clicked()
{
    createMenu().showMenuAsync(menuOptions(),
                               [safe = juce::Component::SafePointer<QualitySelector>(this)](int item)
                               {
                                   // The pointer turns null if the button was deleted while the
                                   // menu was open, and item 0 means nothing was picked; item 3
                                   // gives choice 2, and item 102 gives render choice 1.
                                   if (safe == nullptr || item <= 0)
                                       return;
                                   if (item >= firstRenderItem)
                                       safe->chooseRender(item - firstRenderItem);
                                   else
                                       safe->choose(item - 1);
                               });
}

/*
 * Implements one parameter's editor. The constructor wires Return and OK to onConfirm and the
 * default button to onSetToDefault. setControl binds the host parameter and the control's
 * parameter description, then fills the field through textForValue. onConfirm turns the text back
 * into a plain value with parseValue, and setValue writes that value to the host parameter.
 * textForValue and parseValue both ask showsPeriod, so a rate shown as a period is written and
 * read in the same convention.
 */
#include "ControlEditorParameter.h"

#include "LookAndFeel/Quarne.h"
#include "Processors/ParameterText.h"

#include <cmath>

ControlEditorParameter::ControlEditorParameter(juce::UndoManager* undo) : undoManager(undo)
{
    nameLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    nameLabel.setJustificationType(juce::Justification::centred);
    unitLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    unitLabel.setJustificationType(juce::Justification::centredLeft);

    valueEditor.setLookAndFeel(&lookAndFeel);
    valueEditor.setColour(juce::TextEditor::backgroundColourId, Quarne::background.brighter(0.04f));
    valueEditor.setSelectAllWhenFocused(true);
    valueEditor.setJustification(juce::Justification::centredLeft);
    // Return and OK share onConfirm, and any typing clears the red mark left by a refused value.
    valueEditor.onReturnKey = [this] { onConfirm(); };
    valueEditor.onTextChange = [this] { setMarked(false); };
    setMarked(false);

    for (juce::TextButton* button : {&okButton, &defaultButton})
    {
        button->setLookAndFeel(&lookAndFeel);
        button->setColour(juce::TextButton::buttonColourId, Quarne::background.brighter(0.04f));
        button->setColour(juce::TextButton::buttonOnColourId, Quarne::background);
    }
    okButton.setColour(juce::TextButton::textColourOnId, Quarne::blue);
    defaultButton.setColour(juce::TextButton::textColourOnId, juce::Colours::grey);
    okButton.onClick = [this] { onConfirm(); };
    defaultButton.onClick = [this] { onSetToDefault(); };

    addAndMakeVisible(nameLabel);
    addAndMakeVisible(valueEditor);
    addAndMakeVisible(okButton);
    addAndMakeVisible(defaultButton);
    addAndMakeVisible(unitLabel);
}

// Detaches the member look-and-feel from the children that were given it in the constructor.
ControlEditorParameter::~ControlEditorParameter()
{
    valueEditor.setLookAndFeel(nullptr);
    okButton.setLookAndFeel(nullptr);
    defaultButton.setLookAndFeel(nullptr);
}

bool ControlEditorParameter::showsPeriod(const Parameter& p)
{
    return p.unit == Rate && !p.hasFlag(ShowAsFrequency);
}

juce::String ControlEditorParameter::getUnitString(const Parameter* p)
{
    if (p == nullptr)
        return {};
    switch (p->unit)
    {
    case Percent:
        return "%";
    case Seconds:
        return "s";
    case Milliseconds:
        return "ms";
    case Degrees:
    case 11:
        return juce::String::fromUTF8("\xc2\xb0");
    case Rate:
        return p->hasFlag(ShowAsFrequency) ? "Hz" : "ms";
    case Frequency:
        return "Hz";
    case 9:
        return "st";
    case Decibels:
        return "dB";
    default:
        return {};
    }
}

juce::String ControlEditorParameter::textForValue(const Parameter& p, float plainValue)
{
    const juce::StringArray names = ParameterText::choices(p);
    if (!names.isEmpty())
    {
        // Choice values count from the parameter's minimum unless it has a destination group. With
        // minimum 1, a plain value of 3 picks names[2]. An index out of range falls through to the
        // numeric text.
        const int index = juce::roundToInt(plainValue - (p.destinationGroup != nullptr ? 0.0f : p.minimum));
        if (index >= 0 && index < names.size())
            return names[index];
    }
    // Five significant digits, without trailing zeros.
    const double value =
        showsPeriod(p) ? 1000.0 / static_cast<double>(plainValue) : static_cast<double>(plainValue);
    // A zero or non-finite value is written as 0, and so is the infinite period of a zero rate.
    // This also keeps log10 away from zero.
    if (value == 0.0 || !std::isfinite(value))
        return "0";
    // Decimals give five significant digits. 440 has floor(log10)=2, so 2 decimals make 440.00,
    // trimmed to 440. 0.0123 gets 6 decimals, 0.012300, trimmed to 0.0123. From 10000 up there are
    // none.
    const int decimals = juce::jmax(0, 4 - static_cast<int>(std::floor(std::log10(std::abs(value)))));
    juce::String text(value, decimals);
    if (text.containsChar('.'))
        text = text.trimCharactersAtEnd("0").trimCharactersAtEnd(".");
    return text;
}

juce::String ControlEditorParameter::parseValue(const Parameter& p, const juce::String& text,
                                                float& plainValue)
{
    // Bare numbers follow the unit shown: milliseconds when the field shows a period, hertz
    // otherwise.
    const auto bare = showsPeriod(p) ? ParameterText::BareRate::milliseconds : ParameterText::BareRate::hertz;
    float value = 0.0f;
    const juce::String problem = ParameterText::parse(p, text, value, bare);
    if (problem.isNotEmpty())
        return problem;
    // A parse that yields NaN or infinity is refused as well; plainValue is only written on
    // success.
    if (!std::isfinite(value))
        return "\"" + text + "\" is not a number";
    plainValue = value;
    return {};
}

void ControlEditorParameter::setControl(const EditableParameter& control)
{
    treeParameter = control.treeParameter;
    parameter = control.control.parameter;
    nameLabel.setText(control.control.name, juce::dontSendNotification);
    unitLabel.setText(getUnitString(parameter), juce::dontSendNotification);
    if (treeParameter != nullptr && parameter != nullptr)
        valueEditor.setText(
            textForValue(*parameter, treeParameter->convertFrom0to1(treeParameter->getValue())), false);
    setMarked(false);
    // Brings the field to the front without focusing it; focus is grabbed only while the field is
    // on screen.
    valueEditor.toFront(false);
    if (valueEditor.isShowing())
        valueEditor.grabKeyboardFocus();
}

void ControlEditorParameter::setMarked(bool mark)
{
    marked = mark;
    const juce::Colour text = mark ? Quarne::red : juce::Colours::white;
    valueEditor.setColour(juce::TextEditor::outlineColourId, mark ? Quarne::red : juce::Colours::white);
    valueEditor.setColour(juce::TextEditor::focusedOutlineColourId, mark ? Quarne::red : Quarne::blue);
    valueEditor.setColour(juce::TextEditor::textColourId, text);
    valueEditor.applyColourToAllText(text);
    valueEditor.repaint();
}

void ControlEditorParameter::setValue(float plainValue)
{
    // Starting a transaction before the change keeps this value out of whatever undo step was
    // still open.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    // The gesture brackets the single change so the host records it as one edit. treeParameter
    // must be set here, which both callers check.
    treeParameter->beginChangeGesture();
    treeParameter->setValueNotifyingHost(treeParameter->convertTo0to1(plainValue));
    treeParameter->endChangeGesture();
}

bool ControlEditorParameter::onConfirm()
{
    if (treeParameter == nullptr || parameter == nullptr)
        return false;
    float value = 0.0f;
    const juce::String problem = parseValue(*parameter, valueEditor.getText(), value);
    if (problem.isNotEmpty())
    {
        setMarked(true);
        // The reason stays as the field's tooltip until a later confirm succeeds.
        valueEditor.setTooltip(problem);
        return false;
    }
    valueEditor.setTooltip({});
    setValue(value);
    if (delegate != nullptr)
        delegate->onConfirm();
    return true;
}

void ControlEditorParameter::onSetToDefault()
{
    if (treeParameter == nullptr || parameter == nullptr)
        return;
    setValue(parameter->defaultValue);
    if (delegate != nullptr)
        delegate->onConfirm();
}

void ControlEditorParameter::resized()
{
    // Three rows of H/3: the name, then the field (half the width), unit (a sixth) and OK (a
    // third), then the default button across the whole width. With H=90, each row is 30 high and
    // its controls are 22 high after 4-pixel insets.
    const int W = getWidth(), H = getHeight();
    nameLabel.setBounds(0, 0, W, H / 3);
    valueEditor.setBounds(4, H / 3 + 4, W / 2 - 4, H / 3 - 8);
    unitLabel.setBounds(W / 2 + 4, H / 3 + 4, W / 6 - 4, H / 3 - 8);
    okButton.setBounds(2 * W / 3 + 4, H / 3 + 4, W / 3 - 8, H / 3 - 8);
    defaultButton.setBounds(4, 2 * H / 3 + 4, W - 8, H / 3 - 8);
    nameLabel.setFont(Quarne::getFontLight().withHeight(0.25f * static_cast<float>(H)));
    unitLabel.setFont(Quarne::getFontLight().withHeight(0.2f * static_cast<float>(H)));
    valueEditor.applyFontToAllText(Quarne::getFontLight().withHeight(0.2f * static_cast<float>(H)));
}

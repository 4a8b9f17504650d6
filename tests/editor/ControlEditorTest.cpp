// The control editor: exact values typed in the parameter's own texts, typing mistakes that change
// nothing, rates typed as periods, set-to-default, and the panel's layout for one or two controls.

#include "Brantor2Processor.h"
#include "Fixtures.h"
#include "LookAndFeel/Quarne.h"
#include "Processors/ParameterText.h"
#include "UI/Overlays/ControlEditorOverlay.h"
#include "UiActions.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Builds a processor with temporary folders and a 1000 by 450 overlay tied to the processor's undo
// manager. The overlay is built from `processor`, so `processor` must stay declared after
// `folders` and before `overlay`.
struct ControlEditorRig
{
    ControlEditorRig()
    {
        // A fixed size lets the panel test work out the expected geometry from the overlay's width
        // and height.
        overlay.setBounds(0, 0, 1000, 450);
        overlay.setVisible(true);
    }

    // Returns the kernel's own description of the parameter, which `ParameterText::parse` reads
    // and which holds the `defaultValue` the tests compare against.
    Parameter* parameter(const char* id)
    {
        return processor.getProductKernel().getParameters()->findParameter(id);
    }
    juce::RangedAudioParameter* hosted(const char* id) { return processor.getTreeState().getParameter(id); }
    // Turns the host's normalised 0..1 value back into the parameter's own units (dB for
    // InputGain, Hz for Filter1Freq), so every check compares user values.
    float value(const char* id) { return hosted(id)->convertFrom0to1(hosted(id)->getValue()); }
    // Pairs the host parameter with a ControlParameter over the kernel parameter; the overlay
    // takes a list of these, one per editor.
    EditableParameter editable(const char* id) { return {hosted(id), ControlParameter(id, parameter(id))}; }
    // Writes pending parameter values into the tree, as the tree's timer does, so undo records them.
    void settle() { processor.getCurrentTreeState(); }
    // Swaps in a single control and shows the overlay again, because applying a value or setting
    // the default hides it. The returned reference is editor 0, which the next `open` reuses.
    ControlEditorParameter& open(const char* id)
    {
        overlay.setControls({editable(id)});
        overlay.setVisible(true);
        return overlay.getEditor(0);
    }

    TemporaryFolders folders;
    Brantor2Processor processor;
    ControlEditorOverlay overlay{&processor.getUndoManager()};
};
} // namespace

// Checks parsing as a table: success returns an empty message and writes the value; refusal
// returns a non-empty message and leaves the output alone, which the -999 sentinel detects.
TEST(ParameterText, TakesTheParametersOwnTextsAndUnits)
{
    ControlEditorRig rig;
    struct Case
    {
        const char* id;
        const char* text;
        float value;
    };
    // Units are optional and may follow a space, "k" multiplies by 1000 and exponents are read.
    // Choices match their names in any case, so "pre" gives 1. The sync rate "1/4" is the choice
    // at index 12. Periods become rates, so 250ms gives 1/0.25 = 4 Hz and 2s gives 0.5 Hz.
    // Lfo1Smooth is kept in ms, so 0.2s gives 200.
    const Case accepted[] = {{"InputGain", "-3dB", -3.0f},
                             {"InputGain", "-3 dB", -3.0f},
                             {"InputGain", "12", 12.0f},
                             {"Filter1Freq", "440Hz", 440.0f},
                             {"Filter1Freq", "2.5k", 2500.0f},
                             {"Filter1Freq", "2.5kHz", 2500.0f},
                             {"Filter1Freq", "1e3", 1000.0f},
                             {"DryWet", "50%", 50.0f},
                             {"Filter1State", "Post", 2.0f},
                             {"Filter1State", "pre", 1.0f},
                             {"Lfo1SyncRate", "1/4", 12.0f},
                             {"Lfo1FreeRate", "4Hz", 4.0f},
                             {"Lfo1FreeRate", "250ms", 4.0f},
                             {"Lfo1FreeRate", "2s", 0.5f},
                             {"Lfo1Smooth", "0.2s", 200.0f},
                             {"DCBlockerState", "Off", 0.0f},
                             {"EnvelopeFollowerAttack", "20ms", 20.0f}};
    for (const auto& c : accepted)
    {
        float value = -999.0f;
        EXPECT_EQ(ParameterText::parse(*rig.parameter(c.id), c.text, value), "") << c.id << " " << c.text;
        EXPECT_NEAR(value, c.value, 1e-3f) << c.id << " " << c.text;
    }
    // Each refusal has a different cause. Causes include a unit from another parameter,
    // non-numbers, nan and inf, and 1e39, which is past float's largest finite value. Others are
    // hex, empty text, 99 dB outside the gain range, an unknown choice name, zero or negative
    // periods, and malformed numbers.
    const Case refused[] = {
        {"InputGain", "-3Hz", 0},     {"InputGain", "abc", 0},    {"InputGain", "nan", 0},
        {"InputGain", "inf", 0},      {"InputGain", "1e39", 0},   {"InputGain", "0x10", 0},
        {"InputGain", "", 0},         {"InputGain", "99", 0},     {"Filter1Freq", "2.5kdB", 0},
        {"Filter1State", "Later", 0}, {"Lfo1FreeRate", "0ms", 0}, {"Lfo1FreeRate", "-5ms", 0},
        {"DryWet", "1.2.3", 0},       {"DryWet", "5e", 0}};
    for (const auto& c : refused)
    {
        float value = -999.0f;
        EXPECT_NE(ParameterText::parse(*rig.parameter(c.id), c.text, value), "") << c.id << " " << c.text;
        EXPECT_EQ(value, -999.0f) << c.id << " " << c.text;
    }
}

// A rate parameter stored in Hz is edited as a period in ms. 1 Hz shows about 1000, and typing 250
// then Return sets 4 Hz within 0.5% and closes the overlay.
TEST(ControlEditor, ARateShownInMillisecondsTakesAPeriod)
{
    ControlEditorRig rig;
    ControlEditorParameter& editor = rig.open("Lfo1FreeRate");
    EXPECT_EQ(editor.getUnitLabel().getText(), "ms");
    // 1 Hz shown as its period (the host parameter keeps it to within its step).
    EXPECT_NEAR(editor.getValueEditor().getText().getFloatValue(), 1000.0f, 2.0f);
    type(editor.getValueEditor(), "250");
    pressReturn(editor.getValueEditor());
    EXPECT_NEAR(rig.value("Lfo1FreeRate"), 4.0f, 4.0f * 0.005f);
    EXPECT_FALSE(rig.overlay.isVisible());
}

// A refused entry does not touch the parameter. It marks the field with a red outline and keeps
// the overlay open so the user can correct it. "3,5" fails because the comma is not read as a
// decimal point, "100" is outside InputGain's range, and "0" ms is a zero period.
TEST(ControlEditor, TypingMistakesLeaveTheParameterAndMarkTheField)
{
    ControlEditorRig rig;
    const char* cases[][2] = {{"InputGain", "3,5"},  {"InputGain", "abc"},  {"InputGain", "inf"},
                              {"InputGain", "nan"},  {"InputGain", "1e39"}, {"InputGain", "100"},
                              {"Lfo1FreeRate", "0"}, {"Lfo1FreeRate", ""},  {"Filter1State", "Later"}};
    for (const auto& [id, text] : cases)
    {
        // Read before opening, so any change made by opening or by a refused OK would show up.
        const float before = rig.value(id);
        ControlEditorParameter& editor = rig.open(id);
        EXPECT_FALSE(editor.isMarked());
        type(editor.getValueEditor(), text);
        click(editor.getOkButton());
        EXPECT_EQ(rig.value(id), before) << id << " " << text;
        EXPECT_TRUE(editor.isMarked()) << id << " " << text;
        EXPECT_EQ(editor.getValueEditor().findColour(juce::TextEditor::outlineColourId), Quarne::red);
        EXPECT_TRUE(rig.overlay.isVisible()) << id << " " << text;
        type(editor.getValueEditor(), "1"); // typing again clears the mark
        EXPECT_FALSE(editor.isMarked());
    }
}

// Applies one value per kind of parameter and checks the unit label; choices and sync rates have
// no unit. Calling `settle` after each apply makes each value its own undo step. The tolerance is
// 0.5% of the value with a floor of 0.005.
TEST(ControlEditor, ValuesInTheParametersTextsAndSetToDefault)
{
    ControlEditorRig rig;
    const std::tuple<const char*, const char*, float, const char*> cases[] = {
        {"InputGain", "-3dB", -3.0f, "dB"},
        {"Filter1Freq", "2.5k", 2500.0f, "Hz"},
        {"Filter1State", "Post", 2.0f, ""},
        {"Lfo1SyncRate", "1/4", 12.0f, ""},
        {"DryWet", "40", 40.0f, "%"}};
    for (const auto& [id, text, expected, unit] : cases)
    {
        ControlEditorParameter& editor = rig.open(id);
        EXPECT_EQ(editor.getUnitLabel().getText(), unit);
        type(editor.getValueEditor(), text);
        click(editor.getOkButton());
        rig.settle();
        EXPECT_NEAR(rig.value(id), expected, 0.005f * std::max(1.0f, std::abs(expected))) << id;
        EXPECT_FALSE(rig.overlay.isVisible());
    }
    EXPECT_EQ(rig.open("Filter1State").getValueEditor().getText(), "Post"); // a choice shows its name

    // The default button writes the kernel parameter's `defaultValue` and closes the overlay like
    // OK.
    ControlEditorParameter& gain = rig.open("InputGain");
    click(gain.getDefaultButton());
    rig.settle();
    EXPECT_EQ(rig.value("InputGain"), rig.parameter("InputGain")->defaultValue);
    EXPECT_FALSE(rig.overlay.isVisible());

    // Each applied value is an undo step of its own.
    rig.processor.undo();
    rig.settle();
    EXPECT_NEAR(rig.value("InputGain"), -3.0f, 0.05f);
    EXPECT_NEAR(rig.value("DryWet"), 40.0f, 0.5f);
    rig.processor.undo();
    rig.settle();
    EXPECT_NEAR(rig.value("DryWet"), 100.0f, 0.5f); // the previous step: DryWet back to its default
}

// The panel is inset by 40% of the width on each side and by the truncated 35% of the height top
// and bottom. At 1000 by 450 that gives x 400, y 157 (from 157.5), width 200 and height 136.
TEST(ControlEditor, OneControlFillsThePanelAndTheSecondEditorStaysHidden)
{
    ControlEditorRig rig;
    const int W = rig.overlay.getWidth(), H = rig.overlay.getHeight();
    rig.overlay.setControls({rig.editable("InputGain")});
    const auto panel = rig.overlay.getPanel();
    EXPECT_EQ(panel, juce::Rectangle<int>(W * 4 / 10, static_cast<int>(H * 0.35f), W - 2 * (W * 4 / 10),
                                          H - 2 * static_cast<int>(H * 0.35f)));
    EXPECT_TRUE(rig.overlay.getEditor(0).isVisible());
    EXPECT_FALSE(rig.overlay.getEditor(1).isVisible());
    // With a single control, the one editor takes the whole panel.
    EXPECT_EQ(rig.overlay.getEditor(0).getBounds(), panel);
    EXPECT_EQ(rig.overlay.getEditor(0).getNameLabel().getText(), "InputGain");

    // Two editors split the panel width with no pixel lost to rounding, since their widths add up
    // to exactly the panel's.
    rig.overlay.setControls({rig.editable("InputGain"), rig.editable("OutputGain")});
    EXPECT_TRUE(rig.overlay.getEditor(1).isVisible());
    EXPECT_EQ(rig.overlay.getEditor(0).getWidth() + rig.overlay.getEditor(1).getWidth(),
              rig.overlay.getPanel().getWidth());
    // Returning to one control hides the second editor again.
    rig.overlay.setControls({rig.editable("InputGain")});
    EXPECT_FALSE(rig.overlay.getEditor(1).isVisible());
}

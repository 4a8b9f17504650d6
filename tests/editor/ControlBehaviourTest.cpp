// How the controls follow their parameters and write them: automation, gestures, undo, repaints.

#include "Brantor2ParameterIds.h"
#include "ControlTestSupport.h"
#include "UI/Controls/Button/SimpleButtonContainer.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/Knob/KnobContainer.h"
#include "UI/Controls/LED/LEDContainer.h"
#include "UI/Controls/OnOff/OnOffContainer.h"
#include "UI/Controls/Radio/RadioContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// The option a switch, radio group or dropdown currently shows.
int shownIndex(UIContainer& container)
{
    // Combo box ids start at 1, so the id minus one is the option index.
    if (auto boxes = childrenOf<juce::ComboBox>(container); !boxes.empty())
        return boxes[0]->getSelectedId() - 1;
    auto buttons = childrenOf<juce::ToggleButton>(container);
    // A switch has a single toggle whose state is the value, 1 when on and 0 when off.
    if (dynamic_cast<OnOffContainer*>(&container) != nullptr)
        return buttons[0]->getToggleState() ? 1 : 0;
    // For a radio group, the first toggled button gives the index; -1 means no button is toggled.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return static_cast<int>(i);
    return -1;
}

using Factory = std::function<std::unique_ptr<UIContainer>(Parameter*)>;

std::unique_ptr<UIContainer> makeSwitch(Parameter* p)
{
    // No labels are passed, so the switch keeps its own drawing.
    return std::make_unique<OnOffContainer>(p, "SWITCH", std::vector<std::string>{});
}
std::unique_ptr<UIContainer> makeRadio(Parameter* p)
{
    return std::make_unique<RadioContainer>(p, "RADIO", std::vector<std::string>{});
}
std::unique_ptr<UIContainer> makeWaveforms(Parameter* p)
{
    return std::make_unique<RadioContainer>(
        p, "SHAPE", std::vector<std::string>{"sin", "tri", "saw", "isaw", "sqr", "rand"});
}
std::unique_ptr<UIContainer> makeDropdown(Parameter* p)
{
    // The entry labels come from the parameter's own value names, and no colours are given.
    return std::make_unique<DropdownListContainer>(p, "MENU", p->valueNames, std::vector<juce::Colour>{});
}

// Keeps the last container, index and title reported through either interface, plus a count of
// every report, so a test can see a report even though no parameter was written.
struct RecordingDelegate : DropdownListContainerDelegate, SimpleButtonContainerDelegate
{
    void onDropdownValueChanged(UIContainer* c, int i, std::string t) override
    {
        container = c;
        index = i;
        title = std::move(t);
        ++calls;
    }
    void onButtonClicked(UIContainer* c) override
    {
        container = c;
        ++calls;
    }
    UIContainer* container = nullptr;
    int index = -1;
    std::string title;
    int calls = 0;
};
} // namespace

// For each kind of control, a value set from another thread shows only after update(). Repaints
// happen only at that update, and a second update with no change repaints nothing. The host sees
// just the one automated change and no gesture, so the widget never wrote the value back.
TEST(Controls, AutomationMovesTheWidgetAtTheNextUpdateAndIsNeverWrittenBack)
{
    const struct
    {
        const char* parameter;
        Factory make;
        float automated;
    } cases[] = {{"DCBlockerState", makeSwitch, 0.0f},
                 {"Filter1State", makeRadio, 2.0f},
                 {"Lfo1Waveform", makeWaveforms, 4.0f},
                 {"Lfo1Destination1", makeDropdown, 5.0f}};
    for (const auto& c : cases)
    {
        ProcessorFixture f;
        auto container = c.make(f.parameter(c.parameter));
        container->attach(f.tree());
        container->update();
        const int before = shownIndex(*container);
        // Before any automation, the widget shows the parameter's default.
        EXPECT_EQ(before, static_cast<int>(f.parameter(c.parameter)->defaultValue)) << c.parameter;

        container->setBounds(0, 0, 100, 100);
        // The counter is taken after setBounds, so it counts only repaints caused by later
        // changes.
        auto& repaints = countRepaints(*container);

        // The host automates from a thread of its own.
        std::thread([&] { f.automate(c.parameter, c.automated); }).join();
        EXPECT_EQ(shownIndex(*container), before) << c.parameter;
        EXPECT_EQ(repaints.count, 0) << c.parameter;
        container->update();
        EXPECT_EQ(shownIndex(*container), static_cast<int>(c.automated)) << c.parameter;
        EXPECT_GT(repaints.count, 0) << c.parameter;
        const int shown = repaints.count;
        container->update();
        EXPECT_EQ(repaints.count, shown) << c.parameter;
        // That one change is the automation itself.
        EXPECT_EQ(f.host.changes.load(), 1) << c.parameter;
        EXPECT_EQ(f.host.gestureBegins.load(), 0) << c.parameter;
        EXPECT_EQ(f.value(c.parameter), c.automated) << c.parameter;
    }
}

TEST(Controls, EachUserChoiceIsOneGestureAndOneUndoStep)
{
    const auto clickButton = [](size_t i)
    { return [i](UIContainer& c) { click(*childrenOf<juce::ToggleButton>(c)[i]); }; };
    const auto chooseEntry = [](int i)
    {
        return [i](UIContainer& c)
        { childrenOf<juce::ComboBox>(c)[0]->setSelectedId(i + 1, juce::sendNotificationSync); };
    };
    const auto arrow = [](const char* name)
    {
        return [name](UIContainer& c)
        {
            for (auto* b : childrenOf<CustomArrowButton>(c))
                if (b->getName() == name)
                    click(*b);
        };
    };
    // Marks an end value as the parameter's maximum, read from the fixture at run time.
    constexpr float last = -1.0f; // the parameter's maximum
    const struct
    {
        const char* what;
        const char* parameter;
        Factory make;
        float before, after;
        std::function<void(UIContainer&)> gesture;
    } cases[] = {
        {"switch that is on", "DCBlockerState", makeSwitch, 1.0f, 0.0f, clickButton(0)},
        {"switch that is off", "Lfo1State", makeSwitch, 0.0f, 1.0f, clickButton(0)},
        {"radio option", "Filter1State", makeRadio, 0.0f, 2.0f, clickButton(2)},
        {"menu entry", "Lfo1Destination1", makeDropdown, 0.0f, 3.0f, chooseEntry(3)},
        {"next arrow", "Lfo1Destination1", makeDropdown, 4.0f, 5.0f, arrow("next")},
        {"next arrow on the last entry", "Lfo1Destination1", makeDropdown, last, 0.0f, arrow("next")},
        {"previous arrow on the first entry", "Lfo1Destination1", makeDropdown, 0.0f, last,
         arrow("previous")},
    };
    for (const auto& c : cases)
    {
        ProcessorFixture f;
        const float maximum = f.parameter(c.parameter)->maximum;
        const float before = c.before == last ? maximum : c.before;
        const float after = c.after == last ? maximum : c.after;
        f.automate(c.parameter, before);
        // An earlier edit of another parameter: the gesture must not merge into its undo step.
        f.undo().beginNewTransaction();
        f.automate("DryWet", 40.0f);
        f.settle();
        auto container = c.make(f.parameter(c.parameter));
        container->attach(f.tree());
        container->update();
        // Resets the counter so only the gesture's writes are counted.
        f.host.changes = 0;

        c.gesture(*container);
        EXPECT_EQ(f.value(c.parameter), after) << c.what;
        // One write bracketed by one begin and one end.
        EXPECT_EQ(f.host.changes.load(), 1) << c.what;
        EXPECT_EQ(f.host.gestureBegins.load(), 1) << c.what;
        EXPECT_EQ(f.host.gestureEnds.load(), 1) << c.what;
        container->update();
        EXPECT_EQ(shownIndex(*container), static_cast<int>(after)) << c.what;

        f.settle();
        f.processor.undo();
        f.settle();
        // A single undo restores this parameter and leaves DryWet at 40, so the gesture formed its
        // own undo step.
        EXPECT_EQ(f.value(c.parameter), before) << c.what;
        EXPECT_EQ(f.value("DryWet"), 40.0f) << c.what;
        container->update();
        EXPECT_EQ(shownIndex(*container), static_cast<int>(before)) << c.what;
    }
}

// Starting from on, the clicks give 0 and then 1. Undoing steps back to 0 and then to 1, after
// which nothing is left to undo: each click is exactly one step.
TEST(Controls, SwitchClickedTwiceMakesTwoUndoSteps)
{
    ProcessorFixture f;
    OnOffContainer container(f.parameter("HardClipState"), "CLIP", {"CLIP", "CLIP"});
    container.attach(f.tree());
    // Clears the history so that only the clicks are counted in it.
    f.undo().clearUndoHistory();
    auto& button = *childrenOf<juce::ToggleButton>(container)[0];
    for (float expected : {0.0f, 1.0f})
    {
        click(button);
        container.update();
        f.settle();
        EXPECT_EQ(f.value("HardClipState"), expected);
    }
    for (float expected : {0.0f, 1.0f})
    {
        ASSERT_TRUE(f.undo().canUndo());
        f.processor.undo();
        f.settle();
        EXPECT_EQ(f.value("HardClipState"), expected);
    }
    EXPECT_FALSE(f.undo().canUndo());
}

TEST(Controls, KnobTurnedThroughItsAttachmentIsOneUndoStep)
{
    ProcessorFixture f;
    KnobContainer knob(f.parameter("InputGain"), "DRIVE", false, {});
    knob.setBounds(0, 0, 120, 120);
    knob.attach(f.tree());
    f.undo().clearUndoHistory();
    auto& slider = *childrenOf<juce::Slider>(knob)[0];
    const auto start = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseDown(mouseEvent(slider, start, start));
    // Three drag positions within one press and release, 20, 40 and 60 pixels above the press
    // point (screen y grows downward).
    for (float up : {20.0f, 40.0f, 60.0f})
    {
        slider.mouseDrag(mouseEvent(slider, start - juce::Point<float>(0.0f, up), start, true));
        f.settle();
    }
    slider.mouseUp(mouseEvent(slider, start - juce::Point<float>(0.0f, 60.0f), start, true));
    f.settle();

    EXPECT_GT(f.value("InputGain"), 5.0f);
    EXPECT_EQ(f.host.gestureBegins.load(), 1);
    EXPECT_EQ(f.host.gestureEnds.load(), 1);
    f.processor.undo();
    f.settle();
    // One undo brings the value back to 0, and nothing is left to undo afterwards, so the whole
    // drag was one step.
    EXPECT_EQ(f.value("InputGain"), 0.0f);
    EXPECT_FALSE(f.undo().canUndo());
}

TEST(Controls, DropdownTitlesFromLabelsOrParameterTexts)
{
    ProcessorFixture f;
    DropdownListContainer fromLabels(f.parameter("Lfo1Destination1"), "DESTINATION",
                                     {"None", "InputGain", "Filter1Freq", "DryWet"}, {});
    // The labels are split into words for display ("InputGain" becomes "Input Gain").
    EXPECT_EQ(fromLabels.getTitles(), juce::StringArray({"None", "Input Gain", "Filter1 Freq", "Dry Wet"}));
    fromLabels.setIndex(2);
    fromLabels.update();
    auto labels = childrenOf<juce::Label>(fromLabels);
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](auto* l) { return l->getText() == "Filter1 Freq"; }));

    // For Filter1State, the given label is not used; the titles are the parameter's own texts.
    DropdownListContainer fromTexts(f.parameter("Filter1State"), "MODE", {"Ignored"}, {});
    EXPECT_EQ(fromTexts.getTitles(), juce::StringArray({"Off", "Pre", "Post"}));
}

TEST(Controls, DropdownEntryColoursFollowSetColorsUntilLockedToTheMainColour)
{
    ProcessorFixture f;
    const std::vector<juce::Colour> palette{Quarne::background, Quarne::green, Quarne::red};
    DropdownListContainer menu(f.parameter("Lfo1Destination1"), "DESTINATION",
                               {"None", "InputGain", "DryWet"},
                               {Quarne::orange, Quarne::orange, Quarne::orange});
    EXPECT_EQ(entryColours(menu), std::vector<juce::Colour>(3, Quarne::orange));
    menu.setColors(palette);
    EXPECT_EQ(entryColours(menu), palette);
    // Once explicit colours are set, a new main colour does not replace them.
    menu.setMainColor(Quarne::mauve);
    EXPECT_EQ(entryColours(menu), palette);

    // From here on every entry takes the main colour: setColors is ignored, while setMainColor
    // still recolours all entries.
    menu.forceUseMainColor();
    EXPECT_EQ(entryColours(menu), std::vector<juce::Colour>(3, Quarne::mauve));
    menu.setColors(palette);
    EXPECT_EQ(entryColours(menu), std::vector<juce::Colour>(3, Quarne::mauve));
    menu.setMainColor(Quarne::yellow);
    EXPECT_EQ(entryColours(menu), std::vector<juce::Colour>(3, Quarne::yellow));
}

TEST(Controls, EditorOnlyDropdownReportsToItsDelegateAndWritesNoParameter)
{
    ProcessorFixture f;
    ParameterBase* tableSlot = f.processor.getKernel().getParameters()->getSlot(ParameterId::TableId);
    ASSERT_EQ(tableSlot->name, "TableId");
    DropdownListContainer list(tableSlot, "TABLEID", {}, {});
    RecordingDelegate delegate;
    list.setDropdownDelegate(&delegate);
    list.attach(f.tree());
    // Entries flagged true are left out of the titles, so "Grit" is at index 2 and has id 3.
    list.setTitles(
        {{"Basics", true}, {"Soft Clip", false}, {"Hard Clip", false}, {"Noisy", true}, {"Grit", false}});
    EXPECT_EQ(list.getTitles(), juce::StringArray({"Soft Clip", "Hard Clip", "Grit"}));
    list.setIndex(0);
    list.update();

    auto& box = *childrenOf<juce::ComboBox>(list)[0];
    // Selecting the combo box reports to the delegate instead of writing the parameter.
    box.setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(delegate.container, &list);
    EXPECT_EQ(delegate.index, 2);
    EXPECT_EQ(delegate.title, "Grit");

    list.setIndex(0);
    list.update();
    // Previous from index 0 wraps to the last entry, index 2.
    for (auto* b : childrenOf<CustomArrowButton>(list))
        if (b->getName() == "previous")
            click(*b);
    EXPECT_EQ(delegate.calls, 2);
    EXPECT_EQ(delegate.index, 2);
    list.update();
    EXPECT_EQ(box.getSelectedId(), 3);
    // Neither selection reached the host as a change or as a gesture.
    EXPECT_EQ(f.host.changes.load(), 0);
    EXPECT_EQ(f.host.gestureBegins.load(), 0);
}

// Host automation arrives on the audio thread: the knob only stores it there, and shows it at the
// editor's next tick; a change on the message thread shows at once.
TEST(Controls, KnobTakesAChangeFromAnotherThreadAtTheNextTick)
{
    ProcessorFixture f;
    KnobContainer knob(f.parameter("InputGain"), "DRIVE", false, {});
    knob.setBounds(0, 0, 100, 100);
    knob.attach(f.tree());
    auto& slider = *childrenOf<juce::Slider>(knob)[0];
    // Automation from another thread only stores the value; the slider keeps its old value until
    // update().
    std::thread([&] { f.automate("InputGain", 24.0f); }).join();
    EXPECT_NE(slider.getValue(), 24.0);
    knob.update();
    EXPECT_NEAR(slider.getValue(), 24.0, 0.05);
    // A change made on this thread moves the slider at once, without waiting for update().
    f.automate("InputGain", -6.0f);
    EXPECT_NEAR(slider.getValue(), -6.0, 0.05);
    knob.update();
    EXPECT_NEAR(slider.getValue(), -6.0, 0.05);
}

// A knob draws its modulated value as an arc while a modulator drives its parameter: a change of that
// value repaints the arc's area only, never the whole knob; with no modulator nothing is drawn, so nothing
// is repainted.
TEST(Controls, KnobRepaintsOnlyItsArcWhenItsModulatedValueChanges)
{
    ProcessorRig rig;
    KnobContainer still(rig.parameter("SequencerRandomness"), "RANDOMNESS", false, {});
    still.setBounds(0, 0, 100, 100);
    still.attach(rig.tree());
    EXPECT_TRUE(still.needsPeriodicUpdate()); // a tick takes the changes made on other threads
    auto& stillRepaints = countRepaints(still);
    // With no modulator on its parameter, a hundred ticks never repaint the knob.
    for (int i = 0; i < 100; ++i)
        still.update();
    EXPECT_EQ(stillRepaints.count, 0);

    const auto& destinations = rig.parameter("Lfo1Destination1")->destinationGroup->destinations;
    const auto drive = std::find_if(destinations.begin(), destinations.end(),
                                    [](const ModulationDestination& d) { return d.name == "InputGain"; });
    ASSERT_NE(drive, destinations.end());
    // Routes the LFO to InputGain by the position of that destination in the list; run() processes
    // audio so the routing takes effect before the knob is built.
    rig.set("Lfo1Destination1", static_cast<float>(drive - destinations.begin()));
    rig.run(512);
    KnobContainer modulated(rig.parameter("InputGain"), "DRIVE", false, {});
    modulated.setBounds(0, 0, 100, 100);
    modulated.attach(rig.tree());
    EXPECT_TRUE(modulated.needsPeriodicUpdate());
    auto& repaints = countRepaints(modulated);
    auto* feedback = rig.kernel().getFeedback(static_cast<size_t>(rig.parameter("InputGain")->index));
    for (float reported : {0.3f, 0.3f, 0.3f, 0.5f, 0.5f, 0.2f})
    {
        // Compared before the store: the repeated 0.3 and 0.5 are not changes, so those ticks must
        // not repaint.
        const bool changed = reported != feedback->load();
        repaints.reset();
        feedback->store(reported);
        modulated.update();
        EXPECT_EQ(repaints.count, changed ? 1 : 0) << reported;
        if (changed)
            EXPECT_LT(repaints.area.getBounds().getHeight(), modulated.getHeight()) << reported;
    }

    rig.set("Lfo1Destination1", 0.0f); // no destination: no arc any more
    rig.run(512);
    // One update takes in the removed routing before counting starts; after that, new feedback
    // values cause no repaint.
    modulated.update();
    repaints.reset();
    for (float reported : {0.1f, 0.7f})
    {
        feedback->store(reported);
        modulated.update();
    }
    EXPECT_EQ(repaints.count, 0);

    rig.set("Lfo1Destination1", static_cast<float>(drive - destinations.begin()));
    rig.run(512);
    modulated.update();
    // With modulation display switched off, a new feedback value repaints nothing either.
    modulated.setShowModulation(false);
    repaints.reset();
    feedback->store(0.9f);
    modulated.update();
    EXPECT_EQ(repaints.count, 0);
}

TEST(Controls, PulsesLightAndFadeThenRepaintsStop)
{
    ProcessorFixture f;
    auto* meter =
        dynamic_cast<ParameterUI*>(f.processor.getKernel().getParameters()->getSlot(ParameterId::Lfo1Meter));
    ASSERT_NE(meter, nullptr);
    ASSERT_EQ(meter->name, "Lfo1Meter");
    auto* pulse = f.processor.getKernel().getFeedback(static_cast<size_t>(meter->index));

    // The knob takes the meter slot as a second parameter, and the LED works as a trigger.
    KnobContainer knob(f.parameter("SequencerRandomness"), meter, "RANDOMNESS", false, {});
    auto lamp = std::make_unique<LEDContainer>(meter, "LED");
    lamp->setIsTrigger(true);
    for (UIContainer* c : {static_cast<UIContainer*>(&knob), static_cast<UIContainer*>(lamp.get())})
    {
        c->setBounds(0, 0, 80, 80);
        c->attach(f.tree());
        EXPECT_TRUE(c->needsPeriodicUpdate());
        auto& repaints = countRepaints(*c);
        pulse->store(1.0f);
        c->update();
        EXPECT_EQ(repaints.count, 1);
        // update() consumes the pulse, setting it back to 0.
        EXPECT_EQ(pulse->load(), 0.0f);
        int ticks = 0;
        // previous starts at -1 so the loop runs at least once; it stops at the first tick without
        // a new repaint, or after 200 ticks.
        for (int previous = -1; previous != repaints.count && ticks < 200; ++ticks)
        {
            previous = repaints.count;
            c->update();
        }
        EXPECT_LT(ticks, 200);
        const int faded = repaints.count;
        // Once the fade is over, further ticks do not repaint.
        for (int i = 0; i < 10; ++i)
            c->update();
        EXPECT_EQ(repaints.count, faded);
    }
}

TEST(Controls, PushButtonReportsClicksAndWritesNothing)
{
    ProcessorFixture f;
    SimpleButtonContainer reset(f.parameter("SequencerLength"), "Reset");
    RecordingDelegate delegate;
    reset.setButtonDelegate(&delegate);
    reset.attach(f.tree());
    auto& button = *childrenOf<juce::TextButton>(reset)[0];
    // The button shows its text in upper case.
    EXPECT_EQ(button.getButtonText(), "RESET");
    click(button);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(delegate.container, &reset);
    EXPECT_EQ(f.host.changes.load(), 0);
}

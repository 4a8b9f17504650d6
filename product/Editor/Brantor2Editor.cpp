/*
 * Wraps the generic editor with what the design cannot express. The constructor caches the
 * sequencer and filter view containers, fills the table list, styles containers, fills the quality
 * selector, and wires the table view and its drawing overlay to the kernel. Parameter changes
 * arrive in parameterChanged: filter view updates happen at once, while sequencer settings are
 * stored in atomic watched slots and applied on the next timer tick. The timer also ticks the
 * table editor controller, reshows the quality settings and follows table index changes made
 * outside the list. The dropdown, button and quality delegates send the user's choices back to the
 * processor or the sequencer view.
 */
#include "Brantor2Editor.h"

#include "Brantor2Design.h"
#include "Brantor2ParameterIds.h"
#include "FilterTypes.h"
#include "LookAndFeel/Quarne.h"
#include "QualityNames.h"
#include "TableEditorController.h"
#include "TableEditorOverlay.h"
#include "UI/Controls/Button/SimpleButtonContainer.h"
#include "UI/Controls/CurveSequencer/CurveSequencerContainer.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/Filter/DoubleFilterContainer.h"
#include "UI/Controls/Meters/PeakMeterContainer.h"
#include "UI/Controls/Radio/RadioContainer.h"
#include "UI/Controls/Slider/SliderContainer.h"
#include "UI/Controls/Waveshaper/TableWaveshaperViewContainer.h"
#include "UI/PluginHeader.h"

#include <cmath>

namespace
{
using namespace ParameterId;

// Steps per beat of each SequencerResolution option.
constexpr std::array<float, 13> resolutionValues{0.0f, 0.0625f, 0.125f, 0.25f, 0.5f,  1.0f, 2.0f,
                                                 3.0f, 4.0f,    6.0f,   8.0f,  16.0f, 32.0f};

// Yields null when the id has no container or its container is of another type, so every caller
// checks the result.
template <typename Container> Container* containerAs(Editor& editor, int id)
{
    return dynamic_cast<Container*>(editor.getContainer(id));
}
} // namespace

// The four watched ids are the sequencer settings that timerCallback sends to the sequencer
// editor.
Brantor2Editor::Brantor2Editor(Brantor2Processor& p)
    : Editor(p, std::make_unique<Brantor2Design>(), std::make_unique<ContainerBuilder>()),
      productProcessor(p), kernel(p.getProductKernel()), watchedParameters{{{SequencerLength},
                                                                            {SequencerResolution},
                                                                            {SequencerRandomness},
                                                                            {SequencerGridSnap}}}
{
    sequencerContainer = containerAs<CurveSequencerContainer>(*this, SequencerStep01Value);
    filterView = containerAs<DoubleFilterContainer>(*this, FilterViewParameter);
    fillTableList();
    styleContainers();
    QualitySelector& quality = getHeader().getQualitySelector();
    juce::StringArray qualities, renderQualities;
    // Both lists are filled in Qualities index order, so an index chosen in the selector maps back
    // through Qualities::at.
    for (int i = 0; i < Qualities::count; ++i)
    {
        qualities.add(QualityNames::name(Qualities::at<Quality>(i)));
        renderQualities.add(QualityNames::name(Qualities::at<RenderQuality>(i)));
    }
    quality.setChoices(qualities);
    quality.setRenderChoices(renderQualities);
    showQualities();
    quality.setDelegate(this);

    // All of the table view wiring, the overlay included, exists only when the design gives the
    // position slot this container type.
    if (auto* view = containerAs<TableWaveshaperViewContainer>(*this, WaveshaperPosition))
    {
        view->setTableData(kernel.getTableDisplayPoints(), kernel.getTableFrameCountSource(),
                           &kernel.tableChanged, &kernel.tableViewFlag);
        // The view asks at each tick for the frames it draws; the kernel recomputes those that changed.
        view->setDisplayRefresh([this](const std::vector<int>& frames)
                                { return kernel.refreshTableDisplay(frames); });
        view->setMainColor(Quarne::red);
        // The view was handed this flag above; raising it makes the view see a change on its first
        // look.
        kernel.tableChanged = true;
        // The pen opens the table editor over the page.
        tableEditor = std::make_unique<TableEditorOverlay>();
        tableEditorController = std::make_unique<TableEditorController>(productProcessor, *tableEditor,
                                                                        [this] { fillTableList(); });
        addChildComponent(*tableEditor);
        tableEditor->setBounds(getControlEditorOverlay().getBounds());
        view->onDraw = [this] { tableEditorController->open(); };
    }
    // Loads the table the kernel currently points at.
    productProcessor.getProductPresetManager().loadTable(kernel.tableIndex);

    if (sequencerContainer != nullptr)
    {
        std::vector<CurveSequencerGrid::Line> lines;
        // Twenty-five grid lines from 0 to 1 in steps of 1/24, both ends included.
        for (int i = 0; i <= 24; ++i)
            lines.push_back({static_cast<float>(i) / 24.0f, {}, 0.4f});
        sequencerContainer->setLines(std::move(lines));
        sequencerContainer->setReferenceValues(0.5f, 0.5f);
        sequencerContainer->setFeedback(kernel.getFeedback(SequencerFeedback));
    }
    if (auto* reset = containerAs<SimpleButtonContainer>(*this, SequencerReset))
        reset->setButtonDelegate(this);

    // Parameter changes reach the editor from here on; the values read below are the current ones.
    startListening();
    if (filterView != nullptr)
    {
        // In the filter view, slot 1 is filter 1 and slot 0 is filter 2; parameterChanged keeps
        // the same mapping.
        filterView->setCurrentState(1, juce::roundToInt(getParameterValue(Filter1State)) != 0);
        filterView->setCurrentState(0, juce::roundToInt(getParameterValue(Filter2State)) != 0);
        filterView->setType(0, FilterTypes::ofFilter2(getParameterValue(Filter2Type)));
        filterView->setType(1, FilterTypes::ofFilter1(getParameterValue(Filter1Type)));
    }
    // Marking every watched slot as changed makes the first tick send all four settings to the
    // sequencer editor.
    for (auto& watched : watchedParameters)
    {
        watched.value = getParameterValue(watched.parameterId);
        watched.changed = true;
    }
}

Brantor2Editor::~Brantor2Editor()
{
    // The timer stops before listening does, so no tick runs while the editor is being torn down.
    stopTimer();
    stopListening();
}

void Brantor2Editor::resized()
{
    Editor::resized();
    if (tableEditor != nullptr)
        tableEditor->setBounds(getControlEditorOverlay().getBounds());
}

// Adds a heading item each time a table's folder differs from the one before it. For example,
// tables in folders A, A, B give A, table, table, B, table; a folder met again after another gets
// a second heading.
void Brantor2Editor::fillTableList()
{
    auto* list = containerAs<DropdownListContainer>(*this, TableId);
    if (list == nullptr)
        return;
    std::vector<DropdownListContainer::DropdownItem> items;
    const std::string* folder = nullptr;
    for (const auto& table : kernel.tableList)
    {
        if (folder == nullptr || *folder != table->folder)
            items.push_back({table->folder, true});
        // Points into the current table's own folder string, which stays alive across the loop.
        folder = &table->folder;
        items.push_back({table->name, false});
    }
    list->setTitles(items);
    list->setIndex(kernel.tableIndex);
    list->setDropdownDelegate(this);
    // Keeps the timer from reporting this index as a change.
    lastTableIndex = kernel.tableIndex;
}

void Brantor2Editor::styleContainers()
{
    for (int id : {InputMeter, OutputMeter})
        if (auto* meter = containerAs<PeakMeterContainer>(*this, id))
        {
            meter->setIsStereo(true);
            meter->setIsUp(true);
        }
    for (int id : {Lfo1Waveform, Lfo2Waveform})
        if (auto* radio = containerAs<RadioContainer>(*this, id))
            radio->setIsWaveform(true);
    for (int id : {Lfo1Meter, Lfo2Meter, EnvelopeFollowerMeter})
        if (auto* meter = containerAs<PeakMeterContainer>(*this, id))
        {
            meter->setIsStereo(false);
            meter->setIsDecibel(false);
            meter->setIsUp(true);
            // The LFO meters are drawn symmetric; the envelope follower meter is not.
            meter->setIsSymmetric(id != EnvelopeFollowerMeter);
        }
    if (auto* gain = containerAs<SliderContainer>(*this, EnvelopeFollowerGain))
        gain->setForceAdapt(false);
    if (auto* meter = containerAs<PeakMeterContainer>(*this, EnvelopeFollowerMeter))
        meter->setForceAdapt(true);
    if (auto* snap = getContainer(SequencerGridSnap))
        snap->setUseMargins(true, true, true, false);
    if (auto* reset = getContainer(SequencerReset))
        reset->setUseMargins(true, true, true, true);
    for (int id : {TableId,
                   DCBlockerState,
                   HardClipState,
                   InputMeter,
                   OutputMeter,
                   Filter1State,
                   Filter1Type,
                   FilterViewParameter,
                   Filter2State,
                   Filter2Type,
                   Lfo1Meter,
                   Lfo1Waveform,
                   Lfo1SyncMode,
                   Lfo1NoTriplets,
                   Lfo2Meter,
                   Lfo2Waveform,
                   Lfo2SyncMode,
                   Lfo2NoTriplets,
                   EnvelopeFollowerMeter,
                   SequencerStep01Value})
        if (auto* container = getContainer(id))
            container->setDisplayTitle(false);
    for (int id : {Lfo1Destination1, Lfo1Destination2, Lfo2Destination1, Lfo2Destination2,
                   EnvelopeFollowerDestination1, EnvelopeFollowerDestination2, SequencerDestination1,
                   SequencerDestination2})
        if (auto* menu = containerAs<DropdownListContainer>(*this, id))
            menu->useArrows(false);
    for (int id : {Filter1Freq, Filter1Res, Filter1Gain, Filter2Freq, Filter2Res, Filter2Gain})
        if (auto* knob = getContainer(id))
            knob->setShowModulation(false);
}

void Brantor2Editor::timerCallback()
{
    Editor::timerCallback();
    // The controller is ticked with the time in seconds.
    if (tableEditorController != nullptr)
        tableEditorController->tick(juce::Time::getMillisecondCounterHiRes() / 1000.0);
    // A state restore, undo or redo may have changed the quality settings.
    showQualities();
    // The kernel's table index can change without this list, so the list is reset only when the
    // index differs from the one last shown.
    if (kernel.tableIndex != lastTableIndex)
    {
        lastTableIndex = kernel.tableIndex;
        if (auto* list = containerAs<DropdownListContainer>(*this, TableId))
            list->setIndex(lastTableIndex);
    }
    // Everything after this point feeds the sequencer editor.
    if (sequencerContainer == nullptr)
        return;
    for (auto& watched : watchedParameters)
    {
        // exchange(false) reads and clears the flag in one step, so a change stored after this
        // point stays flagged for the next tick.
        if (!watched.changed.exchange(false))
            continue;
        const float value = watched.value.load();
        switch (watched.parameterId)
        {
        case SequencerResolution:
            // The option index is rounded and clamped to 0..12 before the lookup: a value of 7.6
            // rounds to 8, which is 4 steps per beat.
            sequencerContainer->setResolution(
                resolutionValues[static_cast<size_t>(juce::jlimit(0, 12, juce::roundToInt(value)))]);
            break;
        case SequencerGridSnap:
            sequencerContainer->setSnap(juce::roundToInt(value) != 0);
            break;
        case SequencerLength:
            sequencerContainer->setSequencerLength(juce::roundToInt(value));
            break;
        case SequencerRandomness:
            // Randomness comes as 0..100 and the sequencer editor takes 0..1, so 50 becomes 0.5.
            sequencerContainer->setRandomness(value / 100.0f);
            break;
        default:
            break;
        }
    }
}

void Brantor2Editor::parameterChanged(const juce::String& parameterId, float value)
{
    Editor::parameterChanged(parameterId, value);
    // Ids outside the filter cases and the watched list pass through both steps unchanged.
    const int index = parameterIndex(parameterId);
    if (filterView != nullptr)
        switch (index)
        {
        case Filter1State:
            filterView->setCurrentState(1, juce::roundToInt(value) != 0);
            break;
        case Filter2State:
            filterView->setCurrentState(0, juce::roundToInt(value) != 0);
            break;
        case Filter1Type:
            filterView->setType(1, FilterTypes::ofFilter1(value));
            break;
        case Filter2Type:
            filterView->setType(0, FilterTypes::ofFilter2(value));
            break;
        default:
            break;
        }
    for (auto& watched : watchedParameters)
        if (watched.parameterId == index)
        {
            // The value is stored before the flag is raised, so a tick that sees the flag reads
            // this value.
            watched.value = value;
            watched.changed = true;
            break;
        }
}

// fillTableList makes this editor the delegate of the table list only, so the index is taken as a
// table choice.
void Brantor2Editor::onDropdownValueChanged(UIContainer*, int index, std::string)
{
    productProcessor.selectTable(index);
}

// Only the sequencer reset button has this editor as its delegate.
void Brantor2Editor::onButtonClicked(UIContainer*)
{
    if (sequencerContainer != nullptr)
        sequencerContainer->reset();
}

void Brantor2Editor::showQualities()
{
    QualitySelector& quality = getHeader().getQualitySelector();
    // Each setting is shown by its position in Qualities, the same order the choices were added
    // in.
    quality.showChoice(Qualities::indexOf(productProcessor.getQuality()));
    quality.showRenderChoice(Qualities::indexOf(productProcessor.getRenderQuality()));
}

void Brantor2Editor::onQualityChosen(int index)
{
    productProcessor.chooseQuality(Qualities::at<Quality>(index));
}

void Brantor2Editor::onRenderQualityChosen(int index)
{
    productProcessor.chooseRenderQuality(Qualities::at<RenderQuality>(index));
}

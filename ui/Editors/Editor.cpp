/*
 * Builds the window from the design and a container builder, keeps the controls in step with the
 * parameter tree, and passes the header's commands on to the preset library and the processor. The
 * constructor has the design build itself and makes one container for each shown parameter. It
 * places each container in the first section that holds it, then gathers enable groups and swap
 * groups and starts the timer. Tree changes reach parameterChanged on any thread; it only writes
 * atomics and marks groups dirty. On each tick, timerCallback reads those marks on the message
 * thread, greys or swaps controls, and refreshes the visible containers.
 */
#include "Editor.h"

#include "ContainerType.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/UIContainer.h"
#include "UI/Page.h"
#include "UI/PluginHeader.h"
#include "UI/Section.h"

#include "Common/ModulationDestination.h"

#include <cmath>

Editor::Editor(PluginProcessor& p, std::unique_ptr<PluginDesign> pluginDesign,
               std::unique_ptr<ContainerBuilder> builder)
    : juce::AudioProcessorEditor(p), processor(p), design(std::move(pluginDesign)),
      presetManager(p.getPresetManager()), pageSelector(std::make_unique<PageSelector>(this)),
      controlEditorOverlay(std::make_unique<ControlEditorOverlay>(&p.getUndoManager()))
{
    // The kernel's flag stays set for as long as the editor exists, and the destructor clears it.
    processor.getKernel().editorOpen = true;
    // This must come first: it fills uiStack and uiSettings and creates the header, and everything
    // below reads them.
    design->build(processor.productCode);
    header = design->header.get();
    header->selectCategories(presetManager.selectedCategories);

    // The containers go into the map keyed by slot index; the group updates later look up their
    // controls by these same ids.
    buildContainers(*builder);

    header->setPresetManager(&presetManager);
    header->setDelegate(this);

    // Enable groups come from each section on every page, followed by any groups the design
    // supplies on its own.
    for (Page* page : design->uiStack)
        for (const auto& entry : page->getEntries())
            if (ParameterGroup* g = entry.section->getGroup())
                parameterGroups.push_back(g);
    for (ParameterGroup* g : design->getParameterGroups())
        parameterGroups.push_back(g);
    mutableGroups = design->getMutableGroups();

    // The design sets the rate, which is 60 per second unless a product overrides it.
    startTimerHz(design->getRefreshRate());

    addAndMakeVisible(header);
    std::vector<std::string> titles;
    for (Page* page : design->uiStack)
    {
        addAndMakeVisible(page);
        titles.push_back(page->getTitle());
    }
    // The page tabs appear only when there is more than one page; otherwise resized gives them no
    // height.
    if (design->uiStack.size() > 1)
    {
        pageSelector->init(titles, processor.currentPage);
        addAndMakeVisible(*pageSelector);
    }
    // Opens on the page the processor remembers. Because constructed is still false, containers
    // are not refreshed here; the first timer tick does that.
    onPageSelected(processor.currentPage);

    // The overlays are added hidden and appear only when something makes them visible.
    for (Overlay* overlay : header->getOverlays())
        addChildComponent(overlay);
    addChildComponent(*controlEditorOverlay);
    addChildComponent(deviceNotice);

    std::vector<PresetDirectory*> directories;
    for (const auto& directory : presetManager.getDirectories())
        directories.push_back(directory.get());
    header->setDirectories(directories);
    header->setPresets(presetManager.filterPresets());
    // The browser opens on the directory the library filters by: ALL until the user picks another.
    if (!directories.empty())
        header->selectDirectory(presetManager.selectedDirectory != nullptr ? presetManager.selectedDirectory
                                                                           : directories.front());

    // The host cannot resize the window, but a corner resizer is shown.
    setResizable(false, true);
    setInitialSize();
    updatePresetsList();
    // From here on, resized stores the window size in the processor and page changes refresh the
    // shown containers.
    constructed = true;
}

Editor::~Editor()
{
    // The timer and the tree listeners stop before anything is torn down, so that neither calls
    // into half-destroyed members. stopListening does nothing if a derived destructor has already
    // stopped listening.
    stopTimer();
    stopListening();
    processor.getKernel().editorOpen = false;
    // The controls are detached from the editor and destroyed before the design that holds their
    // pages and sections.
    for (auto& [id, container] : containers)
        removeChildComponent(container.get());
    containers.clear();
    design.reset();
}

void Editor::startListening()
{
    // The flag makes a repeated call harmless, so each slot's name is registered only once.
    if (listening)
        return;
    listening = true;
    auto& tree = processor.getTreeState();
    ParameterList& list = *processor.getKernel().getParameters();
    for (size_t id = 0; id < list.getSlotCount(); ++id)
        if (ParameterBase* slot = list.getSlot(id))
            tree.addParameterListener(juce::String(slot->name), this);
    // Values read from here on are current: later changes arrive through the listener.
    initParameterGroups();
}

void Editor::stopListening()
{
    if (!listening)
        return;
    listening = false;
    auto& tree = processor.getTreeState();
    ParameterList& list = *processor.getKernel().getParameters();
    for (size_t id = 0; id < list.getSlotCount(); ++id)
        if (ParameterBase* slot = list.getSlot(id))
            tree.removeParameterListener(juce::String(slot->name), this);
}

void Editor::buildContainers(ContainerBuilder& builder)
{
    auto& tree = processor.getTreeState();
    ParameterList& list = *processor.getKernel().getParameters();
    std::vector<Parameter*> destinationSelectors;
    // The slot index serves as the container id and as the key into uiSettings.
    for (size_t index = 0; index < list.getSlotCount(); ++index)
    {
        ParameterBase* parameter = list.getSlot(index);
        if (parameter == nullptr)
            continue;
        const int id = static_cast<int>(index);
        // This is a copy, so the labels filled in below change only what the builder gets, not the
        // design's settings.
        ParameterUISettings settings = design->uiSettings[id];
        // A parameter with no container code and no ready-made control gets no control at all.
        if (settings.containerType < 0 && settings.customContainer == nullptr)
            continue;

        std::vector<ParameterBase*> extras;
        // Negative or out-of-range extra ids are dropped without notice.
        for (int extra : settings.extraParameterIds)
            if (extra >= 0 && static_cast<size_t>(extra) < list.getSlotCount())
                extras.push_back(list.getSlot(static_cast<size_t>(extra)));
        Parameter* processing = parameter->asParameter();
        // A dropdown without its own labels shows the parameter's value names. Selectors of
        // modulation destinations are set aside so they can be coloured once every section colour
        // is known.
        if (settings.containerType == ContainerType::DropdownList && settings.labels.empty() &&
            processing != nullptr)
        {
            settings.labels = processing->valueNames;
            if (processing->destinationGroup != nullptr)
                destinationSelectors.push_back(processing);
        }

        std::unique_ptr<UIContainer> container;
        if (settings.customContainer != nullptr)
        {
            // The map takes ownership of the ready-made control.
            container.reset(settings.customContainer);
            container->setParameter(parameter);
        }
        else
            container = builder.build(parameter, settings.title, settings.containerType, extras,
                                      settings.labels, settings.colours);
        // The builder gives null for codes it has no control for; getContainer then returns null
        // for this id.
        if (container == nullptr)
            continue;

        container->setDelegate(this);
        container->attach(tree);
        // Missing entries count as false, so linkLines {true} becomes {true, false}.
        container->setLinkLines({settings.linkLines.size() > 0 && settings.linkLines[0],
                                 settings.linkLines.size() > 1 && settings.linkLines[1]});
        UIContainer* placed = containers.emplace(id, std::move(container)).first->second.get();
        // Only the first page with a section holding the id gets the control. That section's
        // colour is written into the design's settings for the parameter and its extras, where
        // colourDestinationMenus reads it.
        for (Page* page : design->uiStack)
        {
            const auto& entries = page->getEntries();
            const auto holder =
                std::find_if(entries.begin(), entries.end(),
                             [id](const UISection& e) { return e.section->containsParam(id); });
            if (holder == entries.end())
                continue;
            holder->section->addControl(id, placed);
            design->uiSettings[id].sectionColour = holder->section->getColour();
            for (int extra : settings.extraParameterIds)
                design->uiSettings[extra].sectionColour = holder->section->getColour();
            break;
        }
    }
    // Sections are initialised only after every control has been added to them.
    for (Page* page : design->uiStack)
        for (const auto& entry : page->getEntries())
            entry.section->initControls();
    // This has to follow placement, because it reads the section colours of other parameters.
    colourDestinationMenus(destinationSelectors);
}

void Editor::colourDestinationMenus(const std::vector<Parameter*>& destinationSelectors)
{
    ParameterList& list = *processor.getKernel().getParameters();
    for (Parameter* selector : destinationSelectors)
    {
        std::vector<juce::Colour> colours;
        // Each destination gets one colour, in order: the section colour of the parameter it names
        // or, when no parameter has that name, the design's fallback for the name.
        for (const auto& destination : selector->destinationGroup->destinations)
        {
            const Parameter* target = list.findParameter(destination.name);
            colours.push_back(target != nullptr
                                  ? design->uiSettings[target->index].sectionColour
                                  : design->getCustomColorForModulationDestination(destination.name));
        }
        // Only dropdown containers take the colours; any other control for the selector is left
        // unchanged.
        if (auto* menu = dynamic_cast<DropdownListContainer*>(getContainer(selector->index)))
            menu->setColors(colours);
    }
}

float Editor::firstWindowWidth(const PluginDesign& d, std::optional<float> displayWidth)
{
    // With a design width of 1000, a 1280-wide display gives min(1000, 1024) = 1000, and an
    // 1100-wide display gives 880.
    const float width = static_cast<float>(d.width);
    return displayWidth.has_value() ? std::min(width, 0.8f * *displayWidth) : width;
}

void Editor::setInitialSize()
{
    std::optional<float> displayWidth;
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        displayWidth = static_cast<float>(display->userArea.getWidth());
    const float width = firstWindowWidth(*design, displayWidth);
    // The height keeps the design's proportions: at width 880, a 1000 by 500 design gives 440.
    const float height = width * static_cast<float>(design->height) / static_cast<float>(design->width);
    // With the default scales, a 1000 by 500 design can be resized between 800 by 400 and 1500 by
    // 750.
    setResizeLimits(static_cast<int>(design->minScale * static_cast<float>(design->width)),
                    static_cast<int>(design->minScale * static_cast<float>(design->height)),
                    static_cast<int>(static_cast<float>(design->width) * design->maxScale),
                    static_cast<int>(design->maxScale * static_cast<float>(design->height)));
    // The fixed ratio applies only when there is a constrainer to hold it.
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio(static_cast<double>(design->width) / static_cast<double>(design->height));
    // The metrics refer to the first window's size on this display, however large this window opens.
    metrics.initValues(height, processor.hasKeyboard(), design->uiStack.size() > 1);
    // A size stored by an earlier window is reused; otherwise the first size is stored now, since
    // resized does not store during construction.
    if (processor.editorSizeStored)
        setSize(static_cast<int>(processor.editorWidth), static_cast<int>(processor.editorHeight));
    else
    {
        setSize(static_cast<int>(width), static_cast<int>(height));
        processor.editorWidth = width;
        processor.editorHeight = height;
        processor.editorSizeStored = true;
    }
}

void Editor::paint(juce::Graphics& g)
{
    g.fillAll(Quarne::background);
}

void Editor::resized()
{
    // The metrics follow the current height, and all the heights below come from them.
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    metrics.setCurrentWindowHeight(h);
    const float headerHeight = metrics.getHeaderHeight();
    const float selectorHeight = design->uiStack.size() > 1 ? metrics.getPageSelectorHeight() : 0.0f;
    const float keyboardHeight = metrics.getKeyboardHeight();
    header->setBounds(0, 0, getWidth(), static_cast<int>(headerHeight));
    for (Page* page : design->uiStack)
        page->setBounds(0, static_cast<int>(headerHeight + selectorHeight), getWidth(),
                        static_cast<int>(h - headerHeight - selectorHeight - keyboardHeight));
    if (design->uiStack.size() > 1)
        pageSelector->setBounds(0, static_cast<int>(headerHeight), getWidth(),
                                static_cast<int>(selectorHeight));
    // The overlays cover the page tabs and the pages, leaving the header and the keyboard strip
    // clear.
    const juce::Rectangle<int> overlayBounds(0, juce::roundToInt(headerHeight), getWidth(),
                                             juce::roundToInt(h - headerHeight - keyboardHeight));
    for (Overlay* overlay : header->getOverlays())
        overlay->setBounds(overlayBounds);
    controlEditorOverlay->setBounds(overlayBounds);
    // In the middle of the page, where it is seen at once.
    const float noticeHeight = 0.08f * h, pageTop = headerHeight + selectorHeight;
    // For a 500-high window with the page starting at 60, the notice is 40 high and its top sits
    // at 60 + 0.5 × (440 − 40) = 260.
    deviceNotice.setBounds(juce::Rectangle<float>(0.15f * w, pageTop + 0.5f * (h - pageTop - noticeHeight),
                                                  0.7f * w, noticeHeight)
                               .toNearestInt());
    // The size is stored only after construction, so the setSize calls in setInitialSize do not
    // overwrite it.
    if (constructed)
    {
        processor.editorWidth = w;
        processor.editorHeight = h;
    }
}

void Editor::timerCallback()
{
    // The exchange clears the flag, so the list is rebuilt once however many changes have arrived
    // since the last tick.
    if (presetManager.listChanged.exchange(false))
        updatePresetsList();
    // A preset loaded from outside the editor (a program the host chose) shows as chosen in the browser.
    if (Preset* current = presetManager.getCurrentPreset(); current != nullptr && current != browserPreset)
    {
        browserPreset = current;
        header->selectPreset(current);
    }
    header->updateUI();
    header->canUndo(processor.getUndoManager().canUndo());
    header->canRedo(processor.getUndoManager().canRedo());
    // The notice receives whether the plug-in runs standalone, the count of processed blocks, and
    // the time in seconds.
    deviceNotice.update(processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone,
                        processor.getProcessedBlockCount(),
                        juce::Time::getMillisecondCounterHiRes() / 1000.0);
    updateShownContainers();
    updateAllParameterGroups();
}

void Editor::updateShownContainers()
{
    // Containers on hidden pages wait: they catch up with their data once their page is shown.
    for (auto& [id, container] : containers)
        if (container->needsPeriodicUpdate() && isShownInWindow(*container))
            container->update();
}

bool Editor::isShownInWindow(const juce::Component& component) const
{
    // Walks from the component up through its parents, stopping at the editor or at the first
    // hidden one.
    for (const juce::Component* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (c == this)
            return true;
        if (!c->isVisible())
            return false;
    }
    // A root was reached without passing the editor, as happens for a control placed in no
    // section.
    return false;
}

void Editor::parameterChanged(const juce::String& parameterId, float value)
{
    // Identifiers with no slot are ignored.
    const int index = parameterIndex(parameterId);
    if (index < 0)
        return;
    // The value is cut toward zero, so 2.7 gives 2.
    const int whole = static_cast<int>(value);
    // This may run on the audio thread, so it only writes atomics. The release store pairs with
    // the acquire exchange in the update methods, so the timer sees the new value. Only the first
    // matching entry in each group is set.
    for (ParameterGroup* group : parameterGroups)
        for (auto& state : group->stateParameters)
            if (state.parameterId == index)
            {
                state.currentValue.store(whole, std::memory_order_relaxed);
                group->dirty.store(true, std::memory_order_release);
                break;
            }
    for (MutableGroup* group : mutableGroups)
        if (group->selectorId == index)
        {
            group->currentValue.store(whole, std::memory_order_relaxed);
            group->dirty.store(true, std::memory_order_release);
            break;
        }
}

void Editor::onPageSelected(int index)
{
    const auto& pages = design->uiStack;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        // Sections are added to a page when it is shown; every other page is hidden.
        const bool shown = static_cast<int>(i) == index;
        if (shown)
            for (const auto& entry : pages[i]->getEntries())
                pages[i]->addAndMakeVisible(entry.section);
        pages[i]->setVisible(shown);
    }
    // The processor keeps the index, so the next window opens on this page.
    processor.currentPage = index;
    if (constructed)
        updateShownContainers();
}

void Editor::onRightClickOnControl(std::vector<ControlParameter> controls)
{
    std::vector<EditableParameter> editable;
    auto& tree = processor.getTreeState();
    // Controls with no parameter, or whose name the tree does not know, are skipped; if none
    // remain, the overlay stays hidden.
    for (const auto& control : controls)
        if (control.parameter != nullptr)
            if (auto* treeParameter = tree.getParameter(juce::String(control.parameter->name)))
                editable.emplace_back(treeParameter, control);
    if (editable.empty())
        return;
    controlEditorOverlay->setControls(editable);
    controlEditorOverlay->setVisible(true);
    controlEditorOverlay->toFront(true);
}

float Editor::getParameterValue(int id) const
{
    // Reads the tree's raw value, which is in the parameter's own range, not normalised; it gives
    // 0 when the tree has no such name.
    ParameterBase* slot = processor.getKernel().getParameters()->getSlot(static_cast<size_t>(id));
    if (auto* value = processor.getTreeState().getRawParameterValue(juce::String(slot->name)))
        return value->load();
    return 0.0f;
}

void Editor::setParameterValue(int id, float value)
{
    ParameterBase* slot = processor.getKernel().getParameters()->getSlot(static_cast<size_t>(id));
    // The value is in the parameter's own range and is converted to 0..1 before the host is
    // notified.
    if (auto* parameter = processor.getTreeState().getParameter(juce::String(slot->name)))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

int Editor::parameterIndex(const juce::String& parameterId) const
{
    return processor.getParameterIndexTable().indexOf(parameterId.toRawUTF8());
}

void Editor::updatePresetsList()
{
    // The list is filtered by the directory, categories and search text that the header's handlers
    // store in the library.
    header->setPresets(presetManager.filterPresets());
    if (Preset* current = presetManager.getCurrentPreset())
        header->selectPreset(current);
}

UIContainer* Editor::getContainer(int id) const
{
    const auto it = containers.find(id);
    return it != containers.end() ? it->second.get() : nullptr;
}

void Editor::initParameterGroups()
{
    for (ParameterGroup* group : parameterGroups)
    {
        // Values are rounded to the nearest whole number, and every group is marked dirty so that
        // the update below applies them all.
        for (auto& state : group->stateParameters)
            state.currentValue = juce::roundToInt(getParameterValue(state.parameterId));
        group->dirty = true;
    }
    for (MutableGroup* group : mutableGroups)
    {
        group->currentValue = juce::roundToInt(getParameterValue(group->selectorId));
        group->dirty = true;
    }
    updateAllParameterGroups();
}

void Editor::updateAllParameterGroups()
{
    for (ParameterGroup* group : parameterGroups)
        updateParameterGroup(*group);
    for (MutableGroup* group : mutableGroups)
        updateMutableGroup(*group);
}

void Editor::updateParameterGroup(ParameterGroup& group)
{
    // The exchange clears the mark, so a group that has not changed since the last tick costs only
    // this check.
    if (!group.dirty.exchange(false, std::memory_order_acquire))
        return;
    // Controls of a disabled group are greyed out but stay shown.
    const bool enabled = group.isEnabled();
    for (int id : group.parameterIds)
        if (UIContainer* container = getContainer(id))
            container->setIsGrey(!enabled);
}

void Editor::updateMutableGroup(MutableGroup& group)
{
    if (!group.dirty.exchange(false, std::memory_order_acquire))
        return;
    // Every control in the group is hidden, then those listed for the current value are shown.
    // With lists {{3, 4}, {5}} and value 1, only 5 is shown; an out-of-range value leaves all of
    // them hidden.
    for (const auto& ids : group.parameterIdsPerValue)
        for (int id : ids)
            if (UIContainer* container = getContainer(id))
                container->setVisible(false);
    const int value = group.currentValue.load(std::memory_order_relaxed);
    if (value >= 0 && static_cast<size_t>(value) < group.parameterIdsPerValue.size())
        for (int id : group.parameterIdsPerValue[static_cast<size_t>(value)])
            if (UIContainer* container = getContainer(id))
                container->setVisible(true);
}

void Editor::onPresetDirectorySelected(PresetDirectory* directory)
{
    presetManager.selectedDirectory = directory;
    updatePresetsList();
}

void Editor::onPresetSelected(Preset* preset)
{
    // The browser's selection moves only when the load succeeds.
    if (processor.loadPreset(preset))
        header->selectPreset(presetManager.getCurrentPreset());
}

juce::String Editor::savePreset(Preset* preset)
{
    // Copies: saving re-reads the user presets, which replaces this one.
    const juce::String name = preset->name;
    const std::vector<juce::String> categories = preset->categories;
    return savePresetAs(name, categories);
}

juce::String Editor::savePresetAs(const juce::String& name, const std::vector<juce::String>& categories)
{
    // A non-empty text describes why saving failed and is handed back to the header unchanged.
    const juce::String problem = presetManager.trySavePresetAs(name, categories);
    if (problem.isNotEmpty())
        return problem;
    // The saved preset is the current one now: the browser marks it, SAVE and DELETE act on it.
    updatePresetsList();
    return {};
}

void Editor::deletePreset(Preset* preset)
{
    // The list is refreshed only when the deletion succeeds.
    if (presetManager.deletePreset(preset))
        header->setPresets(presetManager.filterPresets());
}

void Editor::onSelectedCategoriesChanged(const std::vector<juce::String>& categories)
{
    presetManager.selectedCategories = categories;
    updatePresetsList();
}

void Editor::onSearchStringChanged(const juce::String& text)
{
    presetManager.searchText = text;
    updatePresetsList();
}

void Editor::onPresetFav(Preset*)
{
    updatePresetsList();
    presetManager.saveFavoritePresets();
}

void Editor::onRandomize()
{
    processor.randomize();
}

void Editor::onUndo()
{
    processor.undo();
}

void Editor::onRedo()
{
    processor.redo();
}

void Editor::onPresetBrowserOpened()
{
    // Favourites are read back from the processor before the list is rebuilt, so the browser opens
    // with them current.
    processor.retrieveFavoritePresets();
    updatePresetsList();
}

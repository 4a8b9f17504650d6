/*
 * Hosts the DSP kernel as a JUCE audio processor. Each processing parameter becomes a host
 * parameter in a value tree state, whose changes parameterChanged forwards to the kernel. The
 * processor is also the preset library's delegate, giving it the parameter tree, the undo history
 * and the favourites store. Host programs and saved states name presets through the manager, which
 * tracks the current one. processBlock reads the transport, splits the buffer at note events and
 * renders each piece in chunks of at most maxKernelFrames.
 */
#include "PluginProcessor.h"

#include "Preset/SafeText.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounds to steps of 0.001, so 0.12345 becomes 0.123. It is applied on both sides of the curve, so
// the normalised values the host sees lie on one grid.
float toHostSteps(float v)
{
    return std::round(v * 1000.0f) / 1000.0f;
}

// A parameter without both curve functions gets a linear range. Otherwise the functions are
// captured by value and run in place on a single value, with a non-finite input replaced by 0 or
// by the minimum first.
juce::NormalisableRange<float> rangeOf(Parameter& p)
{
    if (p.toValue == nullptr || p.toNormalised == nullptr)
        return {p.minimum, p.maximum};
    const CurveFunction toValue = p.toValue;
    const CurveFunction toNormalised = p.toNormalised;
    return {p.minimum, p.maximum,
            [toValue](float min, float max, float normalised)
            {
                float v = std::isfinite(normalised) ? toHostSteps(normalised) : 0.0f;
                toValue(min, max, &v, 1);
                return v;
            },
            [toNormalised](float min, float max, float value)
            {
                float v = std::isfinite(value) ? value : min;
                toNormalised(min, max, &v, 1);
                return toHostSteps(v);
            }};
}
} // namespace

PluginProcessor::PluginProcessor(const BusesProperties& buses, DSPKernel* k, PresetManager* manager,
                                 std::string code)
    : juce::AudioProcessor(buses), productCode(std::move(code)), kernel(k), undoManager(30000, 30),
      treeState(*this, &undoManager, "Parameters", createParameterLayout(*k->getParameters())),
      presetManager(manager), appProperties(std::make_unique<AppProperties>()),
      parameterIndices(*k->getParameters())
{
    for (Parameter* p : kernel->getParameters()->getProcessingParameters())
    {
        treeState.addParameterListener(p->name, this);
        // The kernel starts where the host holds the default (a curved knob's default lies on the
        // host's 0.001 steps), so an instance and one restored from its state sound the same.
        const std::atomic<float>* hosted = treeState.getRawParameterValue(p->name);
        kernel->setParameter(static_cast<size_t>(p->index),
                             hosted != nullptr ? hosted->load() : p->defaultValue);
    }
    // The default tree is a deep copy of the state as it starts, unaffected by later parameter
    // changes.
    presetManager->init(this, kernel.get(), treeState.copyState().createCopy());
    programs = presetManager->getBuiltInPresets();
    // Runs after init, so the manager that receives the favourites text is already set up.
    retrieveFavoritePresets();
    eventBlocks.reserve(256);
}

// Pending timer work stops first, because the destructor may run off the message thread. Listeners
// are removed before the kernel goes, so no change reaches a destroyed kernel.
PluginProcessor::~PluginProcessor()
{
    presetManager->stopPendingWork();
    presetManager->saveFavoritePresets();
    for (Parameter* p : kernel->getParameters()->getProcessingParameters())
        treeState.removeParameterListener(p->name, this);
    // The preset manager refers to the kernel: it goes first.
    presetManager.reset();
    kernel.reset();
    appProperties.reset();
}

void PluginProcessor::replaceTreeState(juce::ValueTree tree)
{
    // Only children whose id the loaded tree has take a value; any other parameter keeps its
    // current one.
    kernel->requestClear();
    // Value by value into the tree the parameters are attached to, outside the history: the history's
    // earlier steps refer to this tree's children, and undo reaches them across a preset load.
    for (auto child : treeState.state)
    {
        const juce::ValueTree loaded = tree.getChildWithProperty("id", child.getProperty("id"));
        if (loaded.isValid())
            child.setProperty("value", loaded.getProperty("value"), nullptr);
    }
    holdParameterValues();
}

void PluginProcessor::adoptState(const juce::ValueTree& tree)
{
    // Unlike replaceTreeState, the whole tree is swapped. This is used for a host's saved state.
    treeState.replaceState(tree);
    holdParameterValues();
}

void PluginProcessor::holdParameterValues()
{
    // A loaded value the parameter cannot hold exactly (text, a double, an integer between steps) stays
    // in the tree when the parameter already held its nearest value. An undo would bring it back, and
    // the tree's timer would then write the held value as a new undo step, dropping the redo. So the
    // tree takes what every parameter holds, outside the history.
    for (auto child : treeState.state)
        if (const auto* held = treeState.getRawParameterValue(child.getProperty("id").toString()))
            child.setProperty("value", held->load(), nullptr);
}

void PluginProcessor::performAsUndoStep(juce::UndoableAction* action, const juce::String& name)
{
    // Parameter changes not yet recorded go into the transaction before, not into the new named
    // step. The undo manager takes ownership of the action.
    writeParametersToTree();
    undoManager.beginNewTransaction(name);
    undoManager.perform(action);
}

bool PluginProcessor::holdsValues(const juce::ValueTree& tree)
{
    // Values are compared in normalised form, so 1.0e-6 is a millionth of the range. Children
    // whose id no host parameter has are skipped, and an empty tree counts as held.
    for (const auto& child : tree)
        if (auto* parameter = treeState.getParameter(child.getProperty("id").toString()))
        {
            const float wanted = parameter->convertTo0to1(static_cast<float>(child.getProperty("value")));
            if (std::abs(parameter->getValue() - wanted) > 1.0e-6f)
                return false;
        }
    return true;
}

void PluginProcessor::writeParametersToTree()
{
    // The tree's timer copies parameter changes into the tree with the undo manager only every 20 to
    // 500 ms; copying the state copies them now, into the transaction they belong to.
    treeState.copyState();
}

void PluginProcessor::saveFavoritePresets(juce::String text)
{
    appProperties->saveFavoritePresets(text);
}

void PluginProcessor::retrieveFavoritePresets()
{
    const juce::String text = appProperties->retrieveFavoritePresets();
    // An empty stored text leaves the manager's favourites as they are.
    if (text.isNotEmpty())
        presetManager->retrieveFavoritePresets(text);
}

void PluginProcessor::randomize()
{
    // All the random values share one transaction, and writing them to the tree at the end records
    // them there, so a single undo reverts the whole randomisation.
    undoManager.beginNewTransaction();
    for (const auto& [p, value] : kernel->randomize())
        if (auto* parameter = treeState.getParameter(p->name))
            parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    writeParametersToTree();
}

void PluginProcessor::undo()
{
    // Recent knob moves are recorded first, so undo reverts them rather than an older step.
    writeParametersToTree();
    if (undoManager.canUndo())
        undoManager.undo();
}

void PluginProcessor::redo()
{
    writeParametersToTree();
    if (undoManager.canRedo())
        undoManager.redo();
}

bool PluginProcessor::loadPreset(Preset* preset)
{
    // Refused for no preset or for the one already current; the program index then stays as it is.
    if (!presetManager->setPreset(preset))
        return false;
    followCurrentProgram();
    // A host shows the current program in its own menu: it learns of a choice made in the editor.
    if (!hostChoosesProgram)
        updateHostDisplay(ChangeDetails().withProgramChanged(true));
    return true;
}

void PluginProcessor::followCurrentProgram()
{
    // A preset that is not a program, such as a user preset, leaves currentProgram unchanged.
    const auto it = std::find(programs.begin(), programs.end(), presetManager->getCurrentPreset());
    if (it != programs.end())
        currentProgram = static_cast<int>(it - programs.begin());
}

int PluginProcessor::getCurrentProgram()
{
    followCurrentProgram();
    return currentProgram;
}

void PluginProcessor::setCurrentProgram(int index)
{
    // An index out of range is ignored. Off the message thread the message lock is taken, and
    // nothing loads when it cannot be gained.
    if (index < 0 || index >= getNumPrograms())
        return;
    if (juce::MessageManager::existsAndIsCurrentThread())
        loadProgram(index);
    else if (const juce::MessageManagerLock lock; lock.lockWasGained())
        loadProgram(index);
}

void PluginProcessor::loadProgram(int index)
{
    // The setter restores the flag when loading returns, so later editor choices are reported to
    // the host again.
    const juce::ScopedValueSetter<bool> fromHost(hostChoosesProgram, true); // nothing to tell it back
    loadPreset(programs[static_cast<size_t>(index)]);
}

const juce::String PluginProcessor::getProgramName(int index)
{
    return index >= 0 && index < getNumPrograms() ? programs[static_cast<size_t>(index)]->name
                                                  : juce::String();
}

void PluginProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    // refreshModified belongs to the message thread; on another thread the last mark is saved as
    // it stands.
    if (juce::MessageManager::existsAndIsCurrentThread())
        presetManager->refreshModified();
    juce::ValueTree tree = treeState.copyState();
    presetManager->getExtraStateInformation(&tree);
    // Saved next to the parameters: extras added by the parser, the shown preset name and the
    // modified mark, all wrapped by copyXmlToBinary.
    tree.setProperty("PresetName", presetManager->getCurrentName(), nullptr);
    tree.setProperty("HasPresetBeenModified", presetManager->modified.load(), nullptr);
    if (auto xml = tree.createXml())
        copyXmlToBinary(*xml, destData);
}

void PluginProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = SafeText::xmlFromBinary(data, sizeInBytes);
    // A damaged blob, or one whose root tag is not the parameter tree's type, is ignored and
    // leaves the state as it was.
    if (xml == nullptr || !xml->hasTagName(treeState.state.getType()))
        return;
    kernel->requestClear();
    // The parser builds the state from the default tree and the saved XML, then the extras and the
    // named preset are restored in that order.
    adoptState(presetManager->getParser().stateFromXml(presetManager->getDefaultTree(), *xml,
                                                       kernel->getParameters()));
    presetManager->setExtraStateInformation(xml.get());
    presetManager->restoreCurrentPreset(xml->getStringAttribute("PresetName"),
                                        xml->getBoolAttribute("HasPresetBeenModified", false));
    followCurrentProgram();
    // The restored state may have changed what the kernel's latency depends on.
    setLatencySamples(kernel->getLatency());
}

juce::AudioProcessorValueTreeState::ParameterLayout
PluginProcessor::createParameterLayout(ParameterList& list)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (Parameter* p : list.getProcessingParameters())
    {
        // The 1 in the identifier is the parameter's version hint for the host.
        const juce::ParameterID id{p->name, 1};
        // Integer parameters show their texts through indexToString when present. On/off
        // parameters become booleans that default to on for any nonzero default. All others are
        // floats on the curved range from rangeOf.
        if (p->unit == Integer)
        {
            auto attributes = juce::AudioParameterIntAttributes().withStringFromValueFunction(
                [p](int v, int)
                {
                    return juce::String(p->indexToString != nullptr
                                            ? p->indexToString(v)
                                            : p->stringFromValue(static_cast<float>(v)));
                });
            layout.add(std::make_unique<juce::AudioParameterInt>(
                id, p->name, static_cast<int>(p->minimum), static_cast<int>(p->maximum),
                static_cast<int>(p->defaultValue), attributes));
        }
        else if (p->unit == OnOff)
            layout.add(std::make_unique<juce::AudioParameterBool>(id, p->name, p->defaultValue != 0.0f));
        else
        {
            auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction(
                [p](float v, int) { return juce::String(p->stringFromValue(v)); });
            layout.add(std::make_unique<juce::AudioParameterFloat>(id, p->name, rangeOf(*p), p->defaultValue,
                                                                   attributes));
        }
    }
    return layout;
}

void PluginProcessor::parameterChanged(const juce::String& parameterID, float newValue)
{
    if (!std::isfinite(newValue))
        return;
    // Hosts deliver automation on the audio thread: the lookup allocates nothing.
    const int index = parameterIndices.indexOf(parameterID.toRawUTF8());
    // Only indices with a DSP parameter reach the kernel, but the manager hears of every finite
    // change.
    if (index >= 0 && kernel->getParameters()->getDSPParameter(index) != nullptr)
        kernel->setParameter(static_cast<size_t>(index), newValue);
    presetManager->parameterHasChanged();
}

void PluginProcessor::prepareToPlay(double sampleRate, int)
{
    // The channel count comes from the first output bus, or is 0 when there is none.
    const int channels = getBusCount(false) > 0 ? getChannelCountOfBus(false, 0) : 0;
    kernel->init(channels, sampleRate);
    kernel->setup();
    // The kernel's latency can depend on the rate.
    setLatencySamples(kernel->getLatency());
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    // The output must be mono or stereo and the input must match it, so an output without an input
    // is refused.
    return layouts.getMainInputChannelSet() == out;
}

void PluginProcessor::checkTransport()
{
    auto* host = getPlayHead();
    if (host == nullptr)
        return;
    const auto position = host->getPosition();
    if (!position.hasValue())
        return;
    MusicalContextStruct& context = kernel->musicalContext;
    TransportStateStruct& transport = kernel->transportState;
    // Each field is taken only when the host gives it and it is valid (a finite, positive tempo; a
    // signature with positive parts). Otherwise the kernel keeps the last value.
    if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite(*bpm) && *bpm > 0.0)
        context.tempo = *bpm;
    if (const auto signature = position->getTimeSignature();
        signature.hasValue() && signature->numerator > 0 && signature->denominator > 0)
    {
        context.timeSignatureNumerator = signature->numerator;
        context.timeSignatureDenominator = signature->denominator;
    }
    if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && std::isfinite(*ppq))
        context.ppqPosition = *ppq;
    transport.isPlaying = position->getIsPlaying();
    if (const auto samples = position->getTimeInSamples(); samples.hasValue())
        transport.samplePosition = static_cast<double>(*samples);
    if (const auto loop = position->getLoopPoints(); loop.hasValue())
    {
        transport.loopStart = loop->ppqStart;
        transport.loopEnd = loop->ppqEnd;
    }
}

void PluginProcessor::splitAtNoteEvents(const juce::MidiBuffer& midi, size_t frameCount)
{
    // Blocks start at note on or off events. Other events, and notes at the block's own start,
    // join the current block. With notes at 0 and 100 and a controller at 50 in 256 frames, this
    // gives blocks 0..100 (note and controller) and 100..256.
    eventBlocks.clear();
    eventBlocks.push_back({0, frameCount, midi.cbegin(), 0});
    for (auto it = midi.cbegin(); it != midi.cend(); ++it)
    {
        const auto event = *it;
        // Positions are clamped into the buffer, so an out-of-range event lands on its first or
        // last frame.
        const auto t =
            static_cast<size_t>(juce::jlimit(0, static_cast<int>(frameCount), event.samplePosition));
        // The upper four bits of the status byte pick the message type (0x80 note off, 0x90 note
        // on); an empty message counts as no note.
        const int status = event.numBytes > 0 ? (event.data[0] & 0xf0) : 0;
        const bool isNote = status == 0x80 || status == 0x90;
        MidiEventBlock& last = eventBlocks.back();
        if (!isNote || t == last.start)
        {
            if (last.eventCount == 0)
                last.firstEvent = it;
            ++last.eventCount;
            continue;
        }
        last.end = t;
        eventBlocks.push_back({t, frameCount, it, 1});
    }
}

void PluginProcessor::handleMidiMessages(const MidiEventBlock& block)
{
    // The block's events are fed to the kernel before the block renders.
    auto it = block.firstEvent;
    for (int i = 0; i < block.eventCount; ++i, ++it)
    {
        const auto event = *it;
        kernel->handleMIDIEvent(event.data, event.samplePosition, event.samplePosition);
    }
}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    // This only flags the re-sort for the message thread.
    presetManager->sortPresets();
    checkTransport();

    splitAtNoteEvents(midi, static_cast<size_t>(buffer.getNumSamples()));
    for (const auto& block : eventBlocks)
    {
        handleMidiMessages(block);
        // The kernel renders at most maxKernelFrames per call.
        for (size_t start = block.start; start < block.end;)
        {
            const size_t frames = std::min(block.end - start, static_cast<size_t>(maxKernelFrames));
            process(buffer, frames, start);
            start += frames;
        }
    }

    // The incoming events are replaced by whatever the kernel emits. The relaxed counter only
    // counts the blocks processed.
    midi.clear();
    checkOutMidiEvents(midi);
    processedBlocks.fetch_add(1, std::memory_order_relaxed);
}

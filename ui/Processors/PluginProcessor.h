#pragma once
// The object the host talks to: publishes the kernel's parameters through a value tree state,
// forwards every parameter change to the kernel as a ramp, copies the host's transport into the
// kernel and drives it block by block; saves and restores the state, keeps the preset library, the
// favourites, undo and redo, and offers the built-in presets to the host as its programs.

#include "AppProperties.h"
#include "Common/DSPKernel.h"
#include "Common/Parameters/ParameterIndexTable.h"
#include "Preset/PresetManager.h"
#include "Preset/PresetManagerDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class PluginProcessor : public juce::AudioProcessor,
                        public PresetManagerDelegate,
                        public juce::AudioProcessorValueTreeState::Listener
{
public:
    // The largest number of frames the kernel renders in one call.
    static constexpr int maxKernelFrames = 4096;

    PluginProcessor(const BusesProperties& buses, DSPKernel* kernel, PresetManager* presetManager,
                    std::string productCode);
    ~PluginProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout(ParameterList& list);

    void parameterChanged(const juce::String& parameterID, float newValue) override;
    virtual bool hasKeyboard() { return false; }
    virtual void process(juce::AudioBuffer<float>& buffer, size_t frameCount, size_t bufferOffset) = 0;
    virtual void midiPanic() { kernel->midiPanic(); }
    virtual void checkOutMidiEvents(juce::MidiBuffer&) {}
    virtual void randomize();
    void undo();
    void redo();
    // Loads a preset the user chose: in the browser, with the header's arrows or as the host's program.
    bool loadPreset(Preset* preset);

    void replaceTreeState(juce::ValueTree tree) override;
    void performAsUndoStep(juce::UndoableAction* action, const juce::String& name) override;
    bool holdsValues(const juce::ValueTree& tree) override;
    void saveFavoritePresets(juce::String text) override;
    void retrieveFavoritePresets() override;
    ParameterList* getParameters() override { return kernel->getParameters(); }
    juce::ValueTree getCurrentTreeState() override { return treeState.copyState(); }

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    PresetManager& getPresetManager() { return *presetManager; }
    AppProperties& getAppProperties() { return *appProperties; }
    const std::string productCode;
    // What a new editor takes over from the last one: its page and size (memory only).
    int currentPage = 0;
    bool editorSizeStored = false;
    float editorWidth = -1.0f, editorHeight = -1.0f;
    DSPKernel& getKernel() { return *kernel; }
    juce::AudioProcessorValueTreeState& getTreeState() { return treeState; }
    juce::UndoManager& getUndoManager() { return undoManager; }
    // The blocks processed since the processor was made (the audio thread counts them).
    std::uint64_t getProcessedBlockCount() const { return processedBlocks.load(std::memory_order_relaxed); }
    // Identifier -> slot index, for listeners (they may run on the audio thread).
    const ParameterIndexTable& getParameterIndexTable() const { return parameterIndices; }

    const juce::String getName() const override { return "QUARNE Teloma"; }
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool supportsMPE() const override { return false; }
    // The host's programs: "DEFAULT" and the factory presets, in the browser's order. While another
    // preset is current, the current program stays the one loaded last. A program chosen off the message
    // thread loads while that thread is held (a load changes the parameter tree and the undo history).
    int getNumPrograms() override { return static_cast<int>(programs.size()); }
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int, const juce::String&) override {}
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

protected:
    // A piece of the host block between two note events, with its run of MIDI events.
    struct MidiEventBlock
    {
        size_t start = 0;
        size_t end = 0;
        juce::MidiBufferIterator firstEvent;
        int eventCount = 0;
    };

    virtual void handleMidiMessages(const MidiEventBlock& block);
    void checkTransport();

    std::unique_ptr<DSPKernel> kernel;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState treeState;
    std::unique_ptr<PresetManager> presetManager;
    std::unique_ptr<AppProperties> appProperties;

    // Writes parameter changes the tree has not copied yet into it, as part of the current undo step.
    void writeParametersToTree();

private:
    // Makes `tree` the state, holding exactly the values the parameters took from it, with a new history
    // (a host's state restore).
    void adoptState(const juce::ValueTree& tree);
    void holdParameterValues();
    void splitAtNoteEvents(const juce::MidiBuffer& midi, size_t frameCount);
    // Makes the current preset's program current, if it is one.
    void followCurrentProgram();

    std::vector<MidiEventBlock> eventBlocks;
    std::atomic<std::uint64_t> processedBlocks{0};
    ParameterIndexTable parameterIndices;
    std::vector<Preset*> programs;
    int currentProgram = 0;
    bool hostChoosesProgram = false;
    void loadProgram(int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginProcessor)
};

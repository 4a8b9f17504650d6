#pragma once
// The product's processor: the product kernel, its preset and table library, the buses, the
// randomisation of parameters and table, the quality settings and the editor.

#include "Brantor2DSPKernel.h"
#include "Brantor2PresetManager.h"
#include "Processors/EffectProcessor.h"
#include "QualityStateDelegate.h"

#include <atomic>

class Brantor2Processor : public EffectProcessor, public QualityStateDelegate
{
public:
    Brantor2Processor();

    Brantor2DSPKernel& getProductKernel() { return productKernel; }
    Brantor2PresetManager& getProductPresetManager() { return productPresetManager; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    void randomize() override;
    // Chooses a table as one undoable step, from the current one or from the one given.
    void selectTable(int index);
    void changeTable(int before, int after);

    // The quality settings (not host parameters): the kernel's oversampling while the host plays, and
    // while it renders offline. The host is told the longer latency of the two at all times and the
    // other one waits for it, so a bounce lines up with playback and the latency never changes when
    // the host goes offline. Message thread.
    Quality getQuality() const override { return quality.load(); }
    RenderQuality getRenderQuality() const override { return renderQuality.load(); }
    // Sets both, the kernel and the latency the host is told: for undo, a state restore and the renderer.
    void setQualities(Quality newQuality, RenderQuality newRender) override;
    void setQuality(Quality newQuality) { setQualities(newQuality, getRenderQuality()); }
    void setRenderQuality(RenderQuality newRender) { setQualities(getQuality(), newRender); }
    // Each choice as one undoable step.
    void chooseQuality(Quality newQuality);
    void chooseRenderQuality(RenderQuality newRender);
    // The quality the kernel plays in now: the render quality's while the host renders offline.
    Quality getPlayingQuality() const;
    // The host renders offline or plays again (the plug-in wrappers tell it before every block, on the
    // audio thread): the kernel switches quality without allocating, the latency stays.
    void setNonRealtime(bool isNonRealtime) noexcept override;

private:
    Brantor2Processor(Brantor2DSPKernel* kernel, Brantor2PresetManager* presetManager);
    static BusesProperties stereoBuses();
    // A table change as a step of the undo transaction already open.
    void performTableChange(int before, int after);
    // Tells the kernel the quality to play and the latency the host is told (any thread).
    void tellKernelTheQuality();
    int reportedLatency() const;

    Brantor2DSPKernel& productKernel;
    Brantor2PresetManager& productPresetManager;
    std::atomic<Quality> quality{Quality::off};
    std::atomic<RenderQuality> renderQuality{RenderQuality::same};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Brantor2Processor)
};

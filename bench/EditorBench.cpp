// The editor's cost as a user meets it: the product's window on a desktop (run it under a display, e.g.
// xvfb-run), the full patch playing in real time on an audio thread (48 kHz, 256-frame blocks), every page
// shown in turn at scales 1.0 and 1.5. Prints per page the message thread's CPU time per second of wall
// time and the audio thread's CPU time per block, both beside the same figures with no editor, and the
// window's opening time (first opening, then the median of 20 more).
// Usage: teloma_editor_bench [SECONDS_PER_PAGE [PAGE]]  (factory tables installed or TELOMA_FACTORY_FOLDER
// set); with PAGE (a page title), only that page is shown, for profiling.

#include "../tests/common/FullPatch.h"
#include "Brantor2Editor.h"
#include "Brantor2Processor.h"
#include "OfflineRender.h"
#include "ThreadTime.h"
#include "UI/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Calls processBlock at the pace of a 48 kHz device and keeps the CPU time it takes per block.
class AudioThread
{
public:
    explicit AudioThread(Brantor2Processor& p) : processor(p)
    {
        renderer.start(processor, 2, {rate, block, 120.0});
        thread = std::thread([this] { run(); });
    }
    ~AudioThread()
    {
        stop = true;
        thread.join();
        renderer.finish();
    }

    // CPU microseconds per block since the last call.
    double takeMicrosecondsPerBlock()
    {
        const double seconds = busySeconds.exchange(0.0);
        const int blocks = blockCount.exchange(0);
        return blocks > 0 ? 1.0e6 * seconds / blocks : 0.0;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, block);
        juce::Random random(3);
        auto next = std::chrono::steady_clock::now();
        while (!stop)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                    buffer.setSample(c, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
            const double start = threadSeconds();
            renderer.process(buffer);
            double total = busySeconds.load();
            while (!busySeconds.compare_exchange_weak(total, total + threadSeconds() - start))
            {
            }
            ++blockCount;
            next += std::chrono::microseconds(static_cast<int>(1.0e6 * block / rate));
            std::this_thread::sleep_until(next);
        }
    }

    Brantor2Processor& processor;
    OfflineRender::Renderer renderer;
    std::atomic<bool> stop{false};
    std::atomic<double> busySeconds{0.0};
    std::atomic<int> blockCount{0};
    std::thread thread;
};

class Window : public juce::DocumentWindow
{
public:
    explicit Window(juce::Component* content) : juce::DocumentWindow("Teloma", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar(false);
        setTitleBarHeight(0);
        setContentNonOwned(content, true);
        setTopLeftPosition(0, 0);
        setVisible(true);
    }
};

// Milliseconds from asking for the editor to its first picture on screen.
double openAndPaint(Brantor2Processor& processor, std::unique_ptr<juce::AudioProcessorEditor>& editor,
                    std::unique_ptr<Window>& window)
{
    const double start = wallSeconds();
    editor.reset(processor.createEditor());
    window = std::make_unique<Window>(editor.get());
    if (auto* peer = window->getPeer())
        peer->performAnyPendingRepaintsNow();
    return 1000.0 * (wallSeconds() - start);
}

// The message thread's CPU time per second of wall time while the loop runs for `seconds`.
double messageThreadLoad(double seconds)
{
    const double cpu = threadSeconds(), wall = wallSeconds();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(seconds * 1000.0));
    return (threadSeconds() - cpu) / (wallSeconds() - wall);
}
} // namespace

int main(int argc, char** argv)
{
    const double secondsPerPage = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
    const std::string onlyPage = argc > 2 ? argv[2] : "";
    // Run as a JUCE host application does: X11 errors reported in passing are ignored.
    juce::JUCEApplicationBase::createInstance = []
    { return static_cast<juce::JUCEApplicationBase*>(nullptr); };
    const juce::ScopedJuceInitialiser_GUI juce;
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "no display: run under xvfb-run\n";
        return 1;
    }
    setenv("TELOMA_UPDATE_CHECK", "0", 1);
    Brantor2Processor processor;
    if (!FullPatch::apply(processor))
    {
        std::cerr << "no factory content: install the plug-in or set TELOMA_FACTORY_FOLDER\n";
        return 1;
    }
    AudioThread audio(processor);

    juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
    audio.takeMicrosecondsPerBlock();
    const double idleLoad = messageThreadLoad(secondsPerPage);
    const double closedBlock = audio.takeMicrosecondsPerBlock();
    // The message loop itself costs a little (it wakes up every millisecond): the editor's share is what
    // a page takes beyond this.
    std::printf("no editor:        message thread %5.2f %% of a core, audio %6.2f us per block\n",
                100.0 * idleLoad, closedBlock);

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<Window> window;
    const double first = openAndPaint(processor, editor, window);
    for (float scale : {1.0f, 1.5f})
    {
        editor->setSize(juce::roundToInt(1000 * scale), juce::roundToInt(500 * scale));
        auto* productEditor = dynamic_cast<Brantor2Editor*>(editor.get());
        const auto& pages = productEditor->getDesign().uiStack;
        for (size_t i = 0; i < pages.size(); ++i)
        {
            if (!onlyPage.empty() && pages[i]->getTitle() != onlyPage)
                continue;
            productEditor->getPageSelector().getButton(i).setToggleState(true, juce::sendNotificationSync);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
            audio.takeMicrosecondsPerBlock();
            const double load = messageThreadLoad(secondsPerPage);
            std::printf("%-11s x%.1f: message thread %5.2f %% of a core, audio %6.2f us per block\n",
                        pages[i]->getTitle().c_str(), static_cast<double>(scale), 100.0 * load,
                        audio.takeMicrosecondsPerBlock());
        }
    }
    window.reset();
    editor.reset();

    std::vector<double> openings;
    for (int i = 0; i < 20; ++i)
    {
        openings.push_back(openAndPaint(processor, editor, window));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        window.reset();
        editor.reset();
    }
    std::sort(openings.begin(), openings.end());
    std::printf("opening: first %.1f ms, later %.1f ms (median of 20)\n", first, openings[10]);
    return 0;
}

// The plug-in's own window as a host shows it: opened on a desktop, resized to its limits, on every
// page, closed and reopened while audio and automation run. Needs a display (the test command runs the
// host tests under Xvfb); without one the tests are skipped, unless TELOMA_REQUIRE_DISPLAY is set.

#include "../plugin/Fixtures.h"
#include "HostWindow.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

using HostedPlugin::Format;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// Runs the plug-in at the pace of a real audio device, with every modulator on, and moves parameters from
// a second thread as host automation does.
class PlayingHost
{
public:
    explicit PlayingHost(juce::AudioPluginInstance& p) : plugin(p)
    {
        for (const auto& [id, value] : {std::pair{"Lfo1State", 1.0f},
                                        {"Lfo2State", 1.0f},
                                        {"SequencerState", 1.0f},
                                        {"EnvelopeFollowerState", 1.0f},
                                        {"Filter1State", 1.0f}})
            if (auto* parameter = HostedPlugin::findParameter(plugin, id))
                parameter->setValueNotifyingHost(value);
        audio = std::thread([this] { play(); });
        automation = std::thread([this] { automate(); });
    }
    ~PlayingHost()
    {
        stop = true;
        audio.join();
        automation.join();
    }

    bool outputWasFinite() const { return finite; }
    int blocksPlayed() const { return blocks; }

private:
    void play()
    {
        juce::AudioBuffer<float> buffer(2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;
        auto next = std::chrono::steady_clock::now();
        while (!stop)
        {
            for (int i = 0; i < blockSize; ++i, phase += 220.0 / sampleRate)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample(
                        c, i,
                        0.5f * static_cast<float>(std::sin(juce::MathConstants<double>::twoPi * phase)));
            plugin.processBlock(buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    finite = finite && std::isfinite(buffer.getSample(c, i));
            ++blocks;
            next += std::chrono::microseconds(static_cast<int>(1.0e6 * blockSize / sampleRate));
            std::this_thread::sleep_until(next);
        }
    }

    void automate()
    {
        juce::Random random(7);
        auto* drive = HostedPlugin::findParameter(plugin, "InputGain");
        auto* position = HostedPlugin::findParameter(plugin, "WaveshaperPosition");
        auto* mode = HostedPlugin::findParameter(plugin, "Lfo1SyncMode");
        while (!stop)
        {
            for (auto* parameter : {drive, position, mode})
                if (parameter != nullptr)
                    parameter->setValueNotifyingHost(random.nextFloat());
            std::this_thread::sleep_for(std::chrono::milliseconds(7));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> stop{false};
    std::atomic<bool> finite{true};
    std::atomic<int> blocks{0};
    std::thread audio, automation;
};

// Clicks the screen through the X server, as a user would.
void clickAt(juce::Point<int> position)
{
    const juce::String command =
        "xdotool mousemove " + juce::String(position.x) + " " + juce::String(position.y) + " click 1";
    ASSERT_EQ(std::system(command.toRawUTF8()), 0) << command;
    runMessageLoop(150);
}

// Number of distinct colours in a grab of the screen's top left corner: a blank window has one or two.
int coloursOnScreen(juce::Rectangle<int> area)
{
    const juce::File grab = juce::File::createTempFile(".png");
    const juce::String command = "import -window root -crop " + juce::String(area.getWidth()) + "x" +
                                 juce::String(area.getHeight()) + "+0+0 " + grab.getFullPathName().quoted();
    if (std::system(command.toRawUTF8()) != 0)
        return -1;
    const juce::Image image = juce::ImageFileFormat::loadFrom(grab);
    grab.deleteFile();
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            colours.insert(image.getPixelAt(x, y).getARGB());
    return static_cast<int>(colours.size());
}

class EditorWindow : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
        {
            if (std::getenv("TELOMA_REQUIRE_DISPLAY") != nullptr)
                FAIL() << "no display, though TELOMA_REQUIRE_DISPLAY is set";
            GTEST_SKIP() << "no display";
        }
#if TELOMA_SANITIZED_BUILD
        // JUCE's LV2 host side queues a callback on its embedded window's resize events that can outlive
        // the window it refers to (juce_linux_XEmbedComponent.cpp, a use after free of the host's own
        // code); the sanitized run would stop on it. The LV2's window is also shown by jalv.
        if (GetParam() == Format::lv2)
            GTEST_SKIP() << "JUCE's LV2 window embedding is not sanitizer-clean";
#endif
        setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
        setenv("TELOMA_UPDATE_CHECK", "0", 1);
        juce::String error;
        plugin = HostedPlugin::load(GetParam(), sampleRate, blockSize, error);
        ASSERT_NE(plugin, nullptr) << error;
        ASSERT_TRUE(plugin->hasEditor());
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    TemporaryFolders folders;
};

std::string formatLabel(const ::testing::TestParamInfo<Format>& info)
{
    return HostedPlugin::formatName(info.param);
}
} // namespace

TEST_P(EditorWindow, ShowsEveryPageResizesAndReopensWhileAudioAndAutomationRun)
{
    PlayingHost host(*plugin);
    for (int opening = 0; opening < 20; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditor());
        ASSERT_NE(editor, nullptr);
        HostWindow window(editor.get(), true);
        runMessageLoop(opening == 0 ? 400 : 60);
        EXPECT_EQ(editor->getWidth(), 2 * editor->getHeight()) << "opening " << opening;

        if (opening == 0)
        {
            EXPECT_EQ(editor->getWidth(), 1000);
            // A user points at the window. JUCE's X11 embedding (host side) may leave the window it puts
            // between its editor and the plug-in's at 1 x 1 until a pointer event comes (seen with
            // xwininfo: the plug-in's window drawn at 1000 x 500 behind it); the pointer moves from
            // outside, so that it moves even when an earlier test left it over this place.
            ASSERT_EQ(std::system("xdotool mousemove 1590 990 mousemove 500 250"), 0);
            // The plug-in draws its window through the host's event loop: give a slow build time.
            for (int wait = 0; wait < 50 && coloursOnScreen(editor->getBounds()) <= 20; ++wait)
                runMessageLoop(100);
            EXPECT_GT(coloursOnScreen(editor->getBounds()), 20) << "the window is blank";
            // The page tabs sit below the header, four across the width.
            const int tabY = juce::roundToInt(editor->getHeight() * (35.0f + 12.5f) / 360.0f);
            for (int page = 3; page >= 0; --page)
            {
                clickAt({juce::roundToInt((page + 0.5f) * editor->getWidth() / 4.0f), tabY});
                EXPECT_GT(coloursOnScreen(editor->getBounds()), 20) << "page " << page << " is blank";
            }
        }
        if (opening == 1)
            for (const auto& size : {juce::Point<int>{800, 400}, {1500, 750}, {1200, 600}})
            {
                editor->setSize(size.x, size.y);
                runMessageLoop(300);
                EXPECT_EQ(editor->getWidth(), size.x);
                EXPECT_EQ(editor->getHeight(), size.y);
            }
        if (opening == 2 && GetParam() == Format::vst3)
        {
            // The last size survives closing and reopening. (An LV2 host resizes the plug-in's window
            // some time after it asked, so the size the plug-in keeps may lag behind; the editor's own
            // tests check reopening at the last size.)
            EXPECT_EQ(editor->getWidth(), 1200);
        }
        // The plug-in's embedded window is let go of before the editor is deleted: JUCE's host side would
        // otherwise run callbacks queued for it on freed memory (see HostWindow.h).
        EXPECT_EQ(releaseEmbeddedWindows(*editor), 1) << "opening " << opening;
    }
    EXPECT_TRUE(host.outputWasFinite());
    EXPECT_GT(host.blocksPlayed(), 100);
}

INSTANTIATE_TEST_SUITE_P(Formats, EditorWindow, ::testing::Values(Format::vst3, Format::lv2), formatLabel);

// Two instances of the built VST3 in one host, their editors open at different sizes: each window is
// drawn with the metrics of its own size (header height, font heights, margins, line widths), whichever
// window was resized last. Compares grabs of the screen; needs a display, like the other window tests.
#include "../plugin/Fixtures.h"
#include "HostWindow.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace
{
// The screen's top left corner of the given size, as the X server shows it.
juce::Image grab(int width, int height)
{
    const juce::File file = juce::File::createTempFile(".png");
    const juce::String command = "import -window root -crop " + juce::String(width) + "x" +
                                 juce::String(height) + "+0+0 " + file.getFullPathName().quoted();
    const juce::Image image =
        std::system(command.toRawUTF8()) == 0 ? juce::ImageFileFormat::loadFrom(file) : juce::Image();
    file.deleteFile();
    return image;
}

// The share of pixels that differ between two grabs of the same size (1 when the sizes differ).
double differingShare(const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || a.getBounds() != b.getBounds())
        return 1.0;
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return static_cast<double>(differing) / (a.getWidth() * a.getHeight());
}

// The number of distinct colours in a grab: a window not drawn yet has one or two.
size_t colourCount(const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert(image.getPixelAt(x, y).getARGB());
    return colours.size();
}

// One instance with its editor in a host window, shown alone on the screen when asked.
struct Instance
{
    explicit Instance(juce::String& error)
        : plugin(HostedPlugin::load(HostedPlugin::Format::vst3, 48000.0, 256, error)),
          editor(plugin != nullptr ? plugin->createEditor() : nullptr),
          window(editor != nullptr ? std::make_unique<HostWindow>(editor.get(), false) : nullptr)
    {
    }
    ~Instance()
    {
        window.reset();
        editor.reset();
    }

    void resize(int width)
    {
        editor->setSize(width, width / 2);
        runMessageLoop(300);
    }
    // Shows this window alone and grabs it once it is drawn.
    juce::Image showAndGrab()
    {
        window->setVisible(true);
        window->toFront(false);
        editor->repaint();
        runMessageLoop(600);
        const juce::Image image = grab(editor->getWidth(), editor->getHeight());
        window->setVisible(false);
        runMessageLoop(200);
        return image;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};
} // namespace

TEST(TwoEditors, EachWindowFollowsItsOwnSizeWhicheverWasResizedLast)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        if (std::getenv("TELOMA_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display, though TELOMA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    setenv("TELOMA_UPDATE_CHECK", "0", 1);
    juce::String error;
    Instance small(error), large(error);
    ASSERT_NE(small.window, nullptr) << error;
    ASSERT_NE(large.window, nullptr) << error;

    small.resize(800); // scale 0.8
    const juce::Image smallAlone = small.showAndGrab();
    large.resize(1500); // scale 1.5, resized last
    const juce::Image largeAlone = large.showAndGrab();
    ASSERT_TRUE(smallAlone.isValid() && largeAlone.isValid());
    EXPECT_EQ(smallAlone.getWidth(), 800);
    EXPECT_EQ(largeAlone.getWidth(), 1500);
    EXPECT_GT(colourCount(smallAlone), 20u) << "the window is blank";
    EXPECT_GT(colourCount(largeAlone), 20u) << "the window is blank";

    // Drawn again after the other window was resized, each looks as it did.
    EXPECT_LT(differingShare(small.showAndGrab(), smallAlone), 0.002);
    small.resize(1200);
    small.resize(800); // now the small one was resized last
    EXPECT_LT(differingShare(large.showAndGrab(), largeAlone), 0.002);
    EXPECT_LT(differingShare(small.showAndGrab(), smallAlone), 0.002);

    // Its size alone sets a window's metrics: the large window at the small one's size looks the same.
    large.resize(800);
    EXPECT_LT(differingShare(large.showAndGrab(), smallAlone), 0.002);
}

// teloma gallery FOLDER: a PNG per table (its frames overlaid) and per factory preset (its transfer
// curve at the preset's position, and the spectrum of the demo clip through it against the dry clip,
// then the editor's SATURATION page with the preset playing), the spectrum of a sine through "HARD" and
// "Dirty Cabinet" in HQ Off and 8x, and an index page.

#include "Commands.h"
#include "DemoClip.h"
#include "EditorPictures.h"
#include "OfflineRender.h"
#include "QualitySpectrum.h"
#include "Session.h"
#include "TableFileReader.h"
#include "ThirdOctaveSpectrum.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace Commands
{
namespace
{
// Each drawing is a square of this many pixels; a preset's image is two of them side by side.
constexpr int panel = 300;
// Tables with more frames are drawn with this many, spread evenly.
constexpr int maxDrawnFrames = 32;
constexpr int frameLength = static_cast<int>(TableWaveshaper::frameLength);
const juce::Colour background(0xff15171c), grid(0xff2c313a), dryColour(0xff8a93a3), wetColour(0xffffa040);

// The table as the plug-in loads it; throws with the reason when the plug-in refuses the file.
std::vector<float> readTable(const juce::String& path)
{
    TableFileReader reader;
    const TableFileReader::Table table = reader.read(juce::File(path));
    if (!table.isRead())
        throw CommandError("table " + path + " refused: " + table.refusal);
    return {table.samples, table.samples + table.length};
}

// The square plot area of a curve, with its axes through the centre.
void drawCurveFrame(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour(grid);
    g.drawRect(area);
    g.drawLine(area.getX(), area.getCentreY(), area.getRight(), area.getCentreY());
    g.drawLine(area.getCentreX(), area.getY(), area.getCentreX(), area.getBottom());
}

void drawCurve(juce::Graphics& g, juce::Rectangle<float> area, const float* curve, juce::Colour colour)
{
    juce::Path path;
    constexpr int n = frameLength;
    // Every fourth sample of the frame is plotted, input -1 at the left to +1 at the right.
    for (int i = 0; i < n; i += 4)
    {
        const float x = area.getX() + area.getWidth() * static_cast<float>(i) / (n - 1);
        // Output is clamped to ±1, with +1 at the top edge.
        const float y = area.getCentreY() - area.getHeight() * 0.5f * juce::jlimit(-1.0f, 1.0f, curve[i]);
        if (i == 0)
            path.startNewSubPath(x, y);
        else
            path.lineTo(x, y);
    }
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(1.5f));
}

void drawSpectrum(juce::Graphics& g, juce::Rectangle<float> area, const Spectrum::Bands& bands, float top,
                  juce::Colour colour)
{
    constexpr float range = 60.0f;
    juce::Path path;
    const float lo = std::log(20.0f), hi = std::log(20000.0f);
    for (size_t i = 0; i < bands.level.size(); ++i)
    {
        // Band centres lie on a log axis from 20 Hz at the left to 20 kHz at the right, so about
        // 632 Hz falls at the middle.
        const float x = area.getX() + area.getWidth() * (std::log(bands.centre[i]) - lo) / (hi - lo);
        // `top` sits at the upper edge and top - 60 dB at the lower edge. A band 30 dB below top
        // is drawn halfway, and quieter bands rest on the bottom.
        const float y =
            area.getY() + area.getHeight() * juce::jlimit(0.0f, 1.0f, (top - bands.level[i]) / range);
        if (i == 0)
            path.startNewSubPath(x, y);
        else
            path.lineTo(x, y);
    }
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(2.0f));
}

void savePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    if (!out.openedOk() || !png.writeImageToStream(image, out))
        throw CommandError("cannot write " + file.getFullPathName());
}

juce::String fileNameFor(const juce::String& name)
{
    // Spaces and slashes become dashes, and characters that some file systems refuse are dropped:
    // "Dirty Cabinet" gives "Dirty-Cabinet.png".
    return name.replaceCharacters(" /", "--").removeCharacters("\"'*?:<>|\\") + ".png";
}

juce::String tableImage(const TableData& table, const juce::File& folder)
{
    const std::vector<float> samples = readTable(table.path);
    // Whole frames only; a trailing partial frame is not drawn.
    const int frames = static_cast<int>(samples.size() / frameLength);
    juce::Image image(juce::Image::ARGB, panel, panel, true);
    juce::Graphics g(image);
    g.fillAll(background);
    const auto area = juce::Rectangle<float>(0, 0, panel, panel).reduced(12.0f);
    drawCurveFrame(g, area);
    const int drawn = std::min(frames, maxDrawnFrames);
    for (int k = 0; k < drawn; ++k)
    {
        // Frame indices spread from first to last. With 64 frames and 32 drawn, k × 63 / 31
        // rounded down gives 0, 2, 4, … 60, 63. A single frame is drawn alone, in orange.
        const int f = drawn > 1 ? k * (frames - 1) / (drawn - 1) : 0;
        const float t = drawn > 1 ? static_cast<float>(k) / (drawn - 1) : 1.0f;
        drawCurve(g, area, samples.data() + f * frameLength,
                  juce::Colour(0xff4a9eff).interpolatedWith(wetColour, t).withAlpha(0.8f));
    }
    // The folder is part of the name: "Basic/Soft" gives "Basic-Soft.png".
    const juce::String file = fileNameFor(table.folder + "/" + table.name);
    savePng(image, folder.getChildFile(file));
    // Returned relative to `folder`, for the index's link.
    return file;
}

juce::String presetImage(const juce::String& name, const juce::File& folder,
                         const juce::AudioBuffer<float>& dry, const Spectrum::Bands& drySpectrum, double rate)
{
    Brantor2Processor processor;
    // Each preset is drawn on a processor of its own, so one preset's settings cannot carry into
    // the next.
    Session::loadPreset(processor, name);
    const TableData* table = processor.getProductKernel().currentTable;
    if (table == nullptr)
        throw CommandError("preset " + name + " has no table");

    // The curve at the preset's position: the two nearest frames crossfaded, as the shaper does.
    const std::vector<float> samples = readTable(table->path);
    const int frames = static_cast<int>(samples.size() / frameLength);
    auto* position = processor.getTreeState().getParameter("WaveshaperPosition");
    // The parameter's value times 0.01 spans the frames. A value of 30 with 9 frames gives 2.4, so
    // frame 2 weighs 0.6 and frame 3 weighs 0.4.
    const float at = position->convertFrom0to1(position->getValue()) * 0.01f * static_cast<float>(frames - 1);
    // Both indices are held to the last frame, so at the end of the range the two crossfaded
    // frames are the same one.
    const int lo = std::min(static_cast<int>(at), frames - 1), hi = std::min(lo + 1, frames - 1);
    std::vector<float> curve(static_cast<size_t>(frameLength));
    for (int i = 0; i < frameLength; ++i)
        curve[static_cast<size_t>(i)] =
            juce::jmap(at - static_cast<float>(lo), samples[static_cast<size_t>(lo * frameLength + i)],
                       samples[static_cast<size_t>(hi * frameLength + i)]);

    // The clip is copied so that the shared dry buffer stays unprocessed for the next preset.
    juce::AudioBuffer<float> wet(dry);
    OfflineRender::render(processor, wet, {rate, 512, 120.0});
    // Measured at the same rate as the dry spectrum, so the two curves' bands line up.
    const Spectrum::Bands wetSpectrum = Spectrum::measure(wet, rate);

    juce::Image image(juce::Image::ARGB, 2 * panel, panel, true);
    juce::Graphics g(image);
    g.fillAll(background);
    const auto left = juce::Rectangle<float>(0, 0, panel, panel).reduced(12.0f);
    const auto right = juce::Rectangle<float>(panel, 0, panel, panel).reduced(12.0f);
    drawCurveFrame(g, left);
    drawCurve(g, left, curve.data(), wetColour);
    g.setColour(grid);
    g.drawRect(right);
    // The loudest band of either spectrum, plus 3 dB, sets the top edge. Both curves then share
    // one scale and neither touches the edge.
    float top = -1000.0f;
    for (float level : drySpectrum.level)
        top = std::max(top, level);
    for (float level : wetSpectrum.level)
        top = std::max(top, level);
    drawSpectrum(g, right, drySpectrum, top + 3.0f, dryColour);
    drawSpectrum(g, right, wetSpectrum, top + 3.0f, wetColour);

    const juce::String file = fileNameFor(name);
    savePng(image, folder.getChildFile(file));
    return file;
}

// The spectrum of a -6 dBFS sine through a preset in HQ Off above HQ 8x, harmonics and folded
// components told apart.
juce::String qualityImage(const juce::File& folder, const juce::String& preset, double frequency)
{
    std::vector<QualitySpectrum::Panel> panels;
    for (Quality quality : {Quality::off, Quality::x8})
    {
        // Each quality gets a processor freshly loaded with the preset, measured Off first, then
        // 8x.
        Brantor2Processor processor;
        Session::loadPreset(processor, preset);
        panels.push_back(QualitySpectrum::measure(processor, frequency, quality));
    }
    const juce::String file =
        fileNameFor(preset + " sine " + juce::String(juce::roundToInt(frequency)) + "Hz");
    savePng(QualitySpectrum::draw(preset, frequency, panels), folder.getChildFile(file));
    return file;
}

// The editor's first page with the preset loaded and the demo clip playing.
juce::String editorImage(const juce::String& name, const juce::File& folder)
{
    Brantor2Processor processor;
    Session::loadPreset(processor, name);
    EditorPictures pictures(processor);
    // With the half second the constructor plays and the tenth that save plays, 1.6 s of the clip
    // have passed when the picture is taken.
    pictures.play(1.0);
    const juce::String file = fileNameFor(name + " editor");
    pictures.save(folder.getChildFile(file));
    return file;
}
} // namespace

void gallery(const juce::StringArray& words)
{
    const Arguments arguments(words, {});
    const juce::File root =
        juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional(0, "folder"));
    const juce::File tablesFolder = root.getChildFile("tables"), presetsFolder = root.getChildFile("presets"),
                     qualityFolder = root.getChildFile("quality");
    // createDirectory also makes missing parents, so the root is created here, and a folder that
    // already exists is not an error.
    if (!tablesFolder.createDirectory() || !presetsFolder.createDirectory() ||
        !qualityFolder.createDirectory())
        throw CommandError("cannot create " + root.getFullPathName());

    // The index is Markdown, with image links relative to the gallery folder.
    juce::String index =
        "# QUARNE Teloma gallery\n\n## Tables\n\nEach frame of a table overlaid, first frame blue, "
        "last orange; input -1..1 left to right, output -1..1 bottom to top.\n\n";
    // One processor lists the tables and presets; each picture then loads a processor of its own.
    Brantor2Processor library;
    juce::String folderShown;
    for (const auto& t : library.getProductKernel().tableList)
    {
        // A heading is written each time the folder differs from the previous table's. A folder's
        // tables share one heading only while the list keeps them together.
        if (t->folder != folderShown.toStdString())
        {
            folderShown = t->folder;
            index << "\n### " << folderShown << "\n\n";
        }
        index << "![" << t->name << "](tables/" << tableImage(*t, tablesFolder).replace(" ", "%20") << ") ";
    }

    index << "\n\n## Factory presets\n\nLeft: the transfer curve at the preset's position. Right: spectrum "
             "of the "
             "demo clip, dry (grey) and through the preset (orange), 20 Hz to 20 kHz, 60 dB high. Below: the "
             "editor's SATURATION page while the demo clip plays.\n\n";
    constexpr double rate = 48000.0;
    // Four seconds of the demo clip, measured once and shared by every preset.
    const juce::AudioBuffer<float> dry = DemoClip::make(rate, 4.0);
    const Spectrum::Bands drySpectrum = Spectrum::measure(dry, rate);
    int count = 0;
    for (const auto& p : library.getPresetManager().getPresets())
    {
        // Only factory presets are drawn; user presets and the default are left out of both the
        // page and the count.
        if (p->isUser() || p->isDefault())
            continue;
        index << "**" << p->name << "**\n\n![" << p->name << "](presets/"
              << presetImage(p->name, presetsFolder, dry, drySpectrum, rate) << ")\n\n![" << p->name
              << " in the editor](presets/" << editorImage(p->name, presetsFolder) << ")\n\n";
        ++count;
    }
    index
        << "## Quality\n\nSpectrum of a -6 dBFS sine at 48 kHz through a factory preset, HQ Off above "
           "HQ 8x: the sine's harmonics blue, what folds back orange, 20 Hz to 24 kHz, 0 to -140 dB against "
           "the fundamental. Each title gives the strongest folded component between 20 Hz and 20 kHz (the "
           "band above is shaded), as bench/aliasing measures it.\n\n";
    // Each preset is paired with the sine frequency it is measured at.
    for (const auto& [preset, frequency] : {std::pair{"HARD", 4111.1}, std::pair{"Dirty Cabinet", 7919.3}})
        index << "![" << preset << " in HQ Off and 8x](quality/"
              << qualityImage(qualityFolder, preset, frequency).replace(" ", "%20") << ")\n\n";
    const juce::File page = root.getChildFile("index.md");
    // The page is written last, after every image.
    if (!page.replaceWithText(index))
        throw CommandError("cannot write " + page.getFullPathName());
    std::cout << library.getProductKernel().tableList.size() << " tables and " << count
              << " presets drawn: " << page.getFullPathName() << "\n";
}
} // namespace Commands

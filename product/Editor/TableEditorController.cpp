/*
 * Wires the overlay's callbacks to the kernel's preview, the drawn-table store and the preset
 * manager. open picks the drawing to start from: a drawn file's own points, else one frame blended
 * from the loaded table at the current position, else a straight line. After that, every drawing
 * change or keyframe choice sends only the selected keyframe to the preview. save checks the name,
 * writes the file, drops the preview and switches the processor to the saved table; cancel drops
 * the preview and reloads the table that was playing, but only if the preview swapped anything in
 * since open.
 */
#include "TableEditorController.h"

#include "DrawnTableStore.h"
#include "TableFileReader.h"

#include <algorithm>
#include <cmath>

namespace
{
// The frame the shaper plays at position p (0..1) without fold: the blend of the two frames around it.
std::vector<float> frameAt(const TableFileReader::Table& table, float p)
{
    // Samples are stored one frame after another, each n long. Example with 4 frames and p = 0.5:
    // f = 1.5, lo = 1, hi = 2, a = 0.5, so each sample is half of frame 1 plus half of frame 2. At
    // p = 1, f = 3 and hi is held at 3, so a = 0 and the last frame is returned as it is.
    const size_t frames = table.getFrameCount(), n = DrawnTable::frameLength;
    const float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(frames - 1);
    const size_t lo = std::min(static_cast<size_t>(std::floor(f)), frames - 1);
    const size_t hi = std::min(lo + 1, frames - 1);
    const float a = f - static_cast<float>(lo);
    std::vector<float> frame(n);
    for (size_t i = 0; i < n; ++i)
        frame[i] = table.samples[lo * n + i] * (1.0f - a) + table.samples[hi * n + i] * a;
    return frame;
}
} // namespace

TableEditorController::TableEditorController(Brantor2Processor& p, TableEditorOverlay& o,
                                             std::function<void()> listChanged)
    : processor(p), kernel(p.getProductKernel()), overlay(o), tableListChanged(std::move(listChanged)),
      preview(p.getProductKernel())
{
    // A drawing change and a keyframe choice both end in hearSelectedKeyframe; a keyframe choice
    // passes the overlay's current table, because the drawing itself has not changed.
    overlay.onDrawingChanged = [this](const DrawnTable& table) { hearSelectedKeyframe(table); };
    overlay.onKeyframeChosen = [this] { hearSelectedKeyframe(overlay.getTable()); };
    overlay.onSave = [this](const juce::String& name, const DrawnTable& table) { return save(name, table); };
    overlay.tableExists = [](const juce::String& name) { return DrawnTableStore::exists(name); };
    overlay.onCancel = [this] { cancel(); };
}

TableEditorController::~TableEditorController()
{
    // Only a visible overlay can have left a preview playing, so a hidden one triggers no reload.
    if (overlay.isVisible())
        cancel();
}

void TableEditorController::open()
{
    // cancel compares against this count to tell whether the preview replaced the kernel's table
    // during this session.
    swapsAtOpen = preview.getSwapCount();
    const TableData* current = kernel.currentTable;
    if (current == nullptr)
    {
        overlay.open(DrawnTable(), {}, "No table is loaded: the drawing starts from a straight line.");
        return;
    }
    const juce::File file(current->path);
    DrawnTableStore::Opened opened = DrawnTableStore::open(file);
    // A drawn file whose points open is edited as it is, under its own name, with no note.
    if (opened.table)
    {
        overlay.open(*opened.table, current->name, {});
        return;
    }
    TableFileReader reader;
    const TableFileReader::Table read = reader.read(file);
    if (!read.isRead())
    {
        overlay.open(DrawnTable(), {}, "The table cannot be read: the drawing starts from a straight line.");
        return;
    }
    // The position parameter is in percent, so 50 becomes 0.5 for frameAt.
    const float position =
        processor.getTreeState().getRawParameterValue("WaveshaperPosition")->load() / 100.0f;
    const std::vector<float> frame = frameAt(read, position);
    // A file from the drawn folder whose points did not open keeps its name and shows the store's
    // message. A file from any other folder is offered without a name, so saving cannot overwrite
    // it unasked.
    const bool drawn = current->folder == DrawnTableStore::folderName;
    overlay.open(DrawnTable(DrawnCurve::fromSamples(frame.data(), frame.size())),
                 drawn ? current->name : juce::String(),
                 drawn ? opened.message
                       : "Drawn from " + juce::String(current->folder + "/" + current->name) +
                             " at its position.");
}

void TableEditorController::hearSelectedKeyframe(const DrawnTable& drawing)
{
    // The selection is clamped to the drawing's last keyframe, so an index past the end is never
    // read.
    const size_t keyframe = std::min(overlay.getKeyframe(), drawing.getKeyframeCount() - 1);
    // The keyframe is wrapped in a table of one frame, so the preview plays that curve at every
    // position.
    preview.setTable(DrawnTable(drawing.getKeyframe(keyframe)));
}

void TableEditorController::tick(double seconds)
{
    // The elapsed time goes to the preview, which decides when to pass the drawing on to the
    // kernel.
    preview.flush(seconds);
}

juce::String TableEditorController::save(const juce::String& name, const DrawnTable& table)
{
    auto& manager = processor.getProductPresetManager();
    // Two entries of the table menu that differ only by their folder would look the same wherever the
    // name stands alone.
    if (const juce::String other = manager.tableInOtherFolder(DrawnTableStore::folderName, name.trim());
        other.isNotEmpty())
        return "\"" + name.trim() + "\" is the name of the table " + other + ": choose another name.";
    // The file is written first; if writing fails, the preview keeps playing and the problem goes
    // back to the overlay to show.
    if (juce::String problem = DrawnTableStore::save(table, name); problem.isNotEmpty())
        return problem;
    preview.discard();
    // The index of the saved file in the manager's table list, which the processor is then
    // switched to.
    const int index =
        manager.findOrAddUserTable(DrawnTableStore::folderName, DrawnTableStore::getTableFile(name));
    const int before = kernel.tableIndex;
    processor.changeTable(before, index);
    if (tableListChanged)
        tableListChanged();
    // An empty string tells the overlay the save worked, and the overlay then hides itself.
    return {};
}

void TableEditorController::cancel()
{
    // The table that was playing is loaded again from its file, as it was before the first drawing.
    preview.discard();
    // With no swap since open, the kernel still holds the original table, so nothing needs
    // reloading.
    if (preview.getSwapCount() != swapsAtOpen)
        processor.getProductPresetManager().loadTable(kernel.tableIndex);
}

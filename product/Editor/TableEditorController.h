#pragma once
// Runs the table editor for the product editor: opens it on the table the user hears; once the user
// draws or picks a keyframe, plays the keyframe being drawn on alone (wherever the position sits and
// whatever moves it); on "SAVE" writes the whole table into the table library and selects it as one
// step of the plug-in's undo; "CANCEL" puts back the table that was playing.

#include "Brantor2Processor.h"
#include "DrawnTablePreview.h"
#include "TableEditorOverlay.h"

#include <functional>

class TableEditorController
{
public:
    // `tableListChanged` refreshes the editor's table list after a save.
    TableEditorController(Brantor2Processor& processor, TableEditorOverlay& overlay,
                          std::function<void()> tableListChanged);
    // An editor closed while drawing puts back the table that was playing, as "CANCEL" does.
    ~TableEditorController();

    // The pen button: the current table at the current position (its drawn points when it has them).
    void open();
    // The editor's clock: the drawing reaches the kernel at most 30 times a second.
    void tick(double seconds);
    DrawnTablePreview& getPreview() { return preview; }

private:
    // Plays the selected keyframe of the drawing, as a table of one frame.
    void hearSelectedKeyframe(const DrawnTable& drawing);
    juce::String save(const juce::String& name, const DrawnTable& table);
    void cancel();

    Brantor2Processor& processor;
    Brantor2DSPKernel& kernel;
    TableEditorOverlay& overlay;
    std::function<void()> tableListChanged;
    DrawnTablePreview preview;
    int swapsAtOpen = 0;
};

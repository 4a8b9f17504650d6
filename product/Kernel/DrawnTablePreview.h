#pragma once
// Plays a table while it is being drawn: the latest drawing replaces the kernel's table through its
// hand-over, at most 30 times a second. Message thread only; the audio thread sees whole tables.

#include "Brantor2DSPKernel.h"
#include "DrawnTable.h"

#include <vector>

class DrawnTablePreview
{
public:
    static constexpr double minimumInterval = 1.0 / 30.0; // seconds between two replacements

    explicit DrawnTablePreview(Brantor2DSPKernel& kernel);

    // The drawing to play from the next replacement on.
    void setTable(const DrawnTable& table);
    // Replaces the kernel's table by the latest drawing if it changed and the last replacement is at
    // least minimumInterval old (`now` in seconds, any steady origin); returns whether it did.
    bool flush(double now);
    // Forgets a drawing not yet played.
    void discard() { pending = false; }
    bool isPending() const { return pending; }
    int getSwapCount() const { return swaps; }

private:
    Brantor2DSPKernel& kernel;
    DrawnTable table;
    std::vector<float> frames;
    bool pending = false;
    bool swapped = false;
    double lastSwap = 0.0;
    int swaps = 0;
};

/*
 * Holds the latest drawing until flush renders it into the kernel. setTable only marks it pending,
 * so many drawings between two flushes cost one render.
 */
#include "DrawnTablePreview.h"

DrawnTablePreview::DrawnTablePreview(Brantor2DSPKernel& k) : kernel(k) {}

void DrawnTablePreview::setTable(const DrawnTable& drawn)
{
    table = drawn;
    pending = true;
}

bool DrawnTablePreview::flush(double now)
{
    // The first flush after construction passes the interval test whatever `now` is, because
    // swapped starts false.
    if (!pending || (swapped && now - lastSwap < minimumInterval))
        return false;
    frames = table.render();
    kernel.loadTableSamples(frames.data(), frames.size());
    pending = false;
    swapped = true;
    lastSwap = now;
    ++swaps;
    return true;
}

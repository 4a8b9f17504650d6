// Display views repaint only when what they show changed: still data costs no paint at the editor's
// refresh rate, a change costs at least one, drawn at the next update even when a host thread made it.

#include "UI/Controls/Curve/SimpleCurveContainer.h"
#include "UI/Controls/CurveSequencer/CurveSequencerContainer.h"
#include "UI/Controls/Filter/DoubleFilterContainer.h"
#include "UI/Controls/Waveshaper/TableWaveshaperViewContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Each case pairs a view builder with a parameter change that alters what the view shows. The name
// labels the failure messages.
struct Case
{
    const char* name;
    std::function<std::unique_ptr<UIContainer>(ProcessorRig&)> make;
    std::function<void(ProcessorRig&)> change;
};

// Collects Curve for steps 01 to 16 and Value for steps 02 to 16, 31 parameters in all. Step 01's
// Value is passed on its own as the main parameter. For example, step 5 with "Value" gives
// "SequencerStep05Value".
std::vector<Parameter*> sequencerExtras(ProcessorRig& rig)
{
    std::vector<Parameter*> list;
    for (const char* what : {"Value", "Curve"})
        for (int step = 1; step <= 16; ++step)
            if (step > 1 || std::string(what) == "Curve")
                list.push_back(rig.parameter("SequencerStep" +
                                             juce::String(step).paddedLeft('0', 2).toStdString() + what));
    return list;
}
} // namespace

TEST(ViewRepaints, StillDataIsNotRepaintedAndAChangeIsAtTheNextUpdate)
{
    const Case cases[] = {
        {"time shape",
         [](ProcessorRig& rig) {
             return std::make_unique<SimpleCurveContainer>(rig.parameter("Lfo1TimeShape"), "", nullptr,
                                                           nullptr);
         },
         [](ProcessorRig& rig) { rig.set("Lfo1TimeShape", 0.3f); }},
        {"filter response",
         [](ProcessorRig& rig)
         {
             auto group = [&rig](const std::string& f) -> FilterParameterGroup {
                 return {rig.parameter(f + "Freq"), rig.parameter(f + "Res"), rig.parameter(f + "Gain"),
                         nullptr};
             };
             auto filters = std::make_unique<DoubleFilterContainer>(group("Filter2"), group("Filter1"), "");
             filters->setCurrentState(0, true);
             return filters;
         },
         [](ProcessorRig& rig) { rig.set("Filter2Freq", 2000.0f); }},
        {"sequencer",
         [](ProcessorRig& rig)
         {
             return std::make_unique<CurveSequencerContainer>(rig.parameter("SequencerStep01Value"),
                                                              sequencerExtras(rig), "");
         },
         [](ProcessorRig& rig) { rig.set("SequencerStep05Value", 0.9f); }},
        {"table",
         [](ProcessorRig& rig)
         {
             auto table = std::make_unique<TableWaveshaperViewContainer>(rig.parameter("WaveshaperPosition"),
                                                                         rig.parameter("WaveshaperFold"),
                                                                         rig.parameter("FoldMode"), "");
             Brantor2DSPKernel& k = rig.kernel();
             // The view is wired to the kernel's table points and change flags, so it can see the
             // table being rebuilt.
             table->setTableData(k.getTableDisplayPoints(), k.getTableFrameCountSource(), &k.tableChanged,
                                 &k.tableViewFlag);
             // The lambda keeps a reference to the kernel. Inside the loop, container is declared
             // after rig and so destroyed first, which keeps that reference valid for the view's
             // whole life.
             table->setDisplayRefresh([&k](const std::vector<int>& frames)
                                      { return k.refreshTableDisplay(frames); });
             return table;
         },
         [](ProcessorRig& rig) { rig.set("WaveshaperFold", 30.0f); }},
    };
    for (const auto& c : cases)
    {
        // A fresh processor for each case keeps one case's changes out of the next.
        ProcessorRig rig;
        auto container = c.make(rig);
        container->attach(rig.tree());
        container->setBounds(0, 0, 300, 150);
        auto& repaints = countRepaints(*container);
        // 4096 frames (eight blocks of 512) let the view's first state settle. The count is then
        // zeroed, so that first drawing is not counted.
        rig.run(4096);
        container->update();
        repaints.count = 0;
        // At 44100 Hz, 735 frames is one sixtieth of a second. Thirty ticks therefore cover half a
        // second of updates at 60 Hz with unchanged data.
        for (int tick = 0; tick < 30; ++tick)
        {
            rig.run(735);
            container->update();
        }
        EXPECT_EQ(repaints.count, 0) << c.name;
        // The change comes from a host thread: the view only takes note of it there.
        std::thread([&] { c.change(rig); }).join();
        // A change alone does not repaint. Only the next update() may draw it.
        EXPECT_EQ(repaints.count, 0) << c.name;
        rig.run(735);
        container->update();
        // One more audio block and one update must show the change.
        EXPECT_GE(repaints.count, 1) << c.name;
    }
}

#pragma once
// The kinds of control a design can ask for, by the codes the builder knows (0 to 32; codes not named
// here belong to controls this product does not use).

namespace ContainerType
{
enum Code : int
{
    None = -1,
    Slider = 0,
    Knob = 2,
    OnOff = 4,
    SimpleButton = 7,
    DoubleFilter = 12,
    Radio = 13,
    PeakMeter = 14,
    DropdownList = 16,
    CurveSequencer = 20,
    TableWaveshaperView = 27,
    SimpleCurve = 28,
};
constexpr int count = 33;
} // namespace ContainerType

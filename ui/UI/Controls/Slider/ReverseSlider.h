#pragma once
// A slider whose position runs the other way: its maximum sits at the start of its length.

#include "CustomSlider.h"

class ReverseSlider : public CustomSlider
{
public:
    double proportionOfLengthToValue(double proportion) override
    {
        return CustomSlider::proportionOfLengthToValue(1.0 - proportion);
    }
    double valueToProportionOfLength(double value) override
    {
        return 1.0 - CustomSlider::valueToProportionOfLength(value);
    }
};

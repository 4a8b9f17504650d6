#pragma once
// The layout records a design fills: slots in weighted columns, and sections placed on a page.

#include <vector>

class Section;

// One slot of a column: the control of parameterId, and the controls that share its bounds.
struct UIParameter
{
    int parameterId = -1;
    float height = 1.0f;
    float spacingBefore = 0.0f;
    float widthFactor = 1.0f;
    std::vector<int> alternativeIds;
};

struct UIColumn
{
    std::vector<UIParameter> parameters;
    float width = 1.0f;
};

// A section on a page, with its width and height weights and its row.
struct UISection
{
    Section* section = nullptr;
    float width = 1.0f;
    int row = 0;
    float height = 1.0f;
    int anchor = 0;
};

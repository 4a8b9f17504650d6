#pragma once
// The rows of a dropdown menu whose entries are grouped under headers, laid out in columns of a
// bounded height: a column that continues a group starts with the group's header again, and no column
// ends with a header.

#include <cstddef>
#include <vector>

namespace MenuColumns
{
struct Row
{
    size_t item;             // the index of the item shown in this row (a header may show twice)
    bool breakAfter = false; // the last row of its column
};

// isHeader[i] tells whether item i is a header.
std::vector<Row> layOut(const std::vector<bool>& isHeader, int rowsPerColumn);
} // namespace MenuColumns

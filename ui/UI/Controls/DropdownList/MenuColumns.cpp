/*
 * Turns a flat list of items, some of them headers, into menu rows with column breaks, repeating a
 * group's header at the top of each column that the group continues into.
 */
#include "MenuColumns.h"

namespace MenuColumns
{
std::vector<Row> layOut(const std::vector<bool>& isHeader, int rowsPerColumn)
{
    std::vector<Row> rows;
    int inColumn = 0;
    bool inGroup = false;
    size_t header = 0;
    auto endColumn = [&]
    {
        if (!rows.empty())
            rows.back().breakAfter = true;
        inColumn = 0;
    };
    for (size_t i = 0; i < isHeader.size(); ++i)
    {
        if (isHeader[i])
        {
            // A header starts a column when it would have no entry below it in this one.
            if (inColumn > 0 && inColumn + 2 > rowsPerColumn)
                endColumn();
            inGroup = true;
            header = i;
        }
        else if (inColumn >= rowsPerColumn)
        {
            // With 3 rows per column, H a b c becomes H a b | H c: the full column ends, and the
            // header is shown again above c.
            endColumn();
            if (inGroup)
            {
                rows.push_back({header});
                ++inColumn;
            }
        }
        rows.push_back({i});
        ++inColumn;
    }
    if (!rows.empty())
        rows.back().breakAfter = false;
    return rows;
}
} // namespace MenuColumns

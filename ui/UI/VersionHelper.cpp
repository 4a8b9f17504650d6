/*
 * Parses strict three-part dotted version texts and compares them number by number, most
 * significant first.
 */
#include "VersionHelper.h"

#include <cctype>

namespace VersionHelper
{
namespace
{
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
} // namespace

bool parse(int out[3], const std::string& text)
{
    constexpr size_t maxDigits = 9; // keeps every number inside an int
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    int numbers[3] = {0, 0, 0};
    for (int n = 0; n < 3; ++n)
    {
        if (n > 0)
        {
            if (i >= text.size() || text[i] != '.')
                return false;
            ++i;
        }
        const size_t start = i;
        // The loop stops after nine digits; a tenth then fails the check below, so
        // "1234567890.0.0" is rejected instead of overflowing.
        while (i < text.size() && isDigit(text[i]) && i - start < maxDigits)
            numbers[n] = 10 * numbers[n] + (text[i++] - '0');
        // Also rejects an empty number, as in "1..0" or "".
        if (i == start || (i < text.size() && isDigit(text[i])))
            return false;
    }
    while (i < text.size() && isSpace(text[i]))
        ++i;
    if (i != text.size())
        return false;
    for (int n = 0; n < 3; ++n)
        out[n] = numbers[n];
    return true;
}

bool lessThanVersion(const std::string& a, const std::string& b)
{
    int x[3], y[3];
    if (!parse(x, a) || !parse(y, b))
        return false;
    // "1.3.0" is less than "1.10.0" because 3 < 10 as numbers; equal versions give false.
    for (int n = 0; n < 3; ++n)
        if (x[n] != y[n])
            return x[n] < y[n];
    return false;
}
} // namespace VersionHelper

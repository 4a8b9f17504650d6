#pragma once
// Version texts "major.minor.patch" read and compared, for the check against the newest version.

#include <string>

namespace VersionHelper
{
// Reads "1.3.0" into {1, 3, 0}; false (and out untouched) for any text that is not exactly three
// numbers separated by dots, surrounding white space aside.
bool parse(int out[3], const std::string& text);

// Whether version a is older than version b; false when either is not a version text.
bool lessThanVersion(const std::string& a, const std::string& b);
} // namespace VersionHelper

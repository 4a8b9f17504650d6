#pragma once
// Drawn tables on disk: a mono float WAV of whole 2048-sample frames in the user's table folder under
// "Drawn", with its points, tensions, keyframes and symmetry in a text file of the same name beside it.

#include "DrawnTable.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace DrawnTableStore
{
constexpr const char* folderName = "Drawn";
constexpr const char* pointsExtension = "curve";

juce::File getFolder();
juce::File getTableFile(const juce::String& name);
// Why a name cannot be used (the preset library's rules), empty when it can.
juce::String nameProblem(const juce::String& name);
bool exists(const juce::String& name);
// Writes the table's frames and its points (replacing a table of that name); returns the reason it
// failed, empty on success.
juce::String save(const DrawnTable& table, const juce::String& name);

struct Opened
{
    std::optional<DrawnTable> table; // the points beside the file, when they describe its samples
    juce::String message;            // why the file opens as samples when it has no usable points
};
Opened open(const juce::File& tableFile);
} // namespace DrawnTableStore

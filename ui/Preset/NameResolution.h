#pragma once
// How a name, typed or stored, finds one entry among named entries in folders (presets in their
// directories, tables in their folders): "Folder/Name" or the name alone; the exact name first, then a
// match that ignores case only where it is the only one; anything else finds nothing, with the entries
// it could have meant.

#include <juce_core/juce_core.h>

#include <vector>

namespace NameResolution
{
struct Entry
{
    juce::String folder, name;
    juce::String listed() const { return folder + "/" + name; }
};

struct Result
{
    enum class Kind
    {
        exact,        // the name as written (the first in list order when several folders hold it)
        ignoringCase, // the only entry whose name differs from the one written by case alone
        ambiguous,    // several entries differ from the name written by case alone
        none,
    };

    Kind kind = Kind::none;
    int index = -1;
    // ambiguous: the entries the name could mean; exact without a folder: the other folders' entries
    // of that name, which the first one was taken before. As "Folder/Name", in list order.
    juce::StringArray others;

    bool found() const { return index >= 0; }
};

// "Folder/Name" split at its last "/" into folder and name, each trimmed; a name alone has no folder.
std::pair<juce::String, juce::String> split(const juce::String& text);

// The entry `folder`/`name` names (any folder when `folder` is empty), by the rules above.
Result resolve(const std::vector<Entry>& entries, const juce::String& folder, const juce::String& name);
} // namespace NameResolution

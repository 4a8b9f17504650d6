/*
 * Splits a "Folder/Name" text and resolves it against a list of entries in two passes. The exact
 * pass compares names and folders as written, keeps the first hit and lists the later ones. Only
 * when it finds nothing does a second pass ignore case, and it succeeds only on a single match.
 */
#include "NameResolution.h"

namespace NameResolution
{
std::pair<juce::String, juce::String> split(const juce::String& text)
{
    // The split is at the last "/", so "A/B/C" gives folder "A/B" and name "C"; a text without "/"
    // has an empty folder.
    if (!text.containsChar('/'))
        return {{}, text.trim()};
    return {text.upToLastOccurrenceOf("/", false, false).trim(),
            text.fromLastOccurrenceOf("/", false, false).trim()};
}

Result resolve(const std::vector<Entry>& entries, const juce::String& folder, const juce::String& name)
{
    Result result;
    const bool anyFolder = folder.isEmpty();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Entry& e = entries[i];
        if (e.name != name || (!anyFolder && e.folder != folder))
            continue;
        // The first exact hit keeps its index; each later hit, including a repeat within the same
        // folder, goes to others.
        if (result.found())
            result.others.add(e.listed());
        else
        {
            result.kind = Result::Kind::exact;
            result.index = static_cast<int>(i);
        }
    }
    if (result.found())
        return result;

    std::vector<int> matches;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.equalsIgnoreCase(name) &&
            (anyFolder || entries[i].folder.equalsIgnoreCase(folder)))
            matches.push_back(static_cast<int>(i));
    // No match leaves kind none and index -1. "pad" against "PAD" alone gives ignoringCase; "PAD"
    // in two folders gives ambiguous with no index.
    if (matches.size() == 1)
    {
        result.kind = Result::Kind::ignoringCase;
        result.index = matches.front();
    }
    else if (matches.size() > 1)
    {
        result.kind = Result::Kind::ambiguous;
        for (int i : matches)
            result.others.add(entries[static_cast<size_t>(i)].listed());
    }
    return result;
}
} // namespace NameResolution

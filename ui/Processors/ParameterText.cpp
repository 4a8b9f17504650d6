/*
 * Turns a text into a parameter's plain value and sets the host-visible parameter to it. set looks
 * the identifier up in both the kernel's list and the host tree, offers near identifiers through
 * closest when either lacks it, and hands the text to parse. parse tries a choice name first, then
 * "on"/"off", then a number read by readQuantity and converted by inUserUnits, and checks the
 * result against the parameter's range before any value is written.
 */
#include "ParameterText.h"

#include "Common/ModulationDestination.h"

#include <algorithm>
#include <cmath>

namespace ParameterText
{
namespace
{
// Case-insensitive Levenshtein distance kept in a single row of y.length()+1 cells, where cell j
// holds the cost of turning the first i characters of x into the first j of y; for "gain" and
// "Gane" it is 2.
int editDistance(const juce::String& a, const juce::String& b)
{
    const juce::String x = a.toLowerCase(), y = b.toLowerCase();
    std::vector<int> row(static_cast<size_t>(y.length() + 1));
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (int i = 1; i <= x.length(); ++i)
    {
        // diagonal carries the previous row's cell j-1 before it is overwritten, and row[0] = i is
        // the cost of deleting i characters.
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= y.length(); ++j)
        {
            const int above = row[static_cast<size_t>(j)];
            row[static_cast<size_t>(j)] = std::min(
                {above + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            // The old cell j becomes the diagonal for cell j+1.
            diagonal = above;
        }
    }
    return row.back();
}

// strtod must consume the whole trimmed text, so "12abc" is refused. The value must also stay
// finite after narrowing: "1e39" is finite as a double but infinite as a float.
bool readNumber(const juce::String& text, float& value)
{
    const juce::String t = text.trim();
    if (t.isEmpty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(t.toRawUTF8(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(v))
        return false;
    value = static_cast<float>(v);
    return std::isfinite(value);
}

// A decimal number, then optionally "k" for thousands, then optionally a unit word.
bool readQuantity(const juce::String& text, float& number, juce::String& unit)
{
    const juce::String t = text.trim();
    // end is the length of the leading run of sign, digit, dot and exponent characters: "-3dB"
    // splits into "-3" and "dB", and "2.5k" into "2.5" and "k".
    const int end = t.length() - t.trimCharactersAtStart("+-.0123456789eE").length();
    juce::String numberText = t.substring(0, end), rest = t.substring(end).trim();
    // "2e" or "3E" alone are not numbers: give an exponent sign without digits back to the unit.
    while (numberText.endsWithChar('e') || numberText.endsWithChar('E'))
    {
        rest = numberText.getLastCharacters(1) + rest;
        numberText = numberText.dropLastCharacters(1);
    }
    if (!readNumber(numberText, number))
        return false;
    // "3kHz" becomes 3000 with the unit "hz"; a lone "k" leaves the unit empty.
    if (rest.startsWithChar('k') || rest.startsWithChar('K'))
    {
        number *= 1000.0f;
        rest = rest.substring(1).trim();
    }
    // Lowered so that "dB", "Hz" and "MS" match the lower-case unit names below.
    unit = rest.toLowerCase();
    return std::isfinite(number);
}

// The number with its unit in the parameter's user units; false when the unit does not suit it.
bool inUserUnits(const Parameter& p, float number, const juce::String& unit, BareRate bareRate, float& value)
{
    // A rate reads a period: "250ms" gives 1000 / 250 = 4 Hz and "0.5s" gives 500 ms, so 2 Hz. A
    // zero or negative period is refused.
    const bool isPeriod = p.unit == Rate && (unit == "ms" || unit == "s" ||
                                             (unit.isEmpty() && bareRate == BareRate::milliseconds));
    if (isPeriod)
    {
        const double milliseconds = unit == "s" ? 1000.0 * number : static_cast<double>(number);
        value = static_cast<float>(1000.0 / milliseconds);
        return milliseconds > 0.0 && std::isfinite(value);
    }
    // A bare number is taken in the parameter's own unit. Seconds and milliseconds convert into
    // each other ("1.5s" is 1500 on a milliseconds parameter), and any other unit that does not
    // match the parameter's is refused.
    if (unit.isEmpty())
        value = number;
    else if ((unit == "db" && p.unit == Decibels) ||
             (unit == "hz" && (p.unit == Frequency || p.unit == Rate)) ||
             (unit == "%" && p.unit == Percent) || (unit == "ms" && p.unit == Milliseconds) ||
             (unit == "s" && p.unit == Seconds) ||
             ((unit == "deg" || unit == "\xc2\xb0") && p.unit == Degrees))
        value = number;
    else if (unit == "s" && p.unit == Milliseconds)
        value = 1000.0f * number;
    else if (unit == "ms" && p.unit == Seconds)
        value = number / 1000.0f;
    else
        return false;
    return std::isfinite(value);
}
} // namespace

// A modulation destination group lists its destinations in their order. Other parameters list
// names only when they store text, have value names or an index-to-text function; then they get
// one text per whole number from minimum to maximum.
juce::StringArray choices(const Parameter& p)
{
    juce::StringArray names;
    if (p.destinationGroup != nullptr)
    {
        for (const auto& d : p.destinationGroup->destinations)
            names.add(d.name);
        return names;
    }
    const bool named = p.hasFlag(StoreAsText) || !p.valueNames.empty() || p.indexToString != nullptr;
    if (!named)
        return names;
    for (int v = static_cast<int>(p.minimum); v <= static_cast<int>(p.maximum); ++v)
        names.add(p.stringFromValue(static_cast<float>(v)));
    return names;
}

juce::String unitName(const Parameter& p)
{
    switch (p.unit)
    {
    case OnOff:
        return "on/off";
    case Percent:
        return "%";
    case Seconds:
        return "s";
    case Milliseconds:
        return "ms";
    case Degrees:
        return "deg";
    case Rate:
    case Frequency:
        return "Hz";
    case Decibels:
        return "dB";
    default:
        return {};
    }
}

juce::String parse(const Parameter& p, const juce::String& text, float& value, BareRate bareRate)
{
    const juce::StringArray names = choices(p);
    // The choice is matched ignoring case.
    const int named = names.indexOf(text.trim(), true);
    if (named >= 0)
    {
        // A destination's position is its value, while other choices count up from the minimum:
        // with a minimum of -2, the third name gives 0.
        value =
            p.destinationGroup != nullptr ? static_cast<float>(named) : p.minimum + static_cast<float>(named);
        return {};
    }
    // "on" and "off" are only tried after the choice names failed, in any case.
    if (p.unit == OnOff && (text.trim().equalsIgnoreCase("on") || text.trim().equalsIgnoreCase("off")))
    {
        value = text.trim().equalsIgnoreCase("on") ? 1.0f : 0.0f;
        return {};
    }
    float number = 0.0f;
    juce::String unit;
    if (!readQuantity(text, number, unit))
        return names.isEmpty() ? "\"" + text + "\" is not a number"
                               : "\"" + text + "\" is not one of: " + names.joinIntoString(", ");
    float converted = 0.0f;
    if (!inUserUnits(p, number, unit, bareRate, converted))
        return "\"" + text + "\" is not a value of " + juce::String(p.name);
    // The range is checked after conversion, so "2k" fails on a parameter whose maximum is 1000.
    if (converted < p.minimum || converted > p.maximum)
        return "value " + text + " is outside " + juce::String(p.minimum) + " .. " + juce::String(p.maximum);
    value = converted;
    return {};
}

// Each candidate is scored by editDistance, and the stable sort keeps the list's order among equal
// scores. At most three are kept, each within 3 edits or half the length of either name; for
// example, "cutof" is within one edit of "Cutoff".
juce::StringArray closest(const juce::StringArray& candidates, const juce::String& name)
{
    std::vector<std::pair<int, juce::String>> scored;
    for (const auto& candidate : candidates)
        scored.emplace_back(editDistance(name, candidate), candidate);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    juce::StringArray result;
    for (const auto& [distance, candidate] : scored)
        if (result.size() < 3 && distance <= std::max({3, name.length() / 2, candidate.length() / 2}))
            result.add(candidate);
    return result;
}

juce::String set(juce::AudioProcessorValueTreeState& tree, ParameterList& list, const juce::String& id,
                 const juce::String& text)
{
    // The kernel's list and the host tree must both know the identifier. Suggestions come only
    // from processing parameters the tree has.
    const Parameter* p = list.findParameter(id.toStdString());
    juce::RangedAudioParameter* hosted = tree.getParameter(id);
    if (p == nullptr || hosted == nullptr)
    {
        juce::StringArray ids;
        for (const Parameter* candidate : list.getProcessingParameters())
            if (tree.getParameter(candidate->name) != nullptr)
                ids.add(candidate->name);
        const juce::StringArray near = closest(ids, id);
        return "unknown parameter \"" + id + "\"" +
               (near.isEmpty() ? juce::String() : " (did you mean " + near.joinIntoString(", ") + "?)");
    }
    float value = 0.0f;
    const juce::String problem = parse(*p, text, value);
    if (problem.isNotEmpty())
        return id + ": " + problem;
    // The plain value goes through the hosted parameter's own range, and the host is notified as
    // for any edit.
    hosted->setValueNotifyingHost(hosted->convertTo0to1(value));
    return {};
}
} // namespace ParameterText

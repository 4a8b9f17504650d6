/*
 * Splits command-line words in one pass. Words not starting with "--" become positional words, in
 * order. Each option keeps every value it was given, in order: a flag records an empty value, and
 * a valued option consumes the following word whatever it is. The accessors read this map, and the
 * ones that check input throw CommandError with exit code 2.
 */
#include "Arguments.h"

Arguments::Arguments(const juce::StringArray& all, const juce::StringArray& valued,
                     const juce::StringArray& flags)
{
    for (int i = 0; i < all.size(); ++i)
    {
        const juce::String& word = all[i];
        if (!word.startsWith("--"))
        {
            words.add(word);
            continue;
        }
        const juce::String name = word.substring(2);
        if (flags.contains(name))
        {
            // A flag stores one empty value per occurrence, so has() sees it and values() counts
            // it.
            options[name].add({});
            continue;
        }
        if (!valued.contains(name))
            throw CommandError("unknown option " + word, 2);
        if (i + 1 >= all.size())
            throw CommandError("option " + word + " needs a value", 2);
        // The ++i skips the consumed value: "--rate 48000 in.wav" gives rate "48000" and the
        // positional word "in.wav".
        options[name].add(all[++i]);
    }
}

juce::String Arguments::positional(int index, const juce::String& what) const
{
    if (index >= words.size())
        throw CommandError("missing " + what, 2);
    return words[index];
}

juce::String Arguments::value(const juce::String& option, const juce::String& fallback) const
{
    const auto it = options.find(option);
    // The last occurrence wins: "--bits 16 --bits 24" gives "24".
    return it == options.end() ? fallback : it->second[it->second.size() - 1];
}

juce::StringArray Arguments::values(const juce::String& option) const
{
    const auto it = options.find(option);
    return it == options.end() ? juce::StringArray() : it->second;
}

int Arguments::integer(const juce::String& option, int fallback, int lo, int hi) const
{
    if (!has(option))
        return fallback;
    const juce::String text = value(option).trim();
    // Only digits pass, with at most nine, so getIntValue stays within int range; "0012" gives 12.
    // The empty check is needed because an empty string passes containsOnly. A flag's empty value
    // is refused here.
    if (!text.containsOnly("0123456789") || text.isEmpty() || text.length() > 9 || text.getIntValue() < lo ||
        text.getIntValue() > hi)
        throw CommandError("--" + option + " takes a whole number from " + juce::String(lo) + " to " +
                               juce::String(hi) + ", not \"" + text + "\"",
                           2);
    return text.getIntValue();
}

double Arguments::number(const juce::String& option, double fallback, double lo, double hi) const
{
    if (!has(option))
        return fallback;
    const juce::String text = value(option).trim();
    char* end = nullptr;
    // strtod must consume the whole trimmed text, and the negated range test also refuses NaN. For
    // example, "1e3" reads as 1000, while "12x" stops at 'x' and is refused.
    const double v = std::strtod(text.toRawUTF8(), &end);
    if (text.isEmpty() || end == nullptr || *end != '\0' || !(v >= lo && v <= hi))
        throw CommandError("--" + option + " takes a number from " + juce::String(lo) + " to " +
                               juce::String(hi) + ", not \"" + text + "\"",
                           2);
    return v;
}

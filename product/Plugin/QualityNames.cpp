/*
 * Converts the quality settings to and from their names by indexing two parallel arrays with the
 * enum's value. `fromName` matches a trimmed name in any case, and `listed` joins the lower-case
 * names for option help. The templates are defined here and instantiated explicitly for both
 * enums.
 */
#include "QualityNames.h"

#include <array>
#include <type_traits>

namespace QualityNames
{
namespace
{
using Names = std::array<const char*, Qualities::count>;
constexpr Names qualityNames{"Off", "2x", "4x", "8x", "16x"};
constexpr Names renderNames{"Same", "2x", "4x", "8x", "16x"};

// The array is chosen at compile time, and any type other than Quality gets the render names.
template <typename Choice> constexpr const Names& namesOf()
{
    if constexpr (std::is_same_v<Choice, Quality>)
        return qualityNames;
    else
        return renderNames;
}
} // namespace

juce::String name(Quality quality)
{
    // The enum's value is the index into the array: Quality::x8 is 3, named "8x".
    return qualityNames[static_cast<size_t>(Qualities::indexOf(quality))];
}

juce::String name(RenderQuality quality)
{
    return renderNames[static_cast<size_t>(Qualities::indexOf(quality))];
}

// "same" matches only RenderQuality and "off" only Quality. "2x" matches both and gives index 1 in
// either.
template <typename Choice> std::optional<Choice> fromName(const juce::String& text)
{
    for (int i = 0; i < Qualities::count; ++i)
        if (text.trim().equalsIgnoreCase(namesOf<Choice>()[static_cast<size_t>(i)]))
            return Qualities::at<Choice>(i);
    return std::nullopt;
}

template <typename Choice> juce::String listed()
{
    juce::StringArray names;
    for (const char* n : namesOf<Choice>())
        names.add(juce::String(n).toLowerCase());
    // The first four names are joined with ", ", then " or " and the last: "same, 2x, 4x, 8x or
    // 16x".
    return names.joinIntoString(", ", 0, Qualities::count - 1) + " or " + names[Qualities::count - 1];
}

// These instantiations let the header's template declarations link from other files.
template std::optional<Quality> fromName<Quality>(const juce::String&);
template std::optional<RenderQuality> fromName<RenderQuality>(const juce::String&);
template juce::String listed<Quality>();
template juce::String listed<RenderQuality>();
} // namespace QualityNames

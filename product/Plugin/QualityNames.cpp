#include "QualityNames.h"

#include <array>

namespace QualityNames
{
namespace
{
constexpr std::array<const char*, count> names{"Off", "2x", "4x", "8x"};
}

juce::String name(int quality)
{
    return names[static_cast<size_t>(quality >= 0 && quality < count ? quality : 0)];
}

int fromName(const juce::String& text)
{
    for (int quality = 0; quality < count; ++quality)
        if (text.trim().equalsIgnoreCase(names[static_cast<size_t>(quality)]))
            return quality;
    return -1;
}
} // namespace QualityNames

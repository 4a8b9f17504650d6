/*
 * Loads each Oswald typeface once from the embedded font resources and returns fonts made from it.
 */
#include "Quarne.h"

#include "FontData.h"

namespace
{
juce::Typeface::Ptr typefaceFrom(const char* resourceName)
{
    // getNamedResource writes the resource's byte count into size, which the typeface call takes
    // as a size_t.
    int size = 0;
    const char* data = FontData::getNamedResource(resourceName, size);
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}
} // namespace

namespace Quarne
{
juce::Font getFontLight()
{
    // A function-local static is initialised only on the first call, and that initialisation is
    // thread-safe. Every later call reuses the same typeface.
    static const juce::Typeface::Ptr typeface = typefaceFrom("OswaldLight_ttf");
    return juce::Font(typeface);
}

juce::Font getFontRegular()
{
    static const juce::Typeface::Ptr typeface = typefaceFrom("OswaldRegular_ttf");
    return juce::Font(typeface);
}

juce::Font getFontBold()
{
    static const juce::Typeface::Ptr typeface = typefaceFrom("OswaldBold_ttf");
    return juce::Font(typeface);
}

juce::Font getFontExtraLight()
{
    static const juce::Typeface::Ptr typeface = typefaceFrom("OswaldExtraLight_ttf");
    return juce::Font(typeface);
}
} // namespace Quarne

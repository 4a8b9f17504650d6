/*
 * Returns the web addresses compiled in as macros, letting the environment replace the version
 * endpoint or switch the version check off.
 */
#include "MakerAddresses.h"

namespace MakerAddresses
{
juce::String homePage()
{
    return TELOMA_HOME_URL;
}

juce::String installPage()
{
    return TELOMA_INSTALL_URL;
}

juce::String versionEndpoint()
{
    const juce::String override = juce::SystemStats::getEnvironmentVariable("TELOMA_UPDATE_URL", {});
    // An empty override counts as unset.
    return override.isNotEmpty() ? override : juce::String(TELOMA_UPDATE_URL);
}

bool versionCheckEnabled()
{
    // Any value other than "0" after trimming keeps the check on; an empty endpoint turns it off
    // regardless.
    return juce::SystemStats::getEnvironmentVariable("TELOMA_UPDATE_CHECK", {}).trim() != "0" &&
           versionEndpoint().isNotEmpty();
}

juce::String homePageForDisplay()
{
    juce::String text = homePage();
    // Drops everything up to and including the first scheme separator.
    if (text.contains("://"))
        text = text.fromFirstOccurrenceOf("://", false, false);
    return text.trimCharactersAtEnd("/");
}
} // namespace MakerAddresses

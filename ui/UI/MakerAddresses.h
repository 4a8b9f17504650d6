#pragma once
// The maker's web addresses, set when the product is built; the version endpoint can be replaced and
// the version check turned off through the environment (TELOMA_UPDATE_URL, TELOMA_UPDATE_CHECK=0).

#include <juce_core/juce_core.h>

namespace MakerAddresses
{
juce::String homePage();
juce::String installPage();
juce::String versionEndpoint();
bool versionCheckEnabled();
// The home page as people write it: without the scheme and the final slash.
juce::String homePageForDisplay();
} // namespace MakerAddresses

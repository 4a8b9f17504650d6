#pragma once
// Asks the maker's server for the newest version on a thread of its own, so that opening the editor
// never waits for the network. The answer is read on the message thread with result(); destroying
// the check before the answer arrives is safe, the request then finishes on its own.

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <string>

class VersionCheck
{
public:
    enum class Result
    {
        pending,
        newerVersion,
        noNewerVersion,
    };

    // GET endpoint?product_identifier=<productIdentifier>; the reply is the newest version's text.
    VersionCheck(const juce::String& endpoint, const std::string& productIdentifier,
                 std::string currentVersion, int timeoutMs);

    Result result() const { return static_cast<Result>(shared->result.load()); }

private:
    struct Shared
    {
        std::atomic<int> result{static_cast<int>(Result::pending)};
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

/*
 * Starts the version request on a detached thread that writes its verdict into a shared atomic,
 * while a process-wide counter of running requests lets its destructor wait for them at unload. A
 * failed or unreadable reply ends as noNewerVersion.
 */
#include "VersionCheck.h"

#include "VersionHelper.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// Requests still running when the plug-in's code is unloaded are waited for (each ends within its
// time-out), so that no thread is left running code that is gone.
class RunningRequests
{
public:
    // Waits at most ten seconds; the predicate returns at once when no request is running and
    // ignores spurious wake-ups.
    ~RunningRequests()
    {
        std::unique_lock<std::mutex> guard(lock);
        finished.wait_for(guard, std::chrono::seconds(10), [this] { return count == 0; });
    }
    void started()
    {
        const std::lock_guard<std::mutex> guard(lock);
        ++count;
    }
    void ended()
    {
        const std::lock_guard<std::mutex> guard(lock);
        --count;
        finished.notify_all();
    }

private:
    std::mutex lock;
    std::condition_variable finished;
    int count = 0;
};

// Built on first use and destroyed at unload, which is when its destructor waits.
RunningRequests& runningRequests()
{
    static RunningRequests requests;
    return requests;
}

juce::String fetch(const juce::URL& url, int timeoutMs)
{
    constexpr size_t maxReplyBytes = 64; // a version text is a few characters
    int status = 0;
    const auto options = juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)
                             .withConnectionTimeoutMs(timeoutMs)
                             .withStatusCode(&status);
    const std::unique_ptr<juce::InputStream> stream = url.createInputStream(options);
    // No stream or any status but 200 gives an empty text, which parse rejects, so the result
    // becomes noNewerVersion.
    if (stream == nullptr || status != 200)
        return {};
    juce::MemoryBlock reply;
    stream->readIntoMemoryBlock(reply, static_cast<ssize_t>(maxReplyBytes));
    return reply.toString();
}
} // namespace

VersionCheck::VersionCheck(const juce::String& endpoint, const std::string& productIdentifier,
                           std::string currentVersion, int timeoutMs)
{
    const juce::URL url =
        juce::URL(endpoint).withParameter("product_identifier", juce::String(productIdentifier));
    // The thread keeps its own shared_ptr copy, so the result slot outlives this VersionCheck if
    // it is destroyed first.
    auto state = shared;
    // Counted before the thread exists, so the count never reads zero while a request is starting.
    runningRequests().started();
    std::thread(
        [url, state, currentVersion, timeoutMs]
        {
            const juce::String reply = fetch(url, timeoutMs);
            const bool newer = VersionHelper::lessThanVersion(currentVersion, reply.toStdString());
            state->result = static_cast<int>(newer ? Result::newerVersion : Result::noNewerVersion);
            runningRequests().ended();
        })
        .detach();
}

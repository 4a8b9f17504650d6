// The newest-version check: version texts, and the request against a small HTTP server of the test's
// own on 127.0.0.1 (or none at all), which must never hold up the header's construction.

#include "HeaderRig.h"
#include "UI/VersionHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using SteadyClock = std::chrono::steady_clock;

// Answers every request with one text after a delay, for a bounded time; records what was asked.
class VersionServer
{
public:
    explicit VersionServer(juce::String replyText, int delayMs = 0)
        : reply(std::move(replyText)), delay(delayMs)
    {
        // Port 0 lets the system choose a free port, so url() has to read back the port that was
        // actually bound.
        if (!listener.createListener(0, "127.0.0.1"))
            throw std::runtime_error("no listener on 127.0.0.1");
        // The worker thread starts only once the listener exists. serve() then runs on it until
        // the destructor sets stop and joins it.
        worker = std::thread([this] { serve(); });
    }
    // If a delayed reply is in progress, join() waits for it to finish. For example, a server
    // built with a 2000 ms delay can hold up its own destruction by up to that long.
    ~VersionServer()
    {
        stop = true;
        worker.join();
    }

    juce::String url() const
    {
        // The path matches the one the version check is expected to request, as the request-line
        // assertion further down checks.
        return "http://127.0.0.1:" + juce::String(listener.getBoundPort()) + "/LICENSES/version.php";
    }
    juce::String lastRequest()
    {
        // The worker writes request under this lock, and the test thread reads it here.
        const std::lock_guard<std::mutex> guard(lock);
        return request;
    }
    // The count rises only after a reply has been written and the socket closed, so it counts
    // complete answers, not connections.
    int served() const { return answered.load(); }

private:
    void serve()
    {
        // The 20-second limit stops serving on its own, even if the test stalls and never destroys
        // the server.
        const auto end = SteadyClock::now() + std::chrono::seconds(20);
        while (!stop && SteadyClock::now() < end)
        {
            // The 20 ms wait returns to the loop condition often, so stop is seen soon after it is
            // set.
            if (listener.waitUntilReady(true, 20) != 1)
                continue;
            std::unique_ptr<juce::StreamingSocket> client(listener.waitForNextConnection());
            if (client == nullptr)
                continue;
            juce::MemoryOutputStream head;
            char c = 0;
            // Reads one byte at a time until the blank line that ends the headers. It also gives
            // up after 4096 bytes, after 1 s of silence, or on a failed read. Any body is left
            // unread.
            while (!head.toString().endsWith("\r\n\r\n") && head.getDataSize() < 4096 &&
                   client->waitUntilReady(true, 1000) == 1 && client->read(&c, 1, false) == 1)
                head.writeByte(c);
            {
                const std::lock_guard<std::mutex> guard(lock);
                // Only the request line is kept, for example "GET /LICENSES/version.php?...
                // HTTP/1.1". The headers after the first CRLF are dropped.
                request = head.toString().upToFirstOccurrenceOf("\r\n", false, false);
            }
            // The delay comes after the request has been recorded, so a slow server still shows
            // what it was asked.
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            // Content-Length counts UTF-8 bytes, not characters. Connection: close tells the
            // client the reply ends when the socket closes.
            const juce::String response = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                          juce::String(reply.getNumBytesAsUTF8()) +
                                          "\r\nConnection: close\r\n\r\n" + reply;
            client->write(response.toRawUTF8(), static_cast<int>(response.getNumBytesAsUTF8()));
            client->close();
            ++answered;
        }
    }

    juce::StreamingSocket listener;
    const juce::String reply;
    const int delay;
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::mutex lock;
    juce::String request;
    std::thread worker;
};

// A port on 127.0.0.1 where nothing listens.
juce::String closedPortUrl()
{
    // Binding to port 0 and closing again yields a port where, right afterwards, nothing listens,
    // so the connection is refused instead of timing out.
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    const int port = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String(port) + "/LICENSES/version.php";
}

// Ticks the header like the editor's timer until the check has answered (at most a few seconds).
void waitForAnswer(PluginHeader& header)
{
    // The 8 s limit keeps a stuck check from hanging the test. The callers then assert on
    // isVersionCheckPending themselves.
    const auto end = SteadyClock::now() + std::chrono::seconds(8);
    while (header.isVersionCheckPending() && SteadyClock::now() < end)
    {
        // The check's result is taken up only through updateUI, the same path the editor's timer
        // uses, so the loop has to keep calling it.
        header.updateUI();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
} // namespace

TEST(VersionHelper, ComparesThreeNumbersAndRefusesAnythingElse)
{
    // The parts start at 7, so the assertions show that parse overwrote every one.
    int parts[3] = {7, 7, 7};
    EXPECT_TRUE(VersionHelper::parse(parts, "1.3.0"));
    EXPECT_EQ(parts[0], 1);
    EXPECT_EQ(parts[1], 3);
    EXPECT_EQ(parts[2], 0);
    // Surrounding spaces and a trailing CRLF are accepted, as a server reply may end with one.
    EXPECT_TRUE(VersionHelper::parse(parts, " 12.0.45\r\n"));
    EXPECT_EQ(parts[2], 45);

    // Each reply is compared with the installed "1.2.0", and only a strictly newer one counts. The
    // comparison is by number per part: "1.10.0" is newer because 10 > 2, although it sorts lower
    // as text. Replies with too few or too many parts, a negative part, or a part too large for an
    // int are refused.
    const std::pair<const char*, bool> newer[] = {{"1.2.0", false},
                                                  {"1.10.0", true},
                                                  {"2.0.0", true},
                                                  {"1.1.9", false},
                                                  {"1.2.1", true},
                                                  {"0.9.9", false},
                                                  {"", false},
                                                  {"garbage", false},
                                                  {"1.3", false},
                                                  {"1.3.0.1", false},
                                                  {"1-3-0", false},
                                                  {"1.3.x", false},
                                                  {"<html>1.3.0</html>", false},
                                                  {"99999999999.0.0", false},
                                                  {"-1.0.0", false},
                                                  {"1..3", false}};
    for (const auto& [reply, isNewer] : newer)
        EXPECT_EQ(VersionHelper::lessThanVersion("1.2.0", reply), isNewer) << reply;
    // An installed version that cannot be parsed never reports an update either.
    EXPECT_FALSE(VersionHelper::lessThanVersion("garbage", "2.0.0"));
}

TEST(VersionCheck, TheNoticeShowsExactlyForANewerVersion)
{
    const std::pair<const char*, bool> replies[] = {
        {"1.2.0", false}, {"1.10.0", true}, {"2.0.0", true}, {"1.1.9", false}, {"<h1>Not here</h1>", false}};
    for (const auto& [reply, newer] : replies)
    {
        // Each reply gets its own server and header, so no result from an earlier case can carry
        // over.
        VersionServer server(reply);
        HeaderRig rig(1.0f, server.url());
        ASSERT_TRUE(rig.header->isVersionCheckPending());
        EXPECT_FALSE(rig.header->getNewVersionButton().isVisible());
        waitForAnswer(*rig.header);
        ASSERT_FALSE(rig.header->isVersionCheckPending()) << reply;
        EXPECT_EQ(server.lastRequest(), "GET /LICENSES/version.php?product_identifier=qrneteloma HTTP/1.1");
        EXPECT_EQ(rig.header->getNewVersionButton().isVisible(), newer) << reply;
        EXPECT_EQ(rig.header->getNameButton().isVisible(), !newer) << reply;
        // The notice takes exactly the name button's place, and only one of the two is shown.
        EXPECT_EQ(rig.header->getNewVersionButton().getBounds(), rig.header->getNameButton().getBounds());
    }

    // A refused connection ends the check with no notice, and the name stays visible.
    HeaderRig rig(1.0f, closedPortUrl());
    waitForAnswer(*rig.header);
    EXPECT_FALSE(rig.header->isVersionCheckPending());
    EXPECT_FALSE(rig.header->getNewVersionButton().isVisible());
    EXPECT_TRUE(rig.header->getNameButton().isVisible());

    HeaderRig off; // TELOMA_UPDATE_CHECK=0: no request at all
    EXPECT_FALSE(off.header->isVersionCheckPending());
}

TEST(VersionCheck, TheHeaderIsBuiltWithoutWaitingForTheServer)
{
    constexpr int replyDelayMs = 2000;
    VersionServer slow("2.0.0", replyDelayMs);
    auto app = appLogo(), maker = makerLogo();
    auto timeToBuild = [&](const juce::String& url)
    {
        // The environment object lives only for this one build, so each header reads its own URL.
        VersionCheckEnvironment environment(url);
        const auto start = SteadyClock::now();
        auto header = makeHeader(app.get(), maker.get());
        const auto elapsed = SteadyClock::now() - start;
        EXPECT_TRUE(header->isVersionCheckPending());
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    };
    // The header destroyed before the reply arrives: the request finishes on its own, harmlessly.
    const auto withServer = timeToBuild(slow.url());
    const auto withoutServer = timeToBuild(closedPortUrl());
    // The limit is 1000 ms. A build that waited for the 2000 ms reply would break it.
    EXPECT_LT(withServer, replyDelayMs / 2);
    EXPECT_LT(withoutServer, replyDelayMs / 2);

    const auto end = SteadyClock::now() + std::chrono::seconds(10);
    while (slow.served() == 0 && SteadyClock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Exactly one answer: the request from the destroyed header still went out, and the
    // closed-port build reached no server.
    EXPECT_EQ(slow.served(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the abandoned check reads the reply
}

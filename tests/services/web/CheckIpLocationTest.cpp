// The country lookup against a loopback server: the stored flag for each kind of reply, the
// retry after 120 s of game time, the timeout of a silent server, the wait for the network,
// the host setting, and the single instance.

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "framework/config/Settings.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "services/web/CheckIpLocation.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using BeatFramework::Settings;
using engine::PreferenceStore;

namespace {

// Turns game seconds into frames for GameSeconds, so it has to agree with the frame time that Step
// uses.
constexpr int kFramesPerSecond = 120;

// Runs the lookup against a server in the same process. The server answers on its own thread while
// the test steps frames, so the reply to give is shared between the two and guarded by replyMutex.
class CheckIpLocationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.server().Get("/api/client/info",
                            [this](const httplib::Request&, httplib::Response& res) {
                                // Runs on a server thread. The lock keeps the status and the body
                                // from being read while Reply is replacing them.
                                std::lock_guard lock(replyMutex);
                                res.status = replyStatus;
                                res.set_content(replyBody, "application/json");
                            });
        ASSERT_TRUE(server.Start());
        Settings::Set("BEATMIX_COUNTRY_SERVICE_HOST", server.HostSetting());
    }
    void TearDown() override {
        Settings::Clear();
        // The static instance outlives a test. Clearing it keeps the next test's lookup from being
        // taken for a second one.
        CheckIpLocation::instance = nullptr;
        EngineTest::TearDown();
    }

    // Sets status and body under one lock, so a request gets both from the same call. It applies
    // to requests that arrive afterwards.
    void Reply(int status, std::string body) {
        std::lock_guard lock(replyMutex);
        replyStatus = status;
        replyBody = std::move(body);
    }
    engine::GameObject* StartLookup() {
        engine::GameObject* go = engine::GameObject::Create("CheckIpLocation");
        go->AddComponent<CheckIpLocation>();
        return go;
    }
    // Runs frames until the server has had `hits` requests and their replies were handled.
    void AwaitReplies(int hits) {
        // The hit count alone is not enough: the server counts a request before the game has
        // handled its reply. No request in flight shows that the reply has come back. The count is
        // a running total for the server, so callers pass 1, then 2, and so on.
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return server.hits() >= hits && engine::WebRequest::InFlight() == 0; },
            [&] { Step(); }))
            << "the server had " << server.hits() << " request(s)";
    }
    // Game time is counted in frames: 1.5 s is 180 frames. A fraction of a frame is dropped.
    void GameSeconds(double seconds) { Step(static_cast<int>(seconds * kFramesPerSecond)); }

    testsupport::LoopbackServer server;
    std::mutex replyMutex;
    int replyStatus = 200;
    std::string replyBody = "{}";
};

TEST_F(CheckIpLocationTest, TheReplySetsOrClearsTheFlagOrIsAskedAgainAfter120GameSeconds) {
    struct Case {
        int status;
        std::string body;
        int storedBefore;
        int storedAfter;
        bool retries;
    };
    // A reply counts when it has status 200 and a JSON object as its body. The country is compared
    // exactly, so "cn" clears the flag. An object without the member is an answer too, but a
    // number in its place is a failure, as is a good body under status 500. After a failure the
    // stored flag stays and the lookup asks again.
    const Case cases[] = {
        {200, R"({"country":"CN","ip":"203.0.113.7"})", 0, 1, false},
        {200, R"({"country":"cn"})", 1, 0, false},
        {200, R"({"country":"VN"})", 1, 0, false},
        {200, R"({"ip":"203.0.113.7"})", 1, 0, false},  // no member: not China
        {404, "not here", 1, 1, true},
        {500, R"({"country":"VN"})", 1, 1, true},
        {200, "<html>busy</html>", 1, 1, true},  // not JSON
        {200, "", 1, 1, true},
        {200, "null", 1, 1, true},
        {200, R"(["CN"])", 1, 1, true},
        {200, R"({"country":86})", 1, 1, true},
    };
    int hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        // For a good reply the old value is the opposite of the expected one, so an outcome that
        // wrote nothing would show.
        PreferenceStore::SetInt("ipcountrycn", c.storedBefore);
        Reply(c.status, c.body);
        CheckIpLocation::instance = nullptr;
        engine::GameObject* go = StartLookup();
        AwaitReplies(++hits);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(PreferenceStore::GetInt("ipcountrycn", -1), c.storedAfter);
        EXPECT_EQ(CheckIpLocation::IsChinaCountry(), c.storedAfter == 1);
        // One second short of the 120 s wait, so no case may have asked again yet.
        GameSeconds(119.0);
        EXPECT_EQ(server.hits(), hits);
        if (c.retries) {
            // Changed before the retry goes out. At 119 + 1.5 = 120.5 s the second request is due,
            // and its "VN" turns the kept 1 into 0, which proves that the retry was handled and
            // not just sent.
            Reply(200, R"({"country":"VN"})");
            GameSeconds(1.5);
            AwaitReplies(++hits);
            EXPECT_EQ(PreferenceStore::GetInt("ipcountrycn", -1), 0);
        } else {
            // Brings the total to 124 s, past the point where a retry would have been sent.
            GameSeconds(5.0);
            EXPECT_EQ(server.hits(), hits);
        }
        engine::GameObject::Destroy(go);
        Step();
    }
}

TEST_F(CheckIpLocationTest, ASilentServerTimesOutAndIsAskedAgainLater) {
    testsupport::LoopbackServer silent;
    // Requests to this path are held without a reply, so the client's own timeout has to end them.
    silent.HoldGet("/api/client/info");
    ASSERT_TRUE(silent.Start());
    Settings::Set("BEATMIX_COUNTRY_SERVICE_HOST", silent.HostSetting());
    Settings::Set("BEATMIX_COUNTRY_TIMEOUT_SECONDS", "0.3");
    PreferenceStore::SetInt("ipcountrycn", 1);
    StartLookup();
    ASSERT_TRUE(testsupport::PumpUntil(
        [] {
            return engine::Log::Contains("country lookup failed (no complete reply within 0.3 s");
        },
        [&] { Step(); }, 3.0));
    // A timeout is no answer about the country, so the earlier flag stands.
    EXPECT_EQ(PreferenceStore::GetInt("ipcountrycn"), 1);
    GameSeconds(121.0);
    // Waits for the second hit alone. AwaitReplies would also wait for that request to end, which
    // here means another timeout.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return silent.hits() == 2; }, [&] { Step(); }, 3.0));
}

TEST_F(CheckIpLocationTest, AFailedLookupLogsTheRequestsOwnReason) {
    // Each of these reaches the handler with an empty body, some with the code 200: only the
    // request's error says what happened.
    testsupport::LoopbackServer tls(true);
    if (!tls.valid()) GTEST_SKIP() << "no openssl command to make a test certificate";
    tls.server().Get("/api/client/info", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country":"CN"})", "application/json");
    });
    ASSERT_TRUE(tls.Start());
    testsupport::LoopbackServer big;
    big.server().Get("/api/client/info", [](const httplib::Request&, httplib::Response& res) {
        // One byte over the cap: 4194304 + 1.
        res.set_content(std::string(engine::WebRequest::kDefaultMaxBodyBytes + 1, ' '),
                        "application/json");
    });
    ASSERT_TRUE(big.Start());
    testsupport::LoopbackServer none;  // answers every path with 404
    ASSERT_TRUE(none.Start());
    testsupport::LoopbackServer header;
    header.server().Get("/api/client/info", [](const httplib::Request&, httplib::Response& res) {
        // 307200 bytes in a single header, with a valid body behind it that must not be used.
        res.set_header("X-Padding", std::string(300 * 1024, 'a'));
        res.set_content(R"({"country":"CN"})", "application/json");
    });
    ASSERT_TRUE(header.Start());
    struct Case {
        const char* name;
        std::string host;
        const char* logged;
    };
    const Case cases[] = {
        {"an unsigned certificate", tls.HostSetting(), "certificate"},
        {"a header over the library's limit", header.HostSetting(), "(ConnectionError)"},
        {"a body over its cap", big.HostSetting(),
         "the reply body is larger than 4194304 bytes (DataProcessingError)"},
        {"a missing page", none.HostSetting(), "HTTP 404 (ProtocolError)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below search the whole log, so lines from the case before have to go first.
        engine::Log::Clear();
        Settings::Set("BEATMIX_COUNTRY_SERVICE_HOST", c.host);
        PreferenceStore::SetInt("ipcountrycn", 1);
        CheckIpLocation::instance = nullptr;
        engine::GameObject* go = StartLookup();
        // The log line is the sign of failure that all four cases share, whether or not a request
        // reached a handler.
        ASSERT_TRUE(testsupport::PumpUntil(
            [] { return engine::Log::Contains("country lookup failed"); }, [&] { Step(); }, 5.0));
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        // These two texts would mean that the empty body was reported in place of the request's
        // own error.
        EXPECT_FALSE(engine::Log::Contains("no reply"));
        EXPECT_FALSE(engine::Log::Contains("the reply is empty"));
        EXPECT_EQ(PreferenceStore::GetInt("ipcountrycn"), 1);
        engine::GameObject::Destroy(go);
        Step();
    }
}

TEST_F(CheckIpLocationTest, ATimeoutSettingOutsideTheSaneRangeReadsAsTheDefault) {
    // 1e300 s, turned into milliseconds, overflowed into no timeout at all.
    int hits = 0;
    // The values probe both ends of the range: 601 is just over the limit of 600, -2 is below 0,
    // and 1e300 and inf are far too large.
    for (const char* setting : {"1e300", "inf", "601", "-2"}) {
        SCOPED_TRACE(setting);
        engine::Log::Clear();
        Settings::Set("BEATMIX_COUNTRY_TIMEOUT_SECONDS", setting);
        CheckIpLocation::instance = nullptr;
        engine::GameObject* go = StartLookup();
        Step();
        // The message is checked in two parts because the rejected value stands between them.
        EXPECT_TRUE(engine::Log::Contains("BEATMIX_COUNTRY_TIMEOUT_SECONDS = "));
        EXPECT_TRUE(
            engine::Log::Contains("is not a number of seconds from above 0 to 600; 15 s is used"));
        AwaitReplies(++hits);  // the lookup goes on with the default
        engine::GameObject::Destroy(go);
        Step();
    }
}

TEST_F(CheckIpLocationTest,
       AnOfflineStartSendsOnTheFirstReachableFrameAndARetryWaitsForTheNetworkAgain) {
    // A failing reply, so that the lookup has a reason to try again in the second half of the
    // test.
    Reply(404, "");
    engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    StartLookup();
    // One second of frames offline, in which nothing may be sent.
    Step(120);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0u);
    engine::Application::OverrideReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Step();
    EXPECT_EQ(engine::WebRequest::InFlight(), 1u);  // sent in that very frame
    AwaitReplies(1);

    engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    // The 120 s wait runs out while the network is away. The retry is then due but is held back,
    // so neither the hit count nor the requests in flight may change.
    GameSeconds(125.0);
    EXPECT_EQ(server.hits(), 1);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0u);
    engine::Application::OverrideReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    AwaitReplies(2);
}

TEST_F(CheckIpLocationTest, OnlyTheFirstInstanceLivesAndWithoutAHostTheLookupIsOff) {
    engine::GameObject* first = StartLookup();
    // Held through a Ref, which reads as false once its object is destroyed; a raw pointer could
    // not be asked.
    engine::Ref<engine::GameObject> second = StartLookup();
    Step();
    EXPECT_FALSE(second);  // destroyed itself
    EXPECT_EQ(CheckIpLocation::instance.get(), first->GetComponent<CheckIpLocation>());
    EXPECT_EQ(first->scene(), engine::SceneManager::PersistentScene());  // kept across scene loads
    AwaitReplies(1);
    // Two lookups were created but one request arrived, so the second sent nothing before it went.
    EXPECT_EQ(server.hits(), 1);

    Settings::Set("BEATMIX_COUNTRY_SERVICE_HOST", "");
    CheckIpLocation::instance = nullptr;
    StartLookup();
    // No frame runs between creating the component and this check, so the message is written
    // during creation.
    EXPECT_TRUE(
        engine::Log::Contains("country lookup is off: BEATMIX_COUNTRY_SERVICE_HOST is not set"));
}

TEST(CheckIpLocationUrlTest, TheHostSettingBecomesAnHttpsAddressOrIsRefused) {
    struct Case {
        std::string host;
        std::string url;
    };
    // A bare host gets https in front, while a scheme and a port that are given stay. A path,
    // query, user name or fragment is refused, because the fixed path is appended to the setting.
    const Case cases[] = {
        {"api.example.org", "https://api.example.org/api/client/info"},
        {"https://api.example.org:8443", "https://api.example.org:8443/api/client/info"},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000/api/client/info"},
        {"http://localhost:5000", "http://localhost:5000/api/client/info"},
        {"http://api.example.org", ""},  // plain http only on the loopback
        {"api.example.org/other?x=1", ""},
        {"user@api.example.org", ""},
        {"api.example.org#frag", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Settings::Set("BEATMIX_COUNTRY_SERVICE_HOST", c.host);
        std::string problem;
        EXPECT_EQ(CheckIpLocation::URL_CHECK_LOCATION(&problem), c.url);
        // Exactly one of the two is filled: an address without a problem, or a problem without an
        // address.
        EXPECT_EQ(problem.empty(), !c.url.empty()) << problem;
    }
    // This test has no fixture to clear the setting for it, and a host left behind would reach
    // later tests.
    Settings::Clear();
}

}  // namespace

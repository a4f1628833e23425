// The root's generic HTTP routines over the real game against a loopback server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/config/Settings.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "services/web/ServerMgr.h"
#include "support/LoopbackServer.h"

using BeatFramework::GameMgr;
using BeatFramework::ServerMgr;

namespace {

// Runs the whole game, so that the routines are called on the ServerMgr that the running root owns
// and their callbacks arrive while frames are stepped.
class ServerMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'b'), "text/plain");
        });
        server.server().Get(
            "/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The status depends on the form field, so a 200 proves that the score arrived with the
        // value 12.
        server.server().Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.status = req.get_param_value("score") == "12" ? 200 : 500;
        });
        ASSERT_TRUE(server.Start());
        BeatFramework::Settings::Set("BEATMIX_COUNTRY_SERVICE_HOST",
                                     "");  // whatever the environment says
        // Built after the settings, since the game reads the host setting while it runs.
        harness = std::make_unique<engine::Harness>(beatmix::GameHarnessOptions());
        // The tests reach the manager through GameMgr::instance, which has to exist and have
        // finished its startup first.
        ASSERT_TRUE(harness->RunUntil(
            [] { return GameMgr::instance && GameMgr::instance->startupComplete(); }, 2.0));
    }
    void TearDown() override { BeatFramework::Settings::Clear(); }
    ServerMgr& web() { return *GameMgr::instance->serverMgr; }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] { harness->Step(); });
    }

    // Declared before the harness and so destroyed after it: the game shuts down while the server
    // still exists.
    testsupport::LoopbackServer server;
    std::unique_ptr<engine::Harness> harness;
};

TEST_F(ServerMgrTest, DownloadsReportTheBodyOrAnErrorWithAnEmptyText) {
    std::vector<std::pair<HttpRequestCallback, size_t>> results;
    web().DownloadFromURL(server.Url("/text"), [&](HttpRequestCallback r, const std::string& text) {
        results.emplace_back(r, text.size());
    });
    web().DownloadFromURL(server.Url("/gone"), [&](HttpRequestCallback r, const std::string& text) {
        results.emplace_back(r, text.size());
    });
    ASSERT_TRUE(Pump([&] { return results.size() == 2; }));
    // Both downloads run at once and may end in either order. Sorting puts Success before Error,
    // so the comparison does not depend on timing.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results,
              (std::vector<std::pair<HttpRequestCallback, size_t>>{
                  {HttpRequestCallback::Success, 65536}, {HttpRequestCallback::Error, 0}}));
}

TEST_F(ServerMgrTest, ADownloadReportsItsProgressEveryFrameUntilDone) {
    std::vector<float> progress;
    // The shared pointer keeps the request alive after the callback, so its text can still be read
    // at the end of the test.
    std::shared_ptr<engine::WebRequest> finished;
    auto handle = web().DownloadAssetbundle(
        server.Url("/text"),
        [&](std::shared_ptr<engine::WebRequest> r) { finished = std::move(r); },
        [&](float p) { progress.push_back(p); });
    EXPECT_TRUE(handle.running());
    ASSERT_TRUE(Pump([&] { return finished != nullptr; }));
    ASSERT_FALSE(progress.empty());
    // Values that do not fall, with the first at least 0 and the last at most 1, place every
    // reported value within 0 to 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.f);
    EXPECT_LE(progress.back(), 1.f);
    EXPECT_EQ(finished->text().size(), 65536u);
}

TEST_F(ServerMgrTest, AnImageOrUploadThatFailsIsReportedAsAnError) {
    std::vector<HttpRequestCallback> outcomes;
    web().DownloadImageServer(
        server.Url("/gone"),
        [&](std::shared_ptr<engine::WebRequest>, HttpRequestCallback r) { outcomes.push_back(r); });
    // IeUpload is a coroutine, so it does its work once it is started on a running object, here
    // the root.
    GameMgr::instance->StartCoroutine(
        ServerMgr::IeUpload(server.Url("/form"), {{"score", "12"}},
                            [&](HttpRequestCallback r) { outcomes.push_back(r); }),
        "IeUpload");
    ASSERT_TRUE(Pump([&] { return outcomes.size() == 2; }));
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<HttpRequestCallback>{HttpRequestCallback::Success,
                                                          HttpRequestCallback::Error}));
    // The server answers this score with 500. The upload runs alone, so the last outcome is
    // certainly its own.
    GameMgr::instance->StartCoroutine(
        ServerMgr::IeUpload(server.Url("/form"), {{"score", "3"}},
                            [&](HttpRequestCallback r) { outcomes.push_back(r); }),
        "IeUpload");
    ASSERT_TRUE(Pump([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(outcomes.back(), HttpRequestCallback::Error);
}

TEST_F(ServerMgrTest, TheHomeSceneCarriesTheCountryLookupWhichIsOffWithoutAHost) {
    harness->Advance(1.0);
    EXPECT_NE(engine::Harness::Find("CheckIpLocation"), nullptr);
    // SetUp emptied the host setting. The object is in the scene all the same, and the lookup
    // reports that it is off.
    EXPECT_TRUE(
        engine::Log::Contains("country lookup is off: BEATMIX_COUNTRY_SERVICE_HOST is not set"));
}

}  // namespace

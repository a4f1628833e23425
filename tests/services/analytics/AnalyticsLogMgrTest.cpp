// Usage events and ad-revenue reports as the analytics and attribution stand-ins record them:
// names, parameter order, revenue values, the China rule, the service log files, and the
// start-up event of the real game.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/analytics/Adjust.h"
#include "platform/sdk/analytics/EngineAnalytics.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "services/analytics/AnalyticsLogMgr.h"
#include "services/web/CheckIpLocation.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using Value = std::variant<std::string, double, int64_t>;

class AnalyticsLogMgrTest : public EngineTest {
protected:
    // Clearing comes after the base set-up, so anything recorded during that set-up is dropped too
    // and exact counts in the tests start from zero. The engine service's record is not cleared
    // here; the test that reads it does so itself.
    void SetUp() override {
        EngineTest::SetUp();
        sdk::FirebaseAnalytics::ClearRecorded();
        sdk::Adjust::ClearRecorded();
    }
    // FileLines reads from this same folder, so the two must keep naming the same path.
    std::filesystem::path dataFolder() const override { return dir.path(); }

    // A file that does not exist gives an empty list, not an error, because the first getline
    // already fails. A service that wrote nothing therefore shows up as a failed comparison in the
    // caller.
    std::vector<std::string> FileLines(const char* name) const {
        std::ifstream in(dir.path() / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Flattens an event to name and value pairs in the order they were sent, so that one vector
    // comparison covers names, values, order and count. Variant equality also compares the held
    // type: the text "4" does not equal the integer 4.
    static std::vector<std::pair<std::string, Value>> Parameters(const sdk::AnalyticsEvent& e) {
        std::vector<std::pair<std::string, Value>> out;
        for (const auto& p : e.parameters) out.emplace_back(p.name, p.value);
        return out;
    }

    testsupport::TempFolder dir;
};

// Text fields all differ, so a report that swaps two of them fails. No currency is set here, yet
// both reports are expected to say USD.
sdk::MaxAdInfo MaxImpression() {
    sdk::MaxAdInfo info;
    info.AdUnitIdentifier = "max-unit";
    info.AdFormat = "INTER";
    info.NetworkName = "Test Bidder";
    info.Placement = "home";
    info.Revenue = 0.0125;
    return info;
}

TEST_F(AnalyticsLogMgrTest, UsageEventsKeepTheirNamesAndParameterOrder) {
    AnalyticsLogMgr::FireBaseLogEvent("Enter Gamne");
    AnalyticsLogMgr::FireBaseLogEvent("PlayMiniGame", {{"GameType", "Audition"}, {"Level", "4"}});
    // An explicit empty list must give the same result as no list at all: an event with no
    // parameters, written to the file as an empty array.
    AnalyticsLogMgr::FireBaseLogEvent("ClickChangeBackground", {});
    const auto& events = sdk::FirebaseAnalytics::RecordedEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "Enter Gamne");
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_EQ(Parameters(events[1]), (std::vector<std::pair<std::string, Value>>{
                                         {"GameType", "Audition"}, {"Level", "4"}}));
    EXPECT_TRUE(events[2].parameters.empty());
    // The file holds one JSON object per line, in call order.
    EXPECT_EQ(
        FileLines(sdk::FirebaseAnalytics::kFileName),
        (std::vector<std::string>{
            R"({"event":"Enter Gamne","parameters":[]})",
            R"({"event":"PlayMiniGame","parameters":[{"name":"GameType","value":"Audition"},{"name":"Level","value":"4"}]})",
            R"({"event":"ClickChangeBackground","parameters":[]})",
        }));
}

TEST_F(AnalyticsLogMgrTest, CustomEventsGoToTheEngineServiceAndNotToTheUsageAnalytics) {
    // Needed because the fixture leaves this record alone; events from an earlier test in the same
    // process would otherwise break the count of two.
    sdk::EngineAnalytics::ClearRecorded();
    AnalyticsLogMgr::EngineCustomEvent("level_tool");
    // The three values have different types, and the file must keep them apart: 3 and true appear
    // without quotes, "Gym" with them.
    AnalyticsLogMgr::EngineCustomEvent(
        "level_done", {{"level", int64_t{3}}, {"mode", std::string("Gym")}, {"won", true}});
    const auto& events = sdk::EngineAnalytics::RecordedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_tool");
    EXPECT_TRUE(events[0].data.empty());
    EXPECT_EQ(events[1].name, "level_done");
    EXPECT_EQ(events[1].data.at("level"), sdk::CustomEventValue(int64_t{3}));
    EXPECT_EQ(events[1].data.at("mode"), sdk::CustomEventValue(std::string("Gym")));
    EXPECT_TRUE(sdk::FirebaseAnalytics::RecordedEvents().empty());
    EXPECT_EQ(FileLines(sdk::EngineAnalytics::kFileName),
              (std::vector<std::string>{
                  R"({"event":"level_tool","data":{}})",
                  R"({"event":"level_done","data":{"level":3,"mode":"Gym","won":true}})",
              }));
}

TEST_F(AnalyticsLogMgrTest, AnAdmobImpressionIsReportedInSinglePrecisionToBothServices) {
    sdk::AdValue paid;
    paid.Value = 1234;
    paid.CurrencyCode = "EUR";
    AnalyticsLogMgr::AdjustTrackRevenue(paid);
    AnalyticsLogMgr::FirebaseTrackRevenue(paid, AdsType::NativeAds, "unit-x");

    // The amount arrives in millionths: 1234 / 1000000 is about 0.001234. The expected value
    // repeats the single-precision division before widening, because the comparisons below are
    // exact and a division in double would give a different number.
    const double value = static_cast<double>(1234.0f / 1000000.0f);
    EXPECT_NE(value, 0.001234);  // the float division shows in the reported double
    ASSERT_EQ(sdk::FirebaseAnalytics::RecordedEvents().size(), 1u);
    const auto& event = sdk::FirebaseAnalytics::RecordedEvents()[0];
    EXPECT_EQ(event.name, "ad_impression");
    EXPECT_EQ(Parameters(event),
              (std::vector<std::pair<std::string, Value>>{{"ad_platform", "GoogleAdMobSDK"},
                                                          {"ad_source", "Google AdMob"},
                                                          {"ad_unit_name", "unit-x"},
                                                          {"ad_format", "NativeAds"},
                                                          {"value", value},
                                                          {"currency", "EUR"}}));
    ASSERT_EQ(sdk::Adjust::RecordedRevenues().size(), 1u);
    const auto& record = sdk::Adjust::RecordedRevenues()[0];
    EXPECT_EQ(record.source, "admob_sdk");
    EXPECT_EQ(record.revenue, value);
    EXPECT_EQ(record.currency, "EUR");
    // The paid value carries only an amount and a currency here, so the network stays blank,
    // unlike in a MAX report.
    EXPECT_EQ(record.adRevenueNetwork, "");
    EXPECT_EQ(FileLines(sdk::Adjust::kFileName).size(), 1u);
}

TEST_F(AnalyticsLogMgrTest, AMaxImpressionNamesItsNetworkAndIsInDollars) {
    AnalyticsLogMgr::FirebaseTrackRevenue(MaxImpression());
    AnalyticsLogMgr::AdjustTrackRevenue(MaxImpression());
    ASSERT_EQ(sdk::FirebaseAnalytics::RecordedEvents().size(), 1u);
    EXPECT_EQ(Parameters(sdk::FirebaseAnalytics::RecordedEvents()[0]),
              (std::vector<std::pair<std::string, Value>>{{"ad_platform", "AppLovin"},
                                                          {"ad_source", "Test Bidder"},
                                                          {"ad_unit_name", "max-unit"},
                                                          {"ad_format", "INTER"},
                                                          {"value", 0.0125},
                                                          {"currency", "USD"}}));
    ASSERT_EQ(sdk::Adjust::RecordedRevenues().size(), 1u);
    const auto& record = sdk::Adjust::RecordedRevenues()[0];
    EXPECT_EQ(record.source, "applovin_max_sdk");
    // MAX revenue is already in whole currency units, so 0.0125 must arrive unchanged, with no
    // division and no rounding through float.
    EXPECT_EQ(record.revenue, 0.0125);
    EXPECT_EQ(record.currency, "USD");
    EXPECT_EQ(record.adRevenueNetwork, "Test Bidder");
    EXPECT_EQ(record.adRevenueUnit, "max-unit");
    EXPECT_EQ(record.adRevenuePlacement, "home");
    // Counts the lines left by both calls above together.
    EXPECT_EQ(engine::Log::Count("track revenue firebase"), 2u);
    EXPECT_EQ(
        FileLines(sdk::Adjust::kFileName),
        std::vector<std::string>{
            R"({"source":"applovin_max_sdk","revenue":0.0125,"currency":"USD","network":"Test Bidder","unit":"max-unit","placement":"home"})"});
}

TEST_F(AnalyticsLogMgrTest, NoRevenueIsReportedWhileTheChinaFlagIsSetButUsageEventsAre) {
    CheckIpLocation::SetIsChinaCountry(true);
    // The flag is kept as an integer preference, 1 for set and 0 for cleared.
    EXPECT_EQ(engine::PreferenceStore::GetInt("ipcountrycn"), 1);
    sdk::AdValue paid;
    paid.Value = 5000;
    paid.CurrencyCode = "USD";
    AnalyticsLogMgr::FirebaseTrackRevenue(paid, AdsType::CollapBanner, "unit");
    AnalyticsLogMgr::AdjustTrackRevenue(paid);
    AnalyticsLogMgr::FirebaseTrackRevenue(MaxImpression());
    AnalyticsLogMgr::AdjustTrackRevenue(MaxImpression());
    AnalyticsLogMgr::FireBaseLogEvent("BannerAdsClick", {{"NetWorkName", "AppLovin"}});
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("ad_impression"), 0u);
    EXPECT_TRUE(sdk::Adjust::RecordedRevenues().empty());
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("BannerAdsClick"), 1u);
    // The revenue log line is held back as well, not just the reports.
    EXPECT_FALSE(engine::Log::Contains("track revenue firebase"));

    // Clearing the flag works from the next call on, without a restart. The exact count of one
    // also shows that the reports dropped earlier are not sent afterwards.
    CheckIpLocation::SetIsChinaCountry(false);
    EXPECT_EQ(engine::PreferenceStore::GetInt("ipcountrycn"), 0);
    AnalyticsLogMgr::AdjustTrackRevenue(paid);
    EXPECT_EQ(sdk::Adjust::RecordedRevenues().size(), 1u);
}

TEST(AnalyticsStartUpTest, TheGameSendsEnterGamneOnceWhenTheRootStarts) {
    // This test has no fixture, so it empties the record itself, and must do so before the game
    // boots and sends its event.
    sdk::FirebaseAnalytics::ClearRecorded();
    engine::Harness h(beatmix::GameHarnessOptions());
    ASSERT_TRUE(h.RunUntil([] { return BeatFramework::GameMgr::instance != nullptr; }, 2.0));
    // The extra seconds give a repeated event time to appear, which the count of one below would
    // catch.
    h.Advance(3.0);
    const auto& events = sdk::FirebaseAnalytics::RecordedEvents();
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "Enter Gamne");
    EXPECT_TRUE(events.front().parameters.empty());
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("Enter Gamne"), 1u);
    std::ifstream file(h.dataFolder() / sdk::FirebaseAnalytics::kFileName);
    std::string first;
    // Only the first line is compared, so other events may follow it in the file.
    std::getline(file, first);
    EXPECT_EQ(first, R"({"event":"Enter Gamne","parameters":[]})");
}

}  // namespace

/*
 * Checks how text served by the remote config service turns into typed settings, and when the
 * built-in default is used instead. Most tests script a fetch, start it with UpdateConfig and let
 * simulated completion run through RunFor, then read keys in a chosen type. A table of keys,
 * served names and defaults drives the broad checks; the later tests cover failed fetches, the ads
 * switch, unreadable or out-of-range values and the shortest timer period. The RemoteConfig state
 * and the log are shared by all tests, so the fixture resets them.
 */
#include "framework/settings/RemoteConfigMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/core/Log.h"
#include "support/MainThread.h"
#include "support/TempFolder.h"

namespace {

using BeatFramework::FirebaseRemoteKey;
using BeatFramework::RemoteConfigMgr;
using engine::Log;
using sdk::RemoteConfig;
using testsupport::RunFor;
using K = FirebaseRemoteKey;

// A key with its served name and its default in the type its readers ask for.
struct RemoteCase {
    K key;
    const char* keyText;
    // The alternative held decides which type the key is read in, so the literal's form matters:
    // 20.0 is tested as double, 30.f as float and 15 as int.
    std::variant<bool, int, float, double, std::string> expected;
};

const std::vector<RemoteCase>& EveryKey() {
    using S = std::string;
    // A key added to the manager's dictionary needs a row here too, since the first test compares
    // the two sizes.
    static const std::vector<RemoteCase> cases = {
        {K::InterDelay, "inter_delay", 20.0},
        {K::TurnOffFomatCollapsible, "TurnOffFomatCollapsible", false},
        {K::CollapsibleDelay, "CollapsibleDelay", 0.f},
        {K::TurnOffBannerAdmob, "TurnOffBannerAdmob", false},
        {K::IsUnlockAllItem, "IsUnlockAllItem", false},
        {K::VersionGameUnlockAllItem, "VersionGameUnlockAllItem", S("")},
        {K::IsOffAds, "IsOffAds", false},
        {K::VersionGameOffAds, "VersionGameOffAds", S("")},
        {K::IsShowInterDragItem, "IsShowInterDragItem", true},
        {K::DelayShowInterDragItem, "DelayShowInterDragItem", 39.f},
        {K::OffMode, "OffMode", S("")},
        {K::DelayShowCollapGameplay, "DelayShowCollapGameplay", 30.f},
        {K::TimeRefreshNativeAds, "TimeRefreshNativeAds", 30.f},
        {K::DelayShowAdsBreak, "DelayShowAdsBreak", 90.f},
        {K::IsOffNativeAds, "IsOffNativeAds", true},
        {K::VersionOffMode, "VersionOffMode", S("")},
        {K::SortMode, "SortMode",
         S("Baby,Brainrot,Children,Meme,Repo,SquidGame,Student,Gym,RatDance,Office,Wedding,Fruit,"
           "Old,Ghost")},
        {K::OffBannerMax, "OffBannerMax", false},
        {K::IsShuffleBeatAudition, "IsShuffleBeatAudition", true},
        {K::OffTutorialBasicMode, "OffTutorialBasicMode", false},
        {K::IsSetSpecialArtHomeIOS, "IsSetSpecialArtHomeIOS", false},
        {K::IsUseSnakeMoveTypeSnap, "IsUseSnakeMoveTypeSnap", false},
        {K::IsOffShowRateBackHome, "IsOffShowRateBackHome", false},
        {K::IsFixSizePanelMrec, "IsFixSizePanelMrec", false},
        {K::SizePanelMrec, "SizePanelMrec", S("1000,800")},
        {K::IsAlignMrecGameClickerBottom, "IsAlignMrecGameClickerBottom", false},
        {K::OffsetFooterMinigame, "OffsetFooterMinigame", 212.f},
        {K::IsShowInterBackToHome, "IsShowInterBackToHome", true},
        {K::ScaleTimeLoopOrbit, "ScaleTimeLoopOrbit", 1.f},
        {K::SizeColliderBallLoop, "SizeColliderBallLoop", 0.15f},
        {K::UseWaterfallInter, "UseWaterfallInter", true},
        {K::UseWaterfallReward, "UseWaterfallReward", true},
        {K::OffModeForever, "OffModeForever", S("Brainrot")},
        {K::TurnonFakeAds, "TurnonFakeAds", false},
        {K::DurationFakeInter, "DurationFakeInter", 15},
        {K::EnablePlaygap, "EnablePlaygap", false},
        {K::UseTovrin, "UseTovrin", false},
        {K::OffShowMrec, "OffShowMrec", true},
        {K::TimeRefreshNativeAdsFakeInter, "TimeRefreshNativeAdsFakeInter", 30.f},
        {K::TimeCountdownNativeFakeInter, "TimeCountdownNativeFakeInter", 5},
        {K::TurnonNativeFakeInter, "TurnonNativeFakeInter", true},
        {K::PercentShowCloseNativeFakeInter, "PercentShowCloseNativeFakeInter", 0},
        {K::TimeCountdownShowCloseNative, "TimeCountdownShowCloseNative", 15},
    };
    return cases;
}

template <typename T>
T Read(K key) {
    // T is the type the caller asks for and need not match the key's default; several tests read
    // one key in two types to show that the checks depend on the requested type.
    return RemoteConfigMgr::GetValueRemoteConfig<T>(key);
}

class RemoteConfigMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfig::Reset();
        Log::Clear();
    }
    // RemoteConfig is reached through static calls, so served values and scripts would otherwise
    // carry over into the next test.
    void TearDown() override { RemoteConfig::Reset(); }

    // Serves `values` from the next fetch, runs the fetch and its completion.
    void FetchServing(std::map<std::string, std::string> values) {
        // The script has to be in place before UpdateConfig starts the fetch, and it covers the
        // next fetch only. The values take effect once RunFor has let the completion run, so reads
        // belong after this helper returns.
        RemoteConfig::ScriptNextFetch({.values = std::move(values)});
        mgr.UpdateConfig();
        RunFor(1.0);
    }

    RemoteConfigMgr mgr{nullptr};
};

TEST_F(RemoteConfigMgrTest, BeforeAnyFetchEveryKeyAnswersItsDefault) {
    EXPECT_EQ(RemoteConfigMgr::dictKeysFirebaseConfig().size(), EveryKey().size());
    // The same checks run twice, so the answers must not depend on what RemoteConfig holds at the
    // time.
    auto checkAll = [] {
        for (const RemoteCase& c : EveryKey()) {
            SCOPED_TRACE(c.keyText);
            EXPECT_EQ(RemoteConfigMgr::dictKeysFirebaseConfig().at(c.key).keyText, c.keyText);
            // The visitor recovers the type from the expected value, so the read and the
            // comparison use exactly that type, with no conversion between float and double.
            std::visit([&](const auto& v) { EXPECT_EQ(Read<std::decay_t<decltype(v)>>(c.key), v); },
                       c.expected);
        }
        EXPECT_FALSE(RemoteConfigMgr::IsOffAfsByRemote());
    };
    checkAll();             // the defaults pushed by the constructor
    RemoteConfig::Reset();  // and with nothing pushed at all
    checkAll();
    // After a reset the service itself knows no value for the key, yet the reads above gave 20.0:
    // that default came from the manager's own table.
    EXPECT_EQ(RemoteConfig::GetValue("inter_delay").Source(), sdk::ValueSource::StaticValue);
    mgr.LoadDefaultConfig();
    EXPECT_EQ(RemoteConfig::GetValue("inter_delay").Source(), sdk::ValueSource::DefaultValue);
    // The float default is pushed in its short form. Widening 0.15f to double first would give
    // digits such as 0.150000006.
    EXPECT_EQ(RemoteConfig::GetValue("SizeColliderBallLoop").StringValue(), "0.15");
}

TEST_F(RemoteConfigMgrTest, ServedValuesReachEveryKeyByItsText) {
    std::map<std::string, std::string> served;
    for (const RemoteCase& c : EveryKey()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Each served text must differ from the default, or an ignored value would go
                // unnoticed. Booleans are flipped, "" becomes "_x", and 77 matches no numeric
                // default in the table while lying well above the timer floor.
                if constexpr (std::is_same_v<T, bool>) {
                    served[c.keyText] = v ? "false" : "true";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    served[c.keyText] = v + "_x";
                } else {
                    served[c.keyText] = "77";
                }
            },
            c.expected);
    }
    FetchServing(served);
    for (const RemoteCase& c : EveryKey()) {
        SCOPED_TRACE(c.keyText);
        std::visit([&](const auto& v) { EXPECT_NE(Read<std::decay_t<decltype(v)>>(c.key), v); },
                   c.expected);
        // Read as a string, any key gives back the served text unchanged, including those whose
        // default is a number or a boolean.
        EXPECT_EQ(Read<std::string>(c.key), served[c.keyText]);
    }
}

TEST_F(RemoteConfigMgrTest, AFailedFetchChangesNothingAndALaterSuccessIsActivated) {
    testsupport::TempFolder dir;
    const auto file = dir.path() / "remote.json";
    RemoteConfig::SetServedValuesFile(file);  // not written yet: the first fetch fails
    mgr.UpdateConfig();
    RunFor(1.0);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), sdk::FetchStatus::Failure);
    EXPECT_EQ(Read<std::string>(K::OffModeForever), "Brainrot");
    EXPECT_EQ(Read<double>(K::InterDelay), 20.0);
    // The failure has to be logged with the path of the file, so that a missing file can be
    // traced.
    EXPECT_TRUE(Log::Contains(file.string()));

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next fetch opens it. The number and the boolean are unquoted JSON values and must
    // still read as 35.0 and true.
    std::ofstream(file)
        << R"({"OffModeForever": "Ghost", "inter_delay": 35, "OffBannerMax": true})";
    // Starting a fetch alone changes no answer; the new values count only after RunFor has let it
    // complete.
    mgr.UpdateConfig();
    EXPECT_EQ(Read<std::string>(K::OffModeForever), "Brainrot");  // still in flight
    RunFor(1.0);
    EXPECT_EQ(Read<std::string>(K::OffModeForever), "Ghost");
    EXPECT_EQ(Read<double>(K::InterDelay), 35.0);
    EXPECT_TRUE(Read<bool>(K::OffBannerMax));
    // A key left out of a successful fetch keeps its default, so a served file may list just the
    // keys it changes.
    EXPECT_EQ(Read<std::string>(K::SortMode).substr(0, 5), "Baby,");  // not served: default

    // A failure after the success leaves the activated values in force.
    RemoteConfig::ScriptNextFetch({.succeeds = false});
    mgr.UpdateConfig();
    RunFor(1.0);
    EXPECT_EQ(Read<std::string>(K::OffModeForever), "Ghost");
}

TEST_F(RemoteConfigMgrTest, TheAdsSwitchNeedsIsOffAdsAndTheExactAppVersion) {
    const std::string version = RemoteConfigMgr::AppVersionText();
    // With an empty app version, the row below that serves "" would compare equal and expect the
    // wrong result, so this is checked first.
    EXPECT_FALSE(version.empty());
    struct Case {
        const char* isOffAds;
        std::string versionServed;
        bool off;
    };
    // The match is on the exact text: a trailing space or a leading "v" leaves ads on. In the last
    // row the version matches, but "maybe" is no boolean, so IsOffAds falls back to its default
    // false.
    const std::vector<Case> cases = {
        {"false", version, false},      {"true", "", false},
        {"true", "0.9.0", false},       {"true", version + " ", false},
        {"true", "v" + version, false}, {"true", version, true},
        {"maybe", version, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isOffAds) + " / '" + c.versionServed + "'");
        // Both keys are served again in each round, so no row depends on the values of the row
        // before it.
        FetchServing({{"IsOffAds", c.isOffAds}, {"VersionGameOffAds", c.versionServed}});
        EXPECT_EQ(RemoteConfigMgr::IsOffAfsByRemote(), c.off);
    }
}

TEST_F(RemoteConfigMgrTest, BadServedValuesReadAsTheDefaultWithOneLogLine) {
    // The first two integers lie one step outside the 32-bit range on either side, and the third
    // is its largest value, which must be accepted. "20s" checks that a number followed by other
    // text is refused as a whole and not read as 20.
    FetchServing({{"TimeCountdownNativeFakeInter", "2147483648"},
                  {"PercentShowCloseNativeFakeInter", "-2147483649"},
                  {"TimeCountdownShowCloseNative", "2147483647"},
                  {"IsShowInterDragItem", "maybe"},
                  {"DelayShowInterDragItem", "soon"},
                  {"inter_delay", "20s"},
                  {"SizeColliderBallLoop", "1e40"},
                  {"OffsetFooterMinigame", "12.5"}});
    EXPECT_EQ(Read<int>(K::TimeCountdownNativeFakeInter), 5);
    EXPECT_TRUE(
        Log::Contains("'TimeCountdownNativeFakeInter': served value '2147483648' is "
                      "outside the 32-bit integer range; reading the default 5"));
    // The same text is valid for a 64-bit read: the range is judged by the type asked for, not by
    // the key.
    EXPECT_EQ(Read<int64_t>(K::TimeCountdownNativeFakeInter), 2147483648LL);
    EXPECT_EQ(Read<int>(K::PercentShowCloseNativeFakeInter), 0);
    EXPECT_EQ(Read<int>(K::TimeCountdownShowCloseNative), 2147483647);
    EXPECT_TRUE(Read<bool>(K::IsShowInterDragItem));
    EXPECT_TRUE(Log::Contains("'IsShowInterDragItem': served value 'maybe' is not a boolean"));
    EXPECT_EQ(Read<float>(K::DelayShowInterDragItem), 39.f);
    EXPECT_EQ(Read<double>(K::InterDelay), 20.0);
    // The largest float is about 3.4e38, so 1e40 falls back to 0.15 here, while the double read
    // below returns it as served.
    EXPECT_EQ(Read<float>(K::SizeColliderBallLoop), 0.15f);  // beyond a float
    EXPECT_EQ(Read<double>(K::SizeColliderBallLoop), 1e40);
    EXPECT_EQ(Read<float>(K::OffsetFooterMinigame), 12.5f);  // a number read as float is fine
    EXPECT_EQ(Read<std::string>(K::DelayShowInterDragItem), "soon");  // the text is the text

    // Readers ask at every use: the problem is reported once, not on every read.
    for (int i = 0; i < 10; ++i) Read<float>(K::DelayShowInterDragItem);
    // One read above and ten in the loop make eleven, yet the message may appear once only.
    EXPECT_EQ(Log::Count("'DelayShowInterDragItem': served value 'soon'"), 1u);
}

TEST_F(RemoteConfigMgrTest, TimerPeriodsUnderTheFloorReadAsTheirDefault) {
    // The second member is the default expected back whenever the served period is too short.
    const std::vector<std::pair<K, float>> periods = {
        {K::DelayShowCollapGameplay, 30.f}, {K::DelayShowAdsBreak, 90.f},
        {K::TimeRefreshNativeAds, 30.f},    {K::TimeRefreshNativeAdsFakeInter, 30.f},
        {K::ScaleTimeLoopOrbit, 1.f},
    };
    // A sliver of a second would fire its timer in every frame (an ad request each time).
    for (const char* bad : {"0", "-5", "0.0", "-0.5", "1e-9", "0.001", "0.0099"}) {
        std::map<std::string, std::string> served;
        for (const auto& [key, def] : periods) {
            // The served map is keyed by text, so the name is looked up in the manager's
            // dictionary from the enumerator.
            served[RemoteConfigMgr::dictKeysFirebaseConfig().at(key).keyText] = bad;
        }
        served["CollapsibleDelay"] = bad;  // a pacing gap, not a period: 0 means no gap
        FetchServing(served);
        for (const auto& [key, def] : periods) {
            SCOPED_TRACE(std::string(bad) + " for " +
                         RemoteConfigMgr::dictKeysFirebaseConfig().at(key).keyText);
            EXPECT_TRUE(RemoteConfigMgr::IsTimerPeriodKey(key));
            // The floor applies whichever floating type is asked for, so both reads give the
            // default.
            EXPECT_EQ(Read<float>(key), def);
            EXPECT_EQ(Read<double>(key), def);
        }
        // The same text passes through unchanged for this key, even "-5", because the floor covers
        // timer period keys alone.
        EXPECT_EQ(Read<float>(K::CollapsibleDelay), std::stof(bad));
    }
    // The key was read both as float and as double while "1e-9" was served, and still one line is
    // logged.
    EXPECT_EQ(Log::Count("'TimeRefreshNativeAds': served value '1e-9' is under the shortest timer "
                         "period of 0.01 s; reading the default 30"),
              1u);
    // Periods at or above the floor are used as served. 0.01 is the boundary itself and counts as
    // long enough when read as a double.
    FetchServing({{"DelayShowAdsBreak", "45"},
                  {"ScaleTimeLoopOrbit", "0.5"},
                  {"TimeRefreshNativeAds", "0.01"}});
    EXPECT_EQ(Read<float>(K::DelayShowAdsBreak), 45.f);
    EXPECT_EQ(Read<float>(K::ScaleTimeLoopOrbit), 0.5f);
    EXPECT_EQ(Read<double>(K::TimeRefreshNativeAds), 0.01);
}

TEST_F(RemoteConfigMgrTest, ServerSwitchesHoldTheirFixedValues) {
    // No fetch runs in this test, so these are the values the manager holds from construction, the
    // same for both platforms.
    for (const auto* config : {&mgr.Android_config, &mgr.Ios_config}) {
        EXPECT_EQ(config->admob_show_banner, 1);
        EXPECT_EQ(config->admob_show_inter, 1);
        EXPECT_EQ(config->admob_show_native, 1);
        EXPECT_EQ(config->admob_show_reward, 1);
        EXPECT_EQ(config->inter_start, 0);
        EXPECT_EQ(config->inter_delay, 60);
        EXPECT_EQ(config->admob_native, "");
    }
    // Comparing addresses shows that GetConfigPlatform hands out the member itself and not a copy;
    // the build running this test gets the Android set.
    EXPECT_EQ(&mgr.GetConfigPlatform(), &mgr.Android_config);
    // The fixture passed nullptr to the constructor, and the manager keeps that pointer as given.
    EXPECT_EQ(mgr.gameMgr, nullptr);
}

}  // namespace

#pragma once
// The real game with both real network layers over the simulated networks, booted headless
// past its boot routine; for the layers' tests. Remote values and unit scripts can be given
// before the first frame, so that the layers start under them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/Admob.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/Applovin.h"
#include "support/RemoteServe.h"

namespace adlayers {

using Values = std::map<std::string, std::string>;

/// One call into a network stand-in, with the game time it was seen at.
struct TimedCall {
    double time;
    std::string unitId;
};

class LayerTest : public ::testing::Test {
protected:
    /// Boots with `atBoot` served by the boot's fetches and `script` run before the first
    /// frame (unit scripts), until both SDKs have started and (with `settle`) one second more,
    /// for their first loads.
    void Boot(Values atBoot = {}, std::function<void()> script = {}, bool settle = true) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.beforeFirstFrame = [atBoot, script] {
            // The boot routine fetches twice (before and after the network check).
            for (int i = 0; i < 2; ++i)
                sdk::RemoteConfig::ScriptNextFetch(
                    {.succeeds = true, .values = atBoot, .delaySeconds = 0.0});
            if (script) script();
        };
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        ASSERT_TRUE(h->RunUntil(
            [] { return sdk::MaxSdk::IsInitialized() && sdk::MobileAds::IsInitialized(); }, 5.0));
        if (settle) h->Advance(1.0);
        root = BeatFramework::GameMgr::instance;
        ASSERT_NE(root, nullptr);
    }

    /// Serves `values` as the remote settings in force from now on.
    void Serve(Values values) { ServeRemote(*h, std::move(values)); }
    static Values AdsOff() {
        return {{"IsOffAds", "true"},
                {"VersionGameOffAds", BeatFramework::RemoteConfigMgr::AppVersionText()}};
    }

    /// Steps for `seconds` and returns the calls of `operation` made meanwhile, timed.
    std::vector<TimedCall> Watch(std::string_view network, std::string_view operation,
                                 double seconds) {
        std::vector<TimedCall> seen;
        size_t next = sdk::AdSimulator::Calls().size();
        const int steps = static_cast<int>(seconds * 120.0 + 0.5);
        for (int i = 0; i < steps; ++i) {
            h->Step();
            const auto& calls = sdk::AdSimulator::Calls();
            for (; next < calls.size(); ++next)
                if (calls[next].network == network && calls[next].operation == operation)
                    seen.push_back({engine::Time::time(), calls[next].unitId});
        }
        return seen;
    }

    AdsMgr& ads() { return *root->adsMgr; }
    Applovin& max() { return dynamic_cast<Applovin&>(ads().Layer(AdsNetwork::Applovin)); }
    BeatFramework::Admob& admob() {
        return dynamic_cast<BeatFramework::Admob&>(ads().Layer(AdsNetwork::Admob));
    }

    std::unique_ptr<engine::Harness> h;
    BeatFramework::GameMgr* root = nullptr;
};

// The ad units of the shipped table.
inline const std::string kInter[] = {"test-max-inter-tier4", "test-max-inter-tier3",
                                     "test-max-inter-tier2", "test-max-inter-basic"};
inline const std::string kReward[] = {"test-max-reward-tier4", "test-max-reward-tier3",
                                      "test-max-reward-tier2", "test-max-reward-basic"};
inline const std::string kMaxBanner = "test-max-banner";
inline const std::string kMaxMrec = "test-max-mrec";
inline const std::string kMaxAppOpen = "test-max-appopen";
inline const std::string kCollapsible = "test-admob-collapsible";
inline const std::string kNative = "test-admob-native";
inline const std::string kNativeFakeInter = "test-admob-native-fakeinter";

}  // namespace adlayers

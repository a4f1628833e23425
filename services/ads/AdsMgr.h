#pragma once
// AdsMgr: the one entry through which the game asks for ads. Owned by the root; when built it
// reads the ad-unit table "dataConfigAds" into the shared map and creates one network layer
// per network (AdMob first, then AppLovin MAX). Every request names a network, a format and a
// placement; the facade applies its own gates (the remote ads switch, the fake-interstitial
// diversion) and calls the matching operation of that network's layer. It also binds AdMob
// native ads to UI panels by the names of their children and keeps the header native ad fresh
// on a game-time timer.
//
// The layers come from factories registered per network (SetLayerFactory); a network without
// one gets a BaseAds, which answers every request as the base does. Main thread only.
//
// Sections: the table | requests | native ads | layers

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/data/CsvField.h"
#include "framework/data/OrderedMap.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Tween.h"
#include "services/ads/AdsEnums.h"
#include "services/ads/AdsUnitKey.h"
#include "services/ads/BaseAds.h"

namespace BeatFramework {
class GameMgr;
}

namespace engine {
class RectTransform;
}

class AdsMgr {
public:
    /// One row of "dataConfigAds": a unit's key and its ids (empty: none on that platform).
    struct DataConfigAds {
        AdsNetwork adsNetwork = AdsNetwork::Admob;
        AdsTierLevel adsTier = AdsTierLevel::Basic;
        AdditionAdsType additionType = AdditionAdsType::General;
        AdsType adsType = AdsType::Banner;
        std::string idAndroid;
        std::string idIOS;

        /// The columns; the four key columns must be filled on every row.
        static std::span<const CsvField<DataConfigAds>> CsvFields();
    };

    /// Builds the layer of one network; it receives the facade.
    using LayerFactory = std::function<std::unique_ptr<BaseAds>(AdsMgr&)>;

    /// Reads the ad-unit table (a bad table throws CsvError, which stops start-up) and creates
    /// the AdMob layer, then the MAX layer. Nothing is asked of the networks until InitAds.
    explicit AdsMgr(BeatFramework::GameMgr* root);
    ~AdsMgr();
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

    /// The root's facade, or nullptr while there is no root or it has not built one.
    static AdsMgr* Current();

    BeatFramework::GameMgr* gameMgr;  // the owner, which outlives the facade
    std::map<AdsNetwork, std::unique_ptr<BaseAds>> dictAdsNetwork;
    /// Every ad-unit id by (network, format, placement, tier, platform), in table order.
    static inline BeatFramework::OrderedMap<AdsUnitKey, std::string> idConfigAds;
    /// The header native ad's refresh timer (game time); empty until AutoRefreshNativeAds.
    engine::TweenHandle tweenAutoRefreshNative;

    /// The native ad bound to one panel.
    struct PanelNativeAd {
        engine::Ref<engine::GameObject> panel;
        std::shared_ptr<sdk::NativeAd> ad;
    };
    /// The native ad bound to each panel, by the panel's instance id.
    std::map<uint64_t, PanelNativeAd> dictNativeAdByPanel;

    // --- the table ---

    /// Fills idConfigAds from the text resource "dataConfigAds".
    void LoadDataAds();
    /// Replaces idConfigAds with the units of `text` (a table named `table` in messages): a row
    /// adds its Android id and then its iOS id, each when not empty. A key given twice, a bad
    /// cell or a missing table throws CsvError naming the place; idConfigAds is then unchanged.
    static void LoadDataAds(std::string_view text, std::string_view table);

    // --- requests ---

    /// The layer's Init.
    void InitAds(AdsNetwork network);
    /// A load request by format; OpenAd and NativeAds request nothing.
    void RequestAds(AdsNetwork network, AdsType type, AdditionAdsType addition);
    /// A show request by format. `callback` (may be empty) is the reward callback of a
    /// rewarded video and the close callback of an interstitial; it runs only when the network
    /// reports that event. While ads are switched off remotely no banner, interstitial,
    /// app-open ad or medium rectangle is shown. An interstitial diverted to the
    /// fake-interstitial popup while that popup is open opens no second one.
    void ShowAds(AdsNetwork network, AdsType type, AdditionAdsType addition,
                 std::function<void()> callback = {});
    /// Whether an ad of the format is ready; false while ads are switched off remotely, and
    /// always for OpenAd and NativeAds.
    bool CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType addition);
    /// Centres the medium rectangle on `rect`.
    void SetMRecPosition(AdsNetwork network, AdditionAdsType addition,
                         const engine::RectTransform* rect);
    void SetMRecPosition(AdsNetwork network, AdditionAdsType addition, AdViewAlign align);
    /// Hides the collapsible banner (`isCollapsible`) or the plain banner.
    void HideBanner(AdsNetwork network, AdditionAdsType addition, bool isCollapsible);
    void HideMREc(AdsNetwork network, AdditionAdsType addition);
    /// Paced by the remote CollapsibleDelay: reloads the AdMob collapsible banner and shows the
    /// MAX banner (each unless its remote switch turns it off), then moves the stamp.
    void RequestCollapAndShowBannerMax();
    /// No gate: Banner -> loaded, Interstitial and RewardVideo -> can show, others false.
    bool IsAdsCanShow(AdsNetwork network, AdsType type, AdditionAdsType addition);
    float GetHeightBanner(AdsNetwork network, AdditionAdsType addition, bool isCollap);
    float GetWidthBanner(AdsNetwork network, AdditionAdsType addition, bool isCollap);
    /// Whether the AdMob collapsible banner may open expanded (see Admob); the home screen
    /// makes room above it, a game's controls stand where it opens. Nothing without an AdMob
    /// layer of the game's own.
    void SetCollapsibleExpandable(bool expandable);
    /// Screen pixels that the AdMob collapsible banner takes from the bottom edge now (its
    /// expanded overlay while open); 0 while it does not show.
    float GetShownHeightCollapBanner();
    /// Does nothing.
    void ReloadBanner(AdsNetwork, AdditionAdsType) {}

    // --- native ads ---

    /// Asks the AdMob layer for a native ad of `addition` and binds each one that loads to
    /// `panel` (see BindNativeAd); `callbackLoadDone` runs after each binding and
    /// `callbackClick` on each click; either may be empty.
    void RequestNativeAds(engine::GameObject* panel, std::function<void()> callbackLoadDone,
                          std::function<void()> callbackClick, AdditionAdsType addition);
    /// Binds `ad` to `panel`: the panel's previous ad is destroyed, then every named part that
    /// the panel has gets the ad's asset and is registered with the ad. A panel that is gone
    /// destroys the ad instead.
    void BindNativeAd(const engine::Ref<engine::GameObject>& panel,
                      const std::shared_ptr<sdk::NativeAd>& ad);
    /// Unless ads are switched off remotely: loads the header native ad now and again every
    /// TimeRefreshNativeAds seconds of game time, without end.
    void AutoRefreshNativeAds();
    /// Stops the header refresh and hides the header panel.
    void RemoveNativeAds();

    // --- layers ---

    /// Sets how the layer of `network` is built by every later facade (the network layers
    /// register theirs; tests register recording layers). An empty factory restores BaseAds.
    static void SetLayerFactory(AdsNetwork network, LayerFactory factory);
    /// Registers the game's own layer of `network` unless a layer was installed already (a
    /// test or a tool that installs its layer before start-up keeps it).
    static void SetDefaultLayerFactory(AdsNetwork network, LayerFactory factory);
    /// The layer of `network`.
    BaseAds& Layer(AdsNetwork network);

private:
    void RequestHeaderNativeAd();
};

/*
 * Routes ad requests to one layer object per network, which Layer() looks up, and picks the
 * layer's operation by format. Construction fills the static table of unit ids first and then
 * builds the layers. Native ads take a path of their own: the request goes to the AdMob layer, and
 * each ad that loads comes back through a callback to BindNativeAd, which keeps at most one ad per
 * panel. The pacing stamps live in TimeMgr and are shared with the MAX layer, so a popup shown
 * here in place of an interstitial also delays the next real one.
 */
#include "services/ads/AdsMgr.h"

#include <fmt/format.h>

#include <array>
#include <unordered_map>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/data/CSVSerializer.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/UIText.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/sdk/ads/NativeAd.h"
#include "services/ads/AdPopupParts.h"
#include "services/ads/Admob.h"

using BeatFramework::FirebaseRemoteKey;
using BeatFramework::RemoteConfigMgr;
using BeatFramework::TimeMgr;

namespace {

// Serves twice: as the name of the text resource to load and as the table name quoted in CsvError
// messages.
constexpr std::string_view kTableName = "dataConfigAds";

// The map is built on first use, so a factory can be registered even from a static initialiser,
// whatever the order in which globals are built. It is shared by all facades; a factory set after
// a facade was built does not change that facade's layers.
std::map<AdsNetwork, AdsMgr::LayerFactory>& Factories() {
    static std::map<AdsNetwork, AdsMgr::LayerFactory> factories;
    return factories;
}

// Asks RemoteConfigMgr again on each call and keeps no copy here.
bool AdsSwitchedOff() {
    return RemoteConfigMgr::IsOffAfsByRemote();
}

template <class T>
T Remote(FirebaseRemoteKey key) {
    return RemoteConfigMgr::GetValueRemoteConfig<T>(key);
}

// A null result means that the panel has no such part; BindNativeAd then skips it.
engine::GameObject* Part(engine::GameObject* panel, std::string_view name) {
    return FindAdPart(panel->transform(), name);
}

// Shows `texture` in the part's raw image, when the part has one.
void ShowTexture(engine::GameObject* part, std::shared_ptr<engine::Texture> texture) {
    if (auto* raw = part->GetComponent<engine::RawImage>()) raw->texture = std::move(texture);
}

}  // namespace

std::span<const CsvField<AdsMgr::DataConfigAds>> AdsMgr::DataConfigAds::CsvFields() {
    // The returned span only points at this array, so the array must be static; an ordinary local
    // would leave the span dangling.
    static constexpr std::array<CsvField<DataConfigAds>, 6> fields{{
        CsvColumn<&DataConfigAds::adsNetwork>("adsNetwork", CsvNeed::Required),
        CsvColumn<&DataConfigAds::adsTier>("adsTier", CsvNeed::Required),
        CsvColumn<&DataConfigAds::additionType>("additionType", CsvNeed::Required),
        CsvColumn<&DataConfigAds::adsType>("adsType", CsvNeed::Required),
        CsvColumn<&DataConfigAds::idAndroid>("idAndroid"),
        CsvColumn<&DataConfigAds::idIOS>("idIOS"),
    }};
    return fields;
}

AdsMgr::AdsMgr(BeatFramework::GameMgr* root) : gameMgr(root) {
    // The table comes first, so a factory run in the loop below finds idConfigAds filled. If it
    // throws CsvError, no layer is built.
    LoadDataAds();
    for (AdsNetwork network : {AdsNetwork::Admob, AdsNetwork::Applovin}) {
        auto it = Factories().find(network);
        std::unique_ptr<BaseAds> layer =
            it != Factories().end() && it->second ? it->second(*this) : nullptr;
        // Covers three cases: no factory registered, an empty one, and one that returned null.
        // Both networks therefore have a layer once construction ends.
        if (!layer) layer = std::make_unique<BaseAds>(network);
        ENGINE_ASSERT(layer->adsNetwork == network,
                      "an ad layer was registered under another network");
        dictAdsNetwork[network] = std::move(layer);
    }
}

AdsMgr::~AdsMgr() {
    // The timer's callback uses this facade, so it has to stop before the members are destroyed.
    tweenAutoRefreshNative.Kill();
}

AdsMgr* AdsMgr::Current() {
    BeatFramework::GameMgr* root = BeatFramework::GameMgr::instance;
    return root ? root->adsMgr.get() : nullptr;
}

// --- the table ---

void AdsMgr::LoadDataAds() {
    LoadDataAds(BeatFramework::UltilsFuntion::LoadTextFile(kTableName), kTableName);
}

void AdsMgr::LoadDataAds(std::string_view text, std::string_view table) {
    std::vector<int> lines;
    const std::vector<DataConfigAds> records =
        CSVSerializer::Deserialize<DataConfigAds>(text, table, lines);
    // Built aside and moved into idConfigAds after the last row, so a throw at any row leaves the
    // live table as it was.
    BeatFramework::OrderedMap<AdsUnitKey, std::string> units;
    std::unordered_map<AdsUnitKey, size_t> rowOfKey;  // 1-based row that gave each key
    // Runs twice per record, so a row gives up to two units whose keys differ only in platform; a
    // row with both ids empty gives none.
    auto add = [&](size_t index, AdsPlatform platform, const std::string& id,
                   std::string_view column) {
        // An empty id does not claim its key, so another row may still give that unit without
        // counting as a duplicate.
        if (id.empty()) return;
        const DataConfigAds& r = records[index];
        const AdsUnitKey key{r.adsNetwork, r.adsType, r.additionType, r.adsTier, platform};
        // Records are indexed from 0 but reported from 1: when records[1] and records[4] give the
        // same key, the message is placed at row 5 and says that row 2 gave it first.
        if (auto earlier = rowOfKey.find(key); earlier != rowOfKey.end()) {
            throw CsvError::At(table, static_cast<int>(index + 1),
                               CSVSerializer::LineOf(lines, index + 1), column,
                               fmt::format("the unit {0} is given again (row {1} gave it first)",
                                           key.ToString(), earlier->second));
        }
        rowOfKey.emplace(key, index + 1);
        units.TryAdd(key, id);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        add(i, AdsPlatform::Android, records[i].idAndroid, "idAndroid");
        add(i, AdsPlatform::IOS, records[i].idIOS, "idIOS");
    }
    idConfigAds = std::move(units);
}

// --- requests ---

void AdsMgr::InitAds(AdsNetwork network) {
    Layer(network).Init();
}

// The remote ads switch is not read here, so the request reaches the layer even while shows are
// held back.
void AdsMgr::RequestAds(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    BaseAds& layer = Layer(network);
    switch (type) {
        case AdsType::Banner:
            layer.RequestBanner(addition);
            break;
        case AdsType::Interstitial:
            layer.RequestInterstitial(addition);
            break;
        case AdsType::RewardVideo:
            layer.RequestRewardvideo(addition);
            break;
        case AdsType::CollapBanner:
            layer.RequestCollapsibleBanner(addition);
            break;
        case AdsType::MRecBanner:
            layer.RequestMRecBanner(addition);
            break;
        // Native ads need a panel to bind to and are asked for through RequestNativeAds.
        case AdsType::OpenAd:
        case AdsType::NativeAds:
            break;
    }
}

// Rewarded videos and collapsible banners are passed on even while ads are switched off remotely.
// The callback is moved into the layer for interstitials and rewarded videos; for the other
// formats it is dropped unused.
void AdsMgr::ShowAds(AdsNetwork network, AdsType type, AdditionAdsType addition,
                     std::function<void()> callback) {
    BaseAds& layer = Layer(network);
    switch (type) {
        case AdsType::Banner:
            if (!AdsSwitchedOff()) layer.ShowBanner(addition);
            break;
        case AdsType::Interstitial: {
            if (AdsSwitchedOff()) break;
            const bool nativeLoaded = BeatFramework::GeneralVariables::isLoadedNativeFakeInter;
            engine::Log::Debug("isloadednativeinter:{0}", nativeLoaded ? "True" : "False");
            // Both must hold, the remote switch and a native ad that has already loaded; otherwise
            // the layer's ordinary interstitial is tried.
            if (Remote<bool>(FirebaseRemoteKey::TurnonNativeFakeInter) && nativeLoaded) {
                // The fake-interstitial popup stands in for the interstitial, under the same
                // pacing; the caller's callback is dropped on this path.
                const float now = TimeMgr::Now();
                // With an InterDelay of 30 and a stamp 12 old, 30 > 12 leaves here and neither
                // popup nor interstitial appears. At exactly 30 the popup may show.
                if (Remote<double>(FirebaseRemoteKey::InterDelay) >
                    static_cast<double>(now - TimeMgr::lastTimeShowInter))
                    break;
                // One popup at a time: while it is open it serves this diversion as it
                // stands (its countdown and its ad refresh go on); the pool would otherwise
                // open a second copy over it.
                if (gameMgr && gameMgr->popupMgr &&
                    !gameMgr->popupMgr->CheckPopupActive(
                        BeatFramework::UIName::PopupNativeFakeInter))
                    gameMgr->popupMgr->ShowPopup(BeatFramework::UIName::PopupNativeFakeInter,
                                                 BeatFramework::CanvasType::CanvasPopupGeneral);
                // Moved also when the popup was already open. Applovin::ShowInterstitial measures
                // its own delay from the same stamp.
                TimeMgr::lastTimeShowInter = now;
                break;
            }
            // No pacing is applied on this path; that is left to the layer, and the MAX layer
            // checks InterDelay itself.
            layer.ShowInterstitial(addition, std::move(callback));
            break;
        }
        case AdsType::RewardVideo:
            layer.ShowRewardvideo(addition, std::move(callback));
            break;
        case AdsType::OpenAd:
            if (!AdsSwitchedOff()) layer.ShowOpenAd(addition);
            break;
        case AdsType::CollapBanner:
            layer.ShowCollapBanner(addition);
            break;
        case AdsType::MRecBanner:
            if (!AdsSwitchedOff()) layer.ShowMRecBanner(addition);
            break;
        case AdsType::NativeAds:
            break;
    }
}

// The switch is tested before the format, so a rewarded video also reports false while ads are
// off, although ShowAds would still pass its show request on.
bool AdsMgr::CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    if (AdsSwitchedOff()) return false;
    BaseAds& layer = Layer(network);
    switch (type) {
        case AdsType::Banner:
            return layer.IsBannerLoaded(addition);
        case AdsType::Interstitial:
            return layer.IsInterstitialLoaded(addition);
        case AdsType::RewardVideo:
            return layer.IsRewardVideoLoaded(addition);
        case AdsType::CollapBanner:
            return layer.IsBannerCollapLoaded(addition);
        case AdsType::MRecBanner:
            return layer.IsMRecBannerLoaded(addition);
        case AdsType::OpenAd:
        case AdsType::NativeAds:
            return false;
    }
    // Reached only by a number outside the enum, since each named format returns above.
    return false;
}

// The MAX layer ignores both forms of position until its medium rectangle has loaded once, and
// does not remember them; a caller that comes earlier must ask again.
void AdsMgr::SetMRecPosition(AdsNetwork network, AdditionAdsType addition,
                             const engine::RectTransform* rect) {
    Layer(network).SetMRectPosition(addition, rect);
}

void AdsMgr::SetMRecPosition(AdsNetwork network, AdditionAdsType addition, AdViewAlign align) {
    Layer(network).SetMRectPosition(addition, align);
}

// Not gated by the remote switch, so a banner already on screen can still be hidden after ads are
// switched off.
void AdsMgr::HideBanner(AdsNetwork network, AdditionAdsType addition, bool isCollapsible) {
    if (isCollapsible)
        Layer(network).HideCollapBanner(addition);
    else
        Layer(network).HideBanner(addition);
}

void AdsMgr::HideMREc(AdsNetwork network, AdditionAdsType addition) {
    Layer(network).HideMRecBanner(addition);
}

void AdsMgr::RequestCollapAndShowBannerMax() {
    const float now = TimeMgr::Now();
    // More than the delay must have passed: with a delay of 20, an age of 20 returns and 20.5 goes
    // on. The interstitial check in ShowAds differs, as it lets equality through.
    if (!(now - TimeMgr::lastTimeShowCollapsible >
          Remote<float>(FirebaseRemoteKey::CollapsibleDelay)))
        return;
    if (!Remote<bool>(FirebaseRemoteKey::TurnOffBannerAdmob))
        RequestAds(AdsNetwork::Admob, AdsType::CollapBanner, AdditionAdsType::General);
    if (!Remote<bool>(FirebaseRemoteKey::OffBannerMax))
        ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
    // Moved even when both switches held their banner back, so the next attempt waits the full
    // delay again.
    TimeMgr::lastTimeShowCollapsible = now;
}

// The layers add their own pacing to the answer: for a MAX interstitial InterDelay must have
// passed and a unit must be ready.
bool AdsMgr::IsAdsCanShow(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    BaseAds& layer = Layer(network);
    switch (type) {
        case AdsType::Banner:
            return layer.IsBannerLoaded(addition);
        case AdsType::Interstitial:
            return layer.IsInterstitialCanShow(addition);
        case AdsType::RewardVideo:
            return layer.IsRewardVideoCanShow(addition);
        default:
            return false;
    }
}

// The MAX layer returns -1 while its banner is not loaded, so check the sign before using the
// value in a layout.
float AdsMgr::GetHeightBanner(AdsNetwork network, AdditionAdsType addition, bool isCollap) {
    return Layer(network).GetHeightBanner(addition, isCollap);
}

float AdsMgr::GetWidthBanner(AdsNetwork network, AdditionAdsType addition, bool isCollap) {
    return Layer(network).GetWidthBanner(addition, isCollap);
}

void AdsMgr::SetCollapsibleExpandable(bool expandable) {
    // The cast gives null when the AdMob entry is a plain BaseAds or a test layer, and the call
    // then has no effect.
    if (auto* admob = dynamic_cast<BeatFramework::Admob*>(&Layer(AdsNetwork::Admob)))
        admob->SetCollapsibleExpandable(expandable);
}

float AdsMgr::GetShownHeightCollapBanner() {
    auto* admob = dynamic_cast<BeatFramework::Admob*>(&Layer(AdsNetwork::Admob));
    return admob ? admob->ShownHeightCollapBanner() : 0.f;
}

// --- native ads ---

void AdsMgr::RequestNativeAds(engine::GameObject* panel, std::function<void()> callbackLoadDone,
                              std::function<void()> callbackClick, AdditionAdsType addition) {
    // The load ends later, when the panel may already be destroyed, so the callback holds a Ref,
    // which then tests false, and not the raw pointer.
    engine::Ref<engine::GameObject> panelRef(panel);
    Layer(AdsNetwork::Admob)
        .RequestNativeAd(
            [this, panelRef,
             done = std::move(callbackLoadDone)](std::shared_ptr<sdk::NativeAd> ad) {
                if (!ad) return;
                BindNativeAd(panelRef, ad);
                // Runs after the binding, so the callback finds the texts and images in place. If
                // the panel is gone, BindNativeAd has destroyed the ad and the callback is
                // skipped.
                if (panelRef && done) done();
            },
            std::move(callbackClick), addition);
}

void AdsMgr::BindNativeAd(const engine::Ref<engine::GameObject>& panelRef,
                          const std::shared_ptr<sdk::NativeAd>& ad) {
    // Ads of panels that are gone are destroyed with them.
    for (auto it = dictNativeAdByPanel.begin(); it != dictNativeAdByPanel.end();) {
        // The iterator advances here only for entries that stay; erase returns the next one for
        // those removed. The sweep runs only when an ad is bound, so the ad of a closed panel may
        // stay in the map until then.
        if (it->second.panel) {
            ++it;
            continue;
        }
        if (it->second.ad) it->second.ad->Destroy();
        it = dictNativeAdByPanel.erase(it);
    }
    engine::GameObject* panel = panelRef.get();
    if (!panel) {
        engine::Log::Warning("native ad of {0} loaded for a panel that is gone; destroyed",
                             ad->unitId());
        ad->Destroy();
        return;
    }
    PanelNativeAd& bound = dictNativeAdByPanel[panel->instanceId()];
    // The comparison keeps an ad alive when it is bound again to the same panel. On a panel's
    // first binding the entry was just created and holds no ad.
    if (bound.ad && bound.ad != ad) bound.ad->Destroy();
    bound = {panelRef, ad};

    // Texts go into the parts' texts and textures into their raw images; then each part is
    // registered with the ad, which counts impressions and clicks on it. A missing part is
    // skipped.
    if (engine::GameObject* go = Part(panel, "native_image");
        go && !ad->GetImageTextures().empty()) {
        // Of several images only the first is shown. An ad without images leaves the part
        // untouched and unregistered.
        ShowTexture(go, ad->GetImageTextures().front());
        ad->RegisterImageGameObjects({go});
    }
    if (engine::GameObject* go = Part(panel, "native_Icon")) {
        ShowTexture(go, ad->GetIconTexture());
        ad->RegisterIconImageGameObject(go);
    }
    if (engine::GameObject* go = Part(panel, "native_txt_body")) {
        BeatFramework::SetUIText(go, ad->GetBodyText());
        ad->RegisterBodyTextGameObject(go);
    }
    if (engine::GameObject* go = Part(panel, "native_txt_headline")) {
        BeatFramework::SetUIText(go, ad->GetHeadlineText());
        ad->RegisterHeadlineTextGameObject(go);
    }
    // This string has to match the name of the child in the UI panel; changed here alone, the part
    // would not be found and the logo would be skipped.
    if (engine::GameObject* go = Part(panel, "native_adchoiseIcon")) {
        ShowTexture(go, ad->GetAdChoicesLogoTexture());
        ad->RegisterAdChoicesLogoGameObject(go);
    }
    if (engine::GameObject* go = Part(panel, "native_txt_advertiser")) {
        BeatFramework::SetUIText(go, ad->GetAdvertiserText());
        ad->RegisterAdvertiserTextGameObject(go);
    }
    if (engine::GameObject* go = Part(panel, "native_txt_cta")) {
        BeatFramework::SetUIText(go, ad->GetCallToActionText());
        ad->RegisterCallToActionGameObject(go);
    }
}

void AdsMgr::RequestHeaderNativeAd() {
    if (!gameMgr || !gameMgr->popupMgr || !gameMgr->popupMgr->goNativeHeader) {
        engine::Log::Warning("the header native ad is not requested: there is no header panel");
        return;
    }
    engine::Ref<engine::GameObject> header = gameMgr->popupMgr->goNativeHeader;
    RequestNativeAds(
        header.get(),
        [header] {
            // Runs only after an ad has been bound, so a load that fails does not turn the header
            // on.
            if (header) header->SetActive(true);
        },
        {}, AdditionAdsType::General);
}

void AdsMgr::AutoRefreshNativeAds() {
    // Tested only at the start. The timer's ticks do not read the switch, so a running refresh is
    // ended by RemoveNativeAds.
    if (AdsSwitchedOff()) return;
    RequestHeaderNativeAd();
    // A repeated call replaces the running timer; otherwise two would load header ads side by
    // side.
    tweenAutoRefreshNative.Kill();
    // Read once per start, so a value served later applies from the next call on. With a period of
    // 60, loads are asked for at 0, 60, 120 and so on.
    const float period = Remote<float>(FirebaseRemoteKey::TimeRefreshNativeAds);
    tweenAutoRefreshNative = engine::Tweens::DelayedCall(
        {.clock = engine::Clock::Game, .periodSeconds = period, .label = "headerNativeRefresh"},
        [this] { RequestHeaderNativeAd(); });
    tweenAutoRefreshNative.SetLoops(-1, engine::LoopType::Restart);
    if (gameMgr) tweenAutoRefreshNative.SetLink(gameMgr);
}

// The header's ad stays in dictNativeAdByPanel; it is destroyed when another ad is bound to that
// panel, or by the sweep once the panel is gone.
void AdsMgr::RemoveNativeAds() {
    tweenAutoRefreshNative.Kill();
    if (gameMgr && gameMgr->popupMgr && gameMgr->popupMgr->goNativeHeader)
        gameMgr->popupMgr->goNativeHeader->SetActive(false);
}

// --- layers ---

void AdsMgr::SetLayerFactory(AdsNetwork network, LayerFactory factory) {
    Factories()[network] = std::move(factory);
}

void AdsMgr::SetDefaultLayerFactory(AdsNetwork network, LayerFactory factory) {
    // Presence counts, not content: an empty factory set through SetLayerFactory stays in place,
    // and the network keeps its BaseAds.
    if (!Factories().count(network)) Factories()[network] = std::move(factory);
}

// The constructor stores a layer for both networks, so the assertion can fail only for a value
// outside the enum or for a call made while the layers are still being built.
BaseAds& AdsMgr::Layer(AdsNetwork network) {
    auto it = dictAdsNetwork.find(network);
    ENGINE_ASSERT(it != dictAdsNetwork.end() && it->second, "no ad layer for this network");
    return *it->second;
}

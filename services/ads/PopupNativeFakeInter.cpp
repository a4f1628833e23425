/*
 * Runs two separate timers: a loop that refreshes the native ad until a remote switch ends it, and
 * a countdown for the current showing. Awake starts the loop, and its loads and taps come back
 * through OnNativeLoaded and OnNativeClicked. OnEnable makes the roll and starts the countdown,
 * and OnCountdownDone picks the button to reveal from that roll and from isHasClickAds. OnDisable
 * ends the countdown and clears the tap, but leaves the loop alone.
 */
#include "services/ads/PopupNativeFakeInter.h"

#include <string>
#include <variant>

#include "framework/core/GeneralVariables.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/UIText.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "services/ads/AdPopupParts.h"
#include "services/ads/AdsMgr.h"

using BeatFramework::FirebaseRemoteKey;
using BeatFramework::RemoteConfigMgr;

namespace {

constexpr const char* kName = "PopupNativeFakeInter";

template <class T>
T Remote(FirebaseRemoteKey key) {
    return RemoteConfigMgr::GetValueRemoteConfig<T>(key);
}

// Null means either no such part or a part without a RawImage; the code that uses the result
// treats both as an absent display.
engine::RawImage* RawImageOf(engine::Transform* root, const char* name) {
    engine::GameObject* go = FindAdPart(root, name);
    return go ? go->GetComponent<engine::RawImage>() : nullptr;
}

void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void PopupNativeFakeInter::Awake() {
    BaseUI::Awake();
    RequestNative();
}

void PopupNativeFakeInter::GetAllComponents() {
    BaseUI::GetAllComponents();
    txt_countdown = FindAdPart(transform(), "txt_countdown", kName);
    if (engine::GameObject* close = FindAdPart(transform(), "bt_close", kName)) {
        bt_close = close->GetComponent<engine::Button>();
        if (!bt_close) engine::Log::Error("the popup {0}: 'bt_close' is no button", kName);
    }
    bt_open_store = FindAdPart(transform(), "bt_open_store", kName);
    native_image = RawImageOf(transform(), "native_image");
    native_Icon = RawImageOf(transform(), "native_Icon");
    native_Icon_copy = RawImageOf(transform(), "native_Icon_copy");
}

void PopupNativeFakeInter::SetUIEvents() {
    if (bt_close) bt_close->onClick.AddListener([this] { ReturnAdPopupToPool(this); });
}

// --- the native ad ---

void PopupNativeFakeInter::RequestNative() {
    engine::Log::Debug("request native fake inter");
    // The first request goes out now, because the loop's first tick comes a whole period later.
    RequestNativeAd();
    // Real time: the ad stays fresh while the game is paused, and while the popup is hidden.
    const float period = Remote<float>(FirebaseRemoteKey::TimeRefreshNativeAdsFakeInter);
    // The period is read once and holds for the life of the loop, while the on-off switch is read
    // again at each tick.
    tweenAutoRefreshNative = engine::Tweens::DelayedCall(
        {.clock = engine::Clock::Real, .periodSeconds = period, .label = "nativeFakeInterRefresh"},
        [this] {
            // Switched off: this tick still asks, then the loop ends.
            if (!Remote<bool>(FirebaseRemoteKey::TurnonNativeFakeInter))
                tweenAutoRefreshNative.Kill();
            RequestNativeAd();
        });
    // The link ties the loop to the popup, whose pointer the callback uses.
    tweenAutoRefreshNative.SetLoops(-1).SetLink(this);
}

void PopupNativeFakeInter::RequestNativeAd() {
    AdsMgr* ads = AdsMgr::Current();
    if (!ads) return;
    // The answers can arrive after the popup has been destroyed, so both callbacks test the
    // reference before they use it.
    engine::Ref<PopupNativeFakeInter> self(this);
    ads->RequestNativeAds(
        gameObject(),
        [self] {
            if (self) self->OnNativeLoaded();
        },
        [self] {
            if (self) self->OnNativeClicked();
        },
        AdditionAdsType::NativeFakeInter);
}

void PopupNativeFakeInter::OnNativeLoaded() {
    // A flag shared with code outside this popup; this class sets it and does not clear it.
    BeatFramework::GeneralVariables::isLoadedNativeFakeInter = true;
    engine::Log::Debug("loaded native fake inter");
    SyncNativeVisual();
}

// A tap earns the close button. While the countdown runs only the flag is kept, for
// OnCountdownDone to read; afterwards the buttons are swapped here at once. The text's active
// state tells the two phases apart, so it has to be hidden when the countdown ends.
void PopupNativeFakeInter::OnNativeClicked() {
    // The network layer has already noted that the ad sent the player away.
    isHasClickAds = true;
    if (txt_countdown && txt_countdown->activeSelf()) return;  // the countdown's end decides
    SetShown(bt_close ? bt_close->gameObject() : nullptr, true);
    SetShown(bt_open_store, false);
}

void PopupNativeFakeInter::SyncNativeVisual() {
    if (native_Icon_copy && native_Icon) {
        // The texture is copied before the fit, because the crop depends on the texture's own
        // proportions.
        native_Icon_copy->texture = native_Icon->texture;
        FitRawImageCover(native_Icon_copy);
    }
    FitRawImageCover(native_image);
}

void PopupNativeFakeInter::FitRawImageCover(engine::RawImage* img) {
    if (!img || !img->texture) return;
    engine::RectTransform* rt = img->gameObject()->rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    // These sizes become divisors below, so zero has to be ruled out first.
    if (r.width <= 0 || r.height <= 0 || img->texture->height() < 1) return;
    const float ta =
        static_cast<float>(img->texture->width()) / static_cast<float>(img->texture->height());
    // A 200 x 100 texture in a square has ta = 2 and ra = 1, so the uv rectangle is (0.25, 0, 0.5,
    // 1), the middle half of the width. A 100 x 200 texture gives (0, 0.25, 1, 0.5). Equal
    // proportions take the second branch and show the whole texture.
    const float ra = r.width / r.height;
    if (ta > ra)  // wider than the rectangle: crop the sides
        img->uvRect = {(1.f - ra / ta) / 2.f, 0.f, ra / ta, 1.f};
    else  // taller: crop top and bottom
        img->uvRect = {0.f, (1.f - ta / ra) / 2.f, 1.f, ta / ra};
}

// --- showing and hiding ---

int PopupNativeFakeInter::CountdownSeconds(FirebaseRemoteKey key) {
    const int seconds = Remote<int>(key);
    if (seconds >= 0) return seconds;
    // A negative length would make the countdown's timer repeat without end.
    const auto& entry = RemoteConfigMgr::dictKeysFirebaseConfig().at(key);
    // The key must be in the settings table with an int default: at() throws for an unknown key
    // and std::get for another type.
    const int fallback = std::get<int>(entry.defaultValue);
    engine::Log::Error(
        "remote setting '{0}': served value {1} is not a countdown length of 0 seconds or more; "
        "the fake-interstitial popup counts {2} s",
        entry.keyText, seconds, fallback);
    return fallback;
}

void PopupNativeFakeInter::OnEnable() {
    // A pooled popup comes back with the parts as the last showing left them, so all three are
    // reset.
    SetShown(txt_countdown, true);
    SetShown(bt_close ? bt_close->gameObject() : nullptr, false);
    SetShown(bt_open_store, false);
    tweenCountDown.Kill();

    // Each showing gets its own record, which its countdown callback co-owns; a step of an earlier
    // countdown cannot change the new showing's count.
    auto showing = std::make_shared<Showing>();
    showing_ = showing;
    // With a setting of 30 a roll of 29 wins and a roll of 30 loses; with 0 no roll can win. The
    // roll comes first because it also selects which of the two countdown lengths is used.
    showing->isShowBtClose = engine::Random::Range(0, 100) <
                             Remote<int>(FirebaseRemoteKey::PercentShowCloseNativeFakeInter);
    showing->cntTemp =
        CountdownSeconds(showing->isShowBtClose ? FirebaseRemoteKey::TimeCountdownShowCloseNative
                                                : FirebaseRemoteKey::TimeCountdownNativeFakeInter);
    BeatFramework::SetUIText(txt_countdown, std::to_string(showing->cntTemp));
    // Real time: the countdown runs on while the game is paused.
    tweenCountDown = StartAdCountdown(
        this, engine::Clock::Real, "nativeFakeInterCountdown", showing->cntTemp,
        [this, showing](int left) {
            showing->cntTemp = left;
            BeatFramework::SetUIText(txt_countdown, std::to_string(left));
        },
        [this] { OnCountdownDone(); });

    if (AdsMgr* ads = AdsMgr::Current()) {
        ads->HideBanner(AdsNetwork::Applovin, AdditionAdsType::General, false);
        ads->HideBanner(AdsNetwork::Admob, AdditionAdsType::General, true);
    }
}

void PopupNativeFakeInter::OnCountdownDone() {
    // Hidden before the choice, so that a tap from here on takes the swapping path in
    // OnNativeClicked.
    SetShown(txt_countdown, false);
    // One reason is enough: after a lost roll, a tap during the countdown still brings the close
    // button.
    const bool close = isHasClickAds || (showing_ && showing_->isShowBtClose);
    SetShown(close ? (bt_close ? bt_close->gameObject() : nullptr) : bt_open_store, true);
}

void PopupNativeFakeInter::OnDisable() {
    // Without this the countdown could finish on a hidden popup and change its buttons. The
    // popup's own state is reset before the ads manager is looked up, so a missing manager does
    // not prevent it.
    tweenCountDown.Kill();
    isHasClickAds = false;
    AdsMgr* ads = AdsMgr::Current();
    if (!ads) return;
    // OnEnable hid the banners of both networks; just one of them returns, chosen by the remote
    // switch.
    if (Remote<bool>(FirebaseRemoteKey::OffBannerMax))
        ads->ShowAds(AdsNetwork::Admob, AdsType::CollapBanner, AdditionAdsType::General);
    else
        ads->ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
}

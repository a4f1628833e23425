/*
 * Loads simulated native ads and ties their parts to the app's own UI objects. A successful load
 * creates an ad that shares ownership of its loader, because clicks and impressions are raised on
 * the loader while the paid event is raised on the ad. Each registered object becomes a view in
 * TestAdViews, whose callbacks paint it, locate it and report taps and impressions. Those
 * callbacks hold the ad weakly, and both Destroy and the destructor remove the views.
 */
#include "platform/sdk/ads/NativeAd.h"

#include <cstring>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdPainter.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace sdk {
namespace {

constexpr const char* kNetwork = "admob";

// The role of a registered part, by the name the network records.
NativeAssetRole RoleOf(const char* role) {
    if (std::strcmp(role, "image") == 0) return NativeAssetRole::Image;
    if (std::strcmp(role, "icon") == 0) return NativeAssetRole::Icon;
    if (std::strcmp(role, "headline") == 0) return NativeAssetRole::Headline;
    if (std::strcmp(role, "body") == 0) return NativeAssetRole::Body;
    if (std::strcmp(role, "adchoices") == 0) return NativeAssetRole::AdChoices;
    if (std::strcmp(role, "advertiser") == 0) return NativeAssetRole::Advertiser;
    // Every other name ends here, including the "cta" that RegisterCallToActionGameObject passes.
    // A new role needs its own test above, or it is painted as a call to action.
    return NativeAssetRole::CallToAction;
}

}  // namespace

// Hands out a shared_ptr because LoadAd calls shared_from_this, which throws on a loader that no
// shared_ptr owns.
std::shared_ptr<AdLoader> AdLoader::Builder::Build() const {
    std::shared_ptr<AdLoader> loader(new AdLoader(unitId_));
    loader->native_ = native_;
    return loader;
}

void AdLoader::LoadAd(const AdRequest&) {
    AdSimulator::EnsureInstalled();
    AdSimulator::Record(kNetwork, "NativeLoadAd", unitId_);
    // This path raises neither loader event, so a caller waiting for a result hears nothing.
    if (!native_) {
        engine::Log::Error("AdMob: the loader of {0} was not built for native ads; nothing loads",
                           unitId_);
        return;
    }
    // The outcome is fixed at the time of the call and copied into the delivery, so overlapping
    // loads on one loader keep separate results.
    const LoadOutcome outcome = AdSimulator::DecideLoad(unitId_);
    // The delivery holds the loader: the caller need not keep it.
    AdSimulator::Deliver([self = shared_from_this(), outcome] {
        if (outcome.filled) {
            // This local pointer is the first owner of the ad. Unless a handler keeps a copy, the
            // ad is destroyed when the block ends.
            std::shared_ptr<NativeAd> ad(new NativeAd(self, outcome.revenueUsd));
            self->OnNativeAdLoaded.Invoke(ad);
        } else {
            self->OnAdFailedToLoad.Invoke(AdError{outcome.errorCode, "No fill."});
        }
    });
}

// unitId_ reads loader_, not the moved-from parameter. Members initialise in declaration order, so
// loader_ has to stay declared ahead of unitId_.
NativeAd::NativeAd(std::shared_ptr<AdLoader> loader, double revenueUsd)
    : loader_(std::move(loader)), unitId_(loader_->unitId()), revenueUsd_(revenueUsd) {
    images_.push_back(TestAdPainter::AssetTexture("ad_image", 0x9FC8E8FF));
    icon_ = TestAdPainter::AssetTexture("ad_icon", 0x3B8FD9FF);
    adChoices_ = TestAdPainter::AssetTexture("ad_choices", 0x1EA7C9FF);
}

std::string NativeAd::GetHeadlineText() const {
    return TestAdCopyOf(kNetwork, AdFormat::Native).headline;
}
std::string NativeAd::GetBodyText() const {
    return TestAdCopyOf(kNetwork, AdFormat::Native).body;
}
std::string NativeAd::GetCallToActionText() const {
    return TestAdCopyOf(kNetwork, AdFormat::Native).cta;
}
std::string NativeAd::GetAdvertiserText() const {
    return TestAdCopyOf(kNetwork, AdFormat::Native).advertiser;
}

// Covers an ad released without Destroy; after Destroy the list is empty and nothing is removed
// twice.
NativeAd::~NativeAd() {
    for (uint64_t id : views_) TestAdViews::Remove(id);
}

// Returns false for a null object or a destroyed ad, before anything is recorded. Each accepted
// call adds a view, even for an object registered before.
bool NativeAd::Register(const char* role, engine::GameObject* object) {
    if (!object || destroyed_) return false;
    AdSimulator::Record(kNetwork, "NativeRegister", unitId_, role);
    engine::Ref<engine::GameObject> ref(object);
    // A strong pointer in the view's callbacks would let the view keep its own ad alive, and the
    // destructor that removes the view would not run.
    std::weak_ptr<NativeAd> weak = weak_from_this();
    AdViewDef def;
    def.network = kNetwork;
    def.format = AdFormat::Native;
    def.unitId = unitId_;
    // A part that shows the asset itself (a picture or a text of the app's UI) gets nothing
    // drawn over it; any other part shows the asset of its role.
    def.paint = [ref, assetRole = RoleOf(role)](engine::DrawList& list, engine::Rect rect,
                                                std::optional<engine::Rect>) {
        engine::GameObject* go = ref.get();
        if (!go || go->GetComponent<engine::Graphic>()) return;
        TestAdPainter::NativePart(list, rect, assetRole, TestAdCopyOf(kNetwork, AdFormat::Native));
    };
    // Worked out afresh on each call, so a part that moves, is hidden or is destroyed is followed
    // without registering again.
    def.rect = [ref]() -> std::optional<engine::Rect> {
        engine::GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) return std::nullopt;
        engine::RectTransform* rt = go->rectTransform();
        if (rt && engine::Canvas::Of(rt)) return engine::Canvas::ScreenRectOf(rt);
        return engine::Rect{};  // shown, but with no place on the screen to draw or tap
    };
    // The part is app UI: a tap reaches it where no other UI lies over it (a popup over the
    // header ad takes its own taps). A part the stand-in draws over is on top.
    def.reaches = [ref](engine::Vec2 screen) {
        engine::GameObject* go = ref.get();
        if (!go) return false;
        if (!go->GetComponent<engine::Graphic>()) return true;
        engine::GameObject* top = engine::EventSystem::Raycast(screen);
        // A hit on a descendant counts as well, such as a label lying on a registered button.
        return top && top->transform()->IsChildOf(go->transform());
    };
    def.onClicked = [weak] {
        AdSimulator::Deliver(
            [weak] {
                // Checked on delivery rather than at the tap, since the ad may be released or
                // destroyed while the event is queued.
                auto ad = weak.lock();
                if (ad && !ad->destroyed_) ad->loader_->OnNativeAdClicked.Invoke();
            },
            true);
    };
    def.onImpression = [weak] {
        auto ad = weak.lock();
        if (!ad || ad->impression_ || ad->destroyed_) return;
        // The flag belongs to the ad, not the view: with an icon, a headline and an image
        // registered, only the first impression reported counts. Setting it before the delivery
        // also stops a second report while the first is still queued.
        ad->impression_ = true;
        const AdValue value = MobileAds::ValueOf(ad->revenueUsd_);
        AdSimulator::Deliver(
            [weak, value] {
                // The locked pointer keeps the ad alive across both events, so an impression
                // handler may drop the last outside reference and the paid event still has an ad
                // to run on.
                auto a = weak.lock();
                if (!a || a->destroyed_) return;
                a->loader_->OnNativeAdImpression.Invoke();
                a->OnPaidEvent.Invoke(value);
            },
            true);
    };
    views_.push_back(TestAdViews::Add(std::move(def)));
    return true;
}

// Returns how many objects were accepted: three entries with one null give 2, and a destroyed ad
// gives 0.
int NativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) {
    int taken = 0;
    for (engine::GameObject* go : objects) taken += Register("image", go) ? 1 : 0;
    return taken;
}

bool NativeAd::RegisterIconImageGameObject(engine::GameObject* object) {
    return Register("icon", object);
}
bool NativeAd::RegisterHeadlineTextGameObject(engine::GameObject* object) {
    return Register("headline", object);
}
bool NativeAd::RegisterBodyTextGameObject(engine::GameObject* object) {
    return Register("body", object);
}
bool NativeAd::RegisterAdChoicesLogoGameObject(engine::GameObject* object) {
    return Register("adchoices", object);
}
bool NativeAd::RegisterAdvertiserTextGameObject(engine::GameObject* object) {
    return Register("advertiser", object);
}
bool NativeAd::RegisterCallToActionGameObject(engine::GameObject* object) {
    return Register("cta", object);
}

void NativeAd::Destroy() {
    if (destroyed_) return;
    AdSimulator::Record(kNetwork, "NativeDestroy", unitId_);
    // From here on Register refuses new parts, and click or impression deliveries still queued end
    // without raising their events.
    destroyed_ = true;
    for (uint64_t id : views_) TestAdViews::Remove(id);
    views_.clear();
}

}  // namespace sdk

#include "platform/sdk/ads/NativeAd.h"

#include <cstring>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace sdk {
namespace {

constexpr const char* kNetwork = "admob";

// A small flat texture standing for an image asset (0xRRGGBBAA).
std::shared_ptr<engine::Texture> FlatTexture(const std::string& name, uint32_t rgba) {
    auto texture = engine::Texture::Create(8, 8, name);
    if (!texture) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, rgba);
    texture->Apply();
    return texture;
}

engine::Color RoleColor(const char* role) {
    if (std::strcmp(role, "image") == 0) return {0.16f, 0.60f, 0.58f, 1.f};
    if (std::strcmp(role, "icon") == 0) return {0.92f, 0.55f, 0.18f, 1.f};
    if (std::strcmp(role, "adchoices") == 0) return {0.25f, 0.45f, 0.90f, 1.f};
    if (std::strcmp(role, "cta") == 0) return {0.20f, 0.70f, 0.30f, 1.f};
    return {0.95f, 0.95f, 0.95f, 0.35f};  // texts: a light wash, the UI text stays readable
}

}  // namespace

std::shared_ptr<AdLoader> AdLoader::Builder::Build() const {
    std::shared_ptr<AdLoader> loader(new AdLoader(unitId_));
    loader->native_ = native_;
    return loader;
}

void AdLoader::LoadAd(const AdRequest&) {
    AdSimulator::EnsureInstalled();
    AdSimulator::Record(kNetwork, "NativeLoadAd", unitId_);
    if (!native_) {
        engine::Log::Error("AdMob: the loader of {0} was not built for native ads; nothing loads",
                           unitId_);
        return;
    }
    const LoadOutcome outcome = AdSimulator::DecideLoad(unitId_);
    // The delivery holds the loader: the caller need not keep it.
    AdSimulator::Deliver([self = shared_from_this(), outcome] {
        if (outcome.filled) {
            std::shared_ptr<NativeAd> ad(new NativeAd(self, outcome.revenueUsd));
            self->OnNativeAdLoaded.Invoke(ad);
        } else {
            self->OnAdFailedToLoad.Invoke(AdError{outcome.errorCode, "No fill."});
        }
    });
}

NativeAd::NativeAd(std::shared_ptr<AdLoader> loader, double revenueUsd)
    : loader_(std::move(loader)), unitId_(loader_->unitId()), revenueUsd_(revenueUsd) {
    images_.push_back(FlatTexture("native-image", 0x2A9994FF));
    icon_ = FlatTexture("native-icon", 0xEB8C2EFF);
    adChoices_ = FlatTexture("native-adchoices", 0x4073E6FF);
}

NativeAd::~NativeAd() {
    for (uint64_t id : views_) TestAdViews::Remove(id);
}

bool NativeAd::Register(const char* role, engine::GameObject* object) {
    if (!object || destroyed_) return false;
    AdSimulator::Record(kNetwork, "NativeRegister", unitId_, role);
    engine::Ref<engine::GameObject> ref(object);
    std::weak_ptr<NativeAd> weak = weak_from_this();
    AdViewDef def;
    def.network = kNetwork;
    def.format = AdFormat::Native;
    def.unitId = unitId_;
    def.color = RoleColor(role);
    def.rect = [ref]() -> std::optional<engine::Rect> {
        engine::GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) return std::nullopt;
        engine::RectTransform* rt = go->rectTransform();
        if (rt && engine::Canvas::Of(rt)) return engine::Canvas::ScreenRectOf(rt);
        return engine::Rect{};  // shown, but with no place on the screen to draw or tap
    };
    def.onClicked = [weak] {
        AdSimulator::Deliver(
            [weak] {
                auto ad = weak.lock();
                if (ad && !ad->destroyed_) ad->loader_->OnNativeAdClicked.Invoke();
            },
            true);
    };
    def.onImpression = [weak] {
        auto ad = weak.lock();
        if (!ad || ad->impression_ || ad->destroyed_) return;
        ad->impression_ = true;
        const AdValue value = MobileAds::ValueOf(ad->revenueUsd_);
        AdSimulator::Deliver(
            [weak, value] {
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
    destroyed_ = true;
    for (uint64_t id : views_) TestAdViews::Remove(id);
    views_.clear();
}

}  // namespace sdk

#pragma once
// NativeAd and AdLoader: AdMob native ads (simulated, see AdSimulator). An AdLoader built for
// one unit loads native ads; each loaded NativeAd offers its assets (texts and textures) and
// takes the UI objects that show them. A registered object that is shown and has no picture or
// text of its own gets the asset of its role drawn over it (one that has shows the asset
// itself); the first frame one of them shows is the ad's impression (OnPaidEvent), and a tap
// on one is a click (the loader's OnNativeAdClicked). Destroy removes the ad's creatives.
// A loader stays alive until its load has been delivered. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/sdk/ads/AdEvent.h"
#include "platform/sdk/ads/MobileAds.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace sdk {

class NativeAd;

class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    class Builder {
    public:
        explicit Builder(std::string unitId) : unitId_(std::move(unitId)) {}
        Builder& ForNativeAd() {
            native_ = true;
            return *this;
        }
        std::shared_ptr<AdLoader> Build() const;

    private:
        std::string unitId_;
        bool native_ = false;
    };

    /// Loads one native ad; its outcome arrives after the latency.
    void LoadAd(const AdRequest& request);
    const std::string& unitId() const { return unitId_; }

    AdEvent<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnNativeAdClicked;
    AdEvent<> OnNativeAdImpression;

private:
    explicit AdLoader(std::string unitId) : unitId_(std::move(unitId)) {}
    std::string unitId_;
    bool native_ = false;
};

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    ~NativeAd();
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    // --- assets ---
    std::vector<std::shared_ptr<engine::Texture>> GetImageTextures() const { return images_; }
    std::shared_ptr<engine::Texture> GetIconTexture() const { return icon_; }
    std::shared_ptr<engine::Texture> GetAdChoicesLogoTexture() const { return adChoices_; }
    std::string GetHeadlineText() const;
    std::string GetBodyText() const;
    std::string GetCallToActionText() const;
    std::string GetAdvertiserText() const;

    // --- the objects that show the assets; a null object is refused (false) ---
    /// Registers the objects that show the images; returns how many were taken.
    int RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects);
    bool RegisterIconImageGameObject(engine::GameObject* object);
    bool RegisterHeadlineTextGameObject(engine::GameObject* object);
    bool RegisterBodyTextGameObject(engine::GameObject* object);
    bool RegisterAdChoicesLogoGameObject(engine::GameObject* object);
    bool RegisterAdvertiserTextGameObject(engine::GameObject* object);
    bool RegisterCallToActionGameObject(engine::GameObject* object);

    /// Raised once, at the ad's impression.
    AdEvent<const AdValue&> OnPaidEvent;

    /// Takes the ad off the screen for good; no event follows.
    void Destroy();
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    /// Objects registered so far.
    size_t RegisteredCount() const { return views_.size(); }
    /// True once the impression was counted.
    bool impressionRecorded() const { return impression_; }

private:
    friend class AdLoader;
    NativeAd(std::shared_ptr<AdLoader> loader, double revenueUsd);
    bool Register(const char* role, engine::GameObject* object);

    std::shared_ptr<AdLoader> loader_;  // its click and impression events
    std::string unitId_;
    double revenueUsd_ = 0;
    std::vector<std::shared_ptr<engine::Texture>> images_;
    std::shared_ptr<engine::Texture> icon_;
    std::shared_ptr<engine::Texture> adChoices_;
    std::vector<uint64_t> views_;
    bool destroyed_ = false;
    bool impression_ = false;
};

}  // namespace sdk

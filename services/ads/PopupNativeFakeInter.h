#pragma once
// PopupNativeFakeInter: a full-screen popup that shows an AdMob native ad in the place of an
// interstitial (the facade opens it instead of one once its ad has loaded). From its creation on
// it loads its own native ad and refreshes it on a real-time loop, also while hidden.
//
// Each showing hides both banners and counts down in real time; at the end the close button
// shows if the player has tapped the ad during this showing or a remote percentage roll made at
// the showing has won, otherwise "bt_open_store" stands in its place (a later tap on the ad
// swaps it for the close button). Only the close button closes it. Hiding brings a banner back.

#include <memory>

#include "framework/settings/FirebaseRemoteKey.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
}  // namespace engine

class PopupNativeFakeInter : public BeatFramework::BaseUI {
public:
    /// The seconds left of the countdown ("txt_countdown").
    engine::GameObject* txt_countdown = nullptr;
    engine::Button* bt_close = nullptr;
    /// Shown at the end of the countdown when the close button is withheld.
    engine::GameObject* bt_open_store = nullptr;
    /// Optional displays of the ad's image, its icon and a second copy of the icon.
    engine::RawImage* native_image = nullptr;
    engine::RawImage* native_Icon = nullptr;
    engine::RawImage* native_Icon_copy = nullptr;
    engine::TweenHandle tweenCountDown;
    engine::TweenHandle tweenAutoRefreshNative;
    /// The player tapped the ad since the popup was last hidden.
    bool isHasClickAds = false;

    /// The state of one showing.
    struct Showing {
        int cntTemp = 0;             ///< seconds left
        bool isShowBtClose = false;  ///< the percentage roll won
    };

    /// The base set-up, then starts the ad loading (RequestNative).
    void Awake() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    /// The show step: countdown, roll and the banners hidden.
    void OnEnable() override;
    /// The hide step: the countdown stops, the tap is forgotten, a banner comes back.
    void OnDisable() override;

    /// Requests the popup's native ad and starts the endless real-time refresh loop.
    void RequestNative();
    /// Copies the icon to its second display and fits both images to their rectangles.
    void SyncNativeVisual();
    /// Crops `img`'s texture to cover its rectangle (a centre crop through its uv rectangle);
    /// nothing without an image, a texture or a rectangle of positive size.
    static void FitRawImageCover(engine::RawImage* img);
    /// A countdown length read from `key`: a served value below 0 is reported and the
    /// compiled-in default used; 0 ends the countdown at once.
    static int CountdownSeconds(BeatFramework::FirebaseRemoteKey key);

    /// The showing in progress (empty before the first).
    const std::shared_ptr<Showing>& showing() const { return showing_; }

private:
    void RequestNativeAd();
    void OnNativeLoaded();
    void OnNativeClicked();
    void OnCountdownDone();

    std::shared_ptr<Showing> showing_;
};

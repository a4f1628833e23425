/*
 * Imitates the timed closing of the MREC popup without calling the ads manager: OnEnable starts
 * the shared close countdown, and the button's listener returns the popup to its pool.
 */
#include "services/ads/PopupFakeMrec.h"

#include "framework/config/GameConfig.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "services/ads/AdPopupParts.h"

namespace {

// As long as the medium-rectangle popup's countdown.
constexpr int kCountdownSeconds = BeatFramework::GameConfig::TimeCoolDownAdsBreak;

}  // namespace

void PopupFakeMrec::GetAllComponents() {
    BaseUI::GetAllComponents();
    txt_coolDown = FindAdPart(transform(), "txt_cooldown", "PopupFakeMrec");
    if (engine::GameObject* close = FindAdPart(transform(), "bt_close", "PopupFakeMrec"))
        bt_close = close->GetComponent<engine::Button>();
}

void PopupFakeMrec::SetUIEvents() {
    // Relies on GetAllComponents having run, since bt_close is set there.
    if (bt_close) bt_close->onClick.AddListener([this] { ReturnAdPopupToPool(this); });
}

void PopupFakeMrec::OnEnable() {
    // Two live countdowns would both drive the same text and button.
    tweenCoolDown_.Kill();
    tweenCoolDown_ = StartCloseCountdown(this, txt_coolDown, bt_close, kCountdownSeconds);
}

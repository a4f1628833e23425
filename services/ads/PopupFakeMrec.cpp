#include "services/ads/PopupFakeMrec.h"

#include <string>

#include "framework/config/GameConfig.h"
#include "framework/ui/UIText.h"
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
    if (bt_close) bt_close->onClick.AddListener([this] { ReturnAdPopupToPool(this); });
}

void PopupFakeMrec::OnEnable() {
    tweenCoolDown_.Kill();
    if (txt_coolDown) txt_coolDown->SetActive(true);
    if (bt_close) bt_close->gameObject()->SetActive(false);
    BeatFramework::SetUIText(txt_coolDown, std::to_string(kCountdownSeconds));
    tweenCoolDown_ = StartAdCountdown(
        this, kCountdownSeconds, false,
        [this](int left) { BeatFramework::SetUIText(txt_coolDown, std::to_string(left)); },
        [this] {
            if (txt_coolDown) txt_coolDown->SetActive(false);
            if (bt_close) bt_close->gameObject()->SetActive(true);
        });
}

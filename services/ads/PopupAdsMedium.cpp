/*
 * Puts the MREC on screen, fits a frame panel around it and withholds the close button for a
 * while. A showing runs through AlignPanelSizeWithBanner, which gives up without a loaded ad and
 * otherwise shows the ad, defers SizePanel and starts the countdown. SizePanel reads the screen
 * and the remote settings, and leaves the arithmetic to PanelFor and the text to ParsePanelSize,
 * two static functions that touch no popup state.
 */
#include "services/ads/PopupAdsMedium.h"

#include <charconv>
#include <string>

#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "services/ads/AdPopupParts.h"
#include "services/ads/AdsMgr.h"

using BeatFramework::FirebaseRemoteKey;
using BeatFramework::GameMgr;
using BeatFramework::RemoteConfigMgr;

namespace {

// The MREC's countdown is as long as the ad break's.
constexpr int kCountdownSeconds = BeatFramework::GameConfig::TimeCoolDownAdsBreak;

// Strips spaces only; a tab or line break stays and makes ParseInt refuse the text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int value = 0;
    // from_chars stops at the first character that does not belong to the number, so the test on
    // the end pointer is what refuses "12px". A number too large for int comes back as an error
    // code.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

void PopupAdsMedium::GetAllComponents() {
    BaseUI::GetAllComponents();
    // A part that is not found leaves its pointer null: without the panel SizePanel changes
    // nothing, and without the button SetUIEvents adds no listener.
    if (engine::GameObject* panel = FindAdPart(transform(), "panel", "PopupAdsMedium"))
        imgPanel = panel->GetComponent<engine::Image>();
    txt_coolDown = FindAdPart(transform(), "txt_cooldown", "PopupAdsMedium");
    if (engine::GameObject* close = FindAdPart(transform(), "bt_close", "PopupAdsMedium"))
        bt_close = close->GetComponent<engine::Button>();
}

void PopupAdsMedium::SetUIEvents() {
    if (!bt_close) return;
    // The ad view is not a child of this popup, so it has to be hidden separately or it would stay
    // on screen after the popup has gone.
    bt_close->onClick.AddListener([this] {
        ReturnAdPopupToPool(this);
        if (AdsMgr* ads = AdsMgr::Current())
            ads->HideMREc(AdsNetwork::Applovin, AdditionAdsType::General);
    });
}

void PopupAdsMedium::OnEnable() {
    AlignPanelSizeWithBanner();
}

void PopupAdsMedium::AlignPanelSizeWithBanner() {
    // Stopped before the load check, so that the early return below leaves no old countdown
    // running on a pooled popup.
    tweenCoolDown_.Kill();
    AdsMgr* ads = AdsMgr::Current();
    if (!ads ||
        !ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::MRecBanner, AdditionAdsType::General)) {
        ReturnAdPopupToPool(this);
        return;
    }
    ads->ShowAds(AdsNetwork::Applovin, AdsType::MRecBanner, AdditionAdsType::General);
    ads->SetMRecPosition(AdsNetwork::Applovin, AdditionAdsType::General, AdViewAlign::Centered);
    // The popup's own rectangle is final only once it stands on its canvas.
    engine::Ref<engine::GameObject> self(gameObject());
    // The callback runs later, so it tests the reference first and calls SizePanel only while the
    // popup's object still exists.
    if (GameMgr::instance)
        GameMgr::instance->WaitEndOfFrame([self, this] {
            if (self) SizePanel();
        });

    tweenCoolDown_ = StartCloseCountdown(this, txt_coolDown, bt_close, kCountdownSeconds);
}

void PopupAdsMedium::SizePanel() {
    engine::RectTransform* own = gameObject()->rectTransform();
    engine::RectTransform* panel = imgPanel ? imgPanel->gameObject()->rectTransform() : nullptr;
    if (!own || !panel) return;
    // The popup's rectangle is in UI units, while the safe area and the screen size are in pixels;
    // PanelFor relates the two. The density is pixels per dp, so a density of 3 is passed on as
    // 480 dpi.
    const engine::Rect r = own->rect();
    const engine::Rect safe = engine::Screen::safeArea();
    PanelLayout layout = PanelFor(
        {r.width, r.height},
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
        safe.y, safe.height, sdk::MaxSdk::ScreenDensity() * 160.f);
    // The remote setting replaces the size alone; the position stays the computed one.
    if (RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::IsFixSizePanelMrec)) {
        const std::string text =
            RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::SizePanelMrec);
        if (std::optional<engine::Vec2> fixed = ParsePanelSize(text))
            layout.size = *fixed;
        else
            engine::Log::Error(
                "remote setting 'SizePanelMrec': '{0}' is not two comma-separated integers; the "
                "medium-rectangle frame keeps its computed size",
                text);
    }
    panel->anchoredPosition = layout.anchoredPosition;
    // Axis 0 is the width, axis 1 the height.
    panel->SetSizeWithCurrentAnchors(0, layout.size.x);
    panel->SetSizeWithCurrentAnchors(1, layout.size.y);
}

// With a popup of 1080 x 1920 units on a screen of 1080 x 1920 pixels at 480 dpi, the width is 3 *
// 320 = 960 and the height 3 * 250 + 98 = 848. A safe area from 0 to 1840 leaves 80 pixels at the
// top, so the vertical position is -40 + 14 = -26.
PopupAdsMedium::PanelLayout PopupAdsMedium::PanelFor(engine::Vec2 popupSize,
                                                     engine::Vec2 screenSize, float safeY,
                                                     float safeHeight, float dpi) {
    const float W = popupSize.x, H = popupSize.y, Sw = screenSize.x, Sh = screenSize.y;
    PanelLayout layout;
    // Both sides of the screen are divisors below; without a positive size the layout keeps its
    // defaults.
    if (Sw <= 0 || Sh <= 0) return layout;
    // Half the difference of the top and bottom insets, in UI units; then 49 up, 35 down.
    layout.anchoredPosition = {
        0.f, H * (-0.5f * (Sh - (safeHeight + safeY) - safeY)) / Sh + 49.f - 35.f};
    // Pixels over the screen side give a share of the screen, and that share times the popup side
    // gives units, so the result holds for a canvas scaled differently from the screen. The 98 is
    // added after the scaling and is the same on each device.
    layout.size = {W * (dpi / 160.f * 320.f / Sw), H * (dpi / 160.f * 250.f / Sh) + 98.f};
    return layout;
}

std::optional<engine::Vec2> PopupAdsMedium::ParsePanelSize(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(comma + 1);
    const std::optional<int> w = ParseInt(text.substr(0, comma));
    // The second number ends at the next comma or at the end of the text: "1000,800,5" and " 1000
    // , 800 " both give (1000, 800), while "1000" and "1000," give nullopt.
    const std::optional<int> h = ParseInt(rest.substr(0, rest.find(',')));
    if (!w || !h) return std::nullopt;
    return engine::Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

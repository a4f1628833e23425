/*
 * Prepares the hub each time it is shown and turns its clicks into popups or into a game. On
 * enable, all theme buttons are switched on first, then hidden by the remote lists and reordered,
 * so the lists always work from a full set. A theme click stores the mode and theme in
 * GeneralVariables, loads the gameplay and only then despawns this screen. The footer has a
 * resting height chosen on enable; the per-frame update lifts it over an expanded banner and drops
 * it back, and the theme list's bottom edge follows each move.
 */
#include "game/screens/UIHome.h"

#include <algorithm>
#include <sstream>

#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Splits at commas without trimming spaces. An empty string gives no pieces; empty pieces between
// commas are kept.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(s);
    while (std::getline(in, piece, ',')) pieces.push_back(piece);
    // getline reports no piece after a final comma, so it is added here: "a,b," gives "a", "b" and
    // "".
    if (!s.empty() && s.back() == ',') pieces.emplace_back();
    return pieces;
}

// The themes named by a remote list, in the order written; pieces that name none are skipped
// with a log line.
std::vector<BeatMode> ParseModes(const std::string& list, const char* key) {
    std::vector<BeatMode> modes;
    for (const std::string& piece : Split(list)) {
        // Caught per piece, so one bad name does not cost the rest of the list.
        try {
            modes.push_back(UltilsFuntion::ParseEnum<BeatMode>(piece));
        } catch (const std::invalid_argument&) {
            engine::Log::Warning("remote {}: '{}' is not a theme; skipped", key, piece);
        }
    }
    return modes;
}

// Looks one level down only, by exact name, and takes the first match; a null parent gives null.
engine::Transform* DirectChild(engine::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* c : parent->children())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

}  // namespace

void UIHome::Awake() {
    BaseUI::Awake();
    if (Root() && Root()->uiMgr) Root()->uiMgr->uiHome = this;
}

void UIHome::GetAllComponents() {
    BaseUI::GetAllComponents();
    // Each field is assigned only when its part is found, so a failed lookup keeps the value it
    // had.
    if (engine::Transform* t =
            TransformExtension::FindTransformRecursive(transform(), "containMode"))
        trContentMode = t;
    if (engine::Transform* t = TransformExtension::FindTransformRecursive(transform(), "modeList"))
        rectModeList = t->gameObject()->rectTransform();
    if (engine::Transform* looper =
            TransformExtension::FindTransformRecursive(transform(), "bt_looper"))
        if (engine::Transform* tag = DirectChild(looper, "tagNew"))
            tagNewGameLooper = tag->gameObject();
}

void UIHome::SetUIEvents() {
    auto onClick = [this](const char* name, std::function<void()> fn) {
        OnClick(transform(), name, std::move(fn));
    };
    onClick("bt_setting",
            [] { Root()->popupMgr->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupHome); });
    onClick("bt_rate", [] {
        // Set before the call, so the cause is already in place when the app is left.
        GeneralVariables::causeLeaveGame = CauseLeaveGame::RateGame;
        GameConfig::OpenRateGame();
    });
    onClick("bt_audition", [] {
        Root()->popupMgr->ShowPopup(UIName::PopupChooseLevelAudition, CanvasType::CanvasPopupHome);
    });
    onClick("bt_snakegame", [] {
        Root()->popupMgr->ShowPopup(UIName::PopupChooseLevelSnake, CanvasType::CanvasPopupHome);
    });
    onClick("bt_gameclicker", [] {
        Root()->popupMgr->ShowPopup(UIName::PopupChooseBeats, CanvasType::CanvasPopupHome);
    });
    onClick("bt_looper", [this] {
        Root()->popupMgr->ShowPopup(UIName::PopupChooseLevelLoop, CanvasType::CanvasPopupHome);
        // The tag goes away at once, and the stored flag makes Start keep it hidden from then on.
        if (tagNewGameLooper) tagNewGameLooper->SetActive(false);
        PrefsMgr::SetIsClickMinigameLooper(true);
    });
    BindModeButtons();
}

void UIHome::BindModeButtons() {
    if (!trContentMode) return;
    for (int i = 0; i < trContentMode->childCount(); ++i) {
        auto* b = trContentMode->GetChild(i)->gameObject()->GetComponent<engine::Button>();
        if (!b) continue;
        // Binding runs from SetUIEvents and again after each sort. Without clearing first, one
        // click would start the theme several times.
        b->onClick.RemoveAllListeners();
        // Bound to the position, not the button: the click starts the theme of whichever
        // button stands at this index now.
        b->onClick.AddListener([this, i] {
            if (engine::Transform* t = trContentMode->GetChild(i))
                OnClickMode(t->gameObject()->name());
        });
    }
}

void UIHome::Start() {
    if (tagNewGameLooper) tagNewGameLooper->SetActive(!PrefsMgr::IsClickMinigameLooper());
}

void UIHome::OnEnable() {
    if (!trContentMode) return;
    // Undoes the hiding of the previous show, so a theme dropped from the remote lists comes back.
    trContentMode->ForEachChild([](engine::Transform* c) { c->gameObject()->SetActive(true); });
    std::string version =
        RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::VersionOffMode);
    std::string off =
        RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::OffMode);
    // This list counts only for the app version named with it. Its pieces are compared with the
    // button names as written, letter case included, whereas SortMode parses its names as themes.
    if (version == RemoteConfigMgr::AppVersionText() && !off.empty())
        for (const std::string& piece : Split(off))
            if (engine::Transform* t = DirectChild(trContentMode, piece))
                t->gameObject()->SetActive(false);
    SortMode();
    if (rectFooter) {
        AdsMgr* ads = AdsMgr::Current();
        if (ads &&
            ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General)) {
            float offset = RemoteConfigMgr::GetValueRemoteConfig<float>(
                FirebaseRemoteKey::OffsetFooterMinigame);
            // Measured from the default place, not the current one, so repeated shows do not add
            // up: a default of 100 and an offset of 40 give 140 each time.
            rectFooter->anchoredPosition = {0, def_AnchorPos_Footer.y + offset};
        } else {
            rectFooter->anchoredPosition = def_AnchorPos_Footer;
        }
        // Update returns to this height when the banner closes. It is called right away so that a
        // banner already expanded counts before the next frame.
        footerRuleY_ = rectFooter->anchoredPosition.y;
        FitModeListToFooter();
        Update();
    }
}

void UIHome::Update() {
    // Canvas units between the expanded banner's top edge and the footer.
    constexpr float kGapOverBanner = 16.f;
    AdsMgr* ads = AdsMgr::Current();
    engine::Canvas* canvas = rectFooter ? engine::Canvas::Of(rectFooter) : nullptr;
    if (!ads || !canvas || canvas->scaleFactor() <= 0.f) return;
    // Dividing by the scale factor turns the banner's height into canvas units: 300 at scale 2 is
    // 150, and with the gap 166. A resting height of 140 is lifted to 166; one of 200 stays.
    const float banner = ads->GetShownHeightCollapBanner() / canvas->scaleFactor();
    const float y = banner > 0.f ? std::max(footerRuleY_, banner + kGapOverBanner) : footerRuleY_;
    // The list is laid out again only when the height really changes, not every frame.
    if (y != rectFooter->anchoredPosition.y) PlaceFooter(y);
}

void UIHome::PlaceFooter(float y) {
    rectFooter->anchoredPosition = {rectFooter->anchoredPosition.x, y};
    FitModeListToFooter();
}

void UIHome::FitModeListToFooter() {
    // Both stand in the screen's own rectangle, the footer anchored to its bottom edge: the
    // footer's top offset is the list's bottom offset.
    if (!rectModeList || !rectFooter) return;
    rectModeList->SetOffsetMin({rectModeList->offsetMin().x, rectFooter->offsetMax().y});
}

void UIHome::SortMode() {
    if (!trContentMode) return;
    std::string order =
        RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::SortMode);
    if (!order.empty()) {
        std::vector<BeatMode> modes = ParseModes(order, "SortMode");
        // Walking backwards while moving each button to the front leaves them in the written
        // order: "C,A" over A B C gives A B C, then C A B. Unlisted themes keep their order
        // behind, and a theme listed twice stands at its first place.
        for (auto it = modes.rbegin(); it != modes.rend(); ++it)
            if (engine::Transform* t = DirectChild(trContentMode, EnumName(*it)))
                t->SetAsFirstSibling();
        // The click listeners hold positions, so they are bound anew once the buttons have moved.
        BindModeButtons();
    }
    // Applies to every app version. This method only hides; showing the buttons again is left to
    // OnEnable.
    std::string forever =
        RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::OffModeForever);
    if (!forever.empty())
        for (BeatMode m : ParseModes(forever, "OffModeForever"))
            if (engine::Transform* t = DirectChild(trContentMode, EnumName(m)))
                t->gameObject()->SetActive(false);
}

void UIHome::OnClickMode(const std::string& _mode) {
    BeatMode mode;
    try {
        mode = UltilsFuntion::ParseEnum<BeatMode>(_mode);
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning("theme button '{}': {}", _mode, e.what());
        return;
    }
    // Both values must be set before LoadGameplay, because the stage reads them to choose its
    // setup and beats.
    GeneralVariables::gameMode = GameMode::Basic;
    GeneralVariables::beatModeSelected = mode;
    Root()->sceneMgr->LoadGameplay();
    AnalyticsLogMgr::FireBaseLogEvent("PlayMode", {{"Type", _mode}});
    // Last, since it gives this very screen back to its pool.
    SimplePool::Despawn(gameObject(), false);
}

/*
 * Runs the settings, tutorial and background popups of the stage, along with the close, pause and
 * restart helpers that other popups share. Settings and tutorial stop game time while enabled and
 * restart it when disabled, so closing a popup is what lets play go on. The picker builds its
 * items once in Awake and afterwards only moves the "selected" mark between them. Switches are
 * kept in PrefsMgr and the chosen background goes to the stage, so the popups mostly reflect state
 * held elsewhere.
 */
#include "game/screens/StagePopups.h"

#include <cctype>
#include <string>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/stage/GameplayMgr.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// "NightCity" reads "Night City" under its picture.
std::string SpacedName(const std::string& name) {
    std::string out;
    for (char c : name) {
        // No space goes before the first letter, and each later capital gets its own: "NightCity"
        // gives "Night City", while "ABc" gives "A Bc". The cast is needed because isupper is
        // undefined for negative char values.
        if (!out.empty() && std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += c;
    }
    return out;
}

void ShowMedRectInClicker() {
    if (GeneralVariables::gameMode == GameMode::Clicker && Root()->adsMgr)
        Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::MRecBanner,
                                AdditionAdsType::General);
}

}  // namespace

void ClosePopup(BaseUI* popup) {
    SimplePool::Despawn(popup->gameObject(), false);
}

void PauseGameplay() {
    // The time scale does not silence sound that is already playing, so the listener is paused as
    // well; ResumeGameplay must undo both.
    engine::Time::SetTimeScale(0.f);
    engine::AudioListener::SetPause(true);
}

void ResumeGameplay() {
    engine::Time::SetTimeScale(1.f);
    engine::AudioListener::SetPause(false);
}

void RestartFromPopup(BaseUI* popup, Event<> GameEvents::*restart) {
    GameMgr* root = Root();
    // `restart` points to a member of GameEvents, so one function serves several restart events.
    // The listeners run while the popup is still open, and the ad is requested only after the
    // popup has been returned.
    if (root && root->gameEvents) ((*root->gameEvents).*restart).Invoke();
    ClosePopup(popup);
    if (root && root->adsMgr)
        root->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial,
                              AdditionAdsType::General);
}

// --- settings ---

void PopupSetting::GetAllComponents() {
    BaseUI::GetAllComponents();
    // Kept for the "off" marks that the UpdateStatus methods switch; the click listeners find
    // their buttons by name on their own.
    bt_sound = FindButton(transform(), "bt_sound");
    bt_music = FindButton(transform(), "bt_music");
}

void PopupSetting::SetUIEvents() {
    OnClick(transform(), "bt_music", [this] {
        // The preference is written first and then read back, so the mark shows what is stored.
        PrefsMgr::SetIsMusicOn(!PrefsMgr::IsMusicOn());
        UpdateStatusMusic(PrefsMgr::IsMusicOn());
    });
    OnClick(transform(), "bt_sound", [this] {
        PrefsMgr::SetIsSoundOn(!PrefsMgr::IsSoundOn());
        UpdateStatusSound(PrefsMgr::IsSoundOn());
    });
    OnClick(transform(), "bt_close", [this] { ClosePopup(this); });
    OnClick(transform(), "bt_home", [this] {
        // The switch home runs while the popup is still open, so the stage has been told to quit
        // before OnDisable asks it to resume its slots.
        Root()->sceneMgr->BackToHome();
        ClosePopup(this);
    });
}

void PopupSetting::OnEnable() {
    engine::Time::SetTimeScale(0.f);
    // The popup's object is reused, and the switches may have changed since it was last shown, so
    // both marks are set anew each time.
    UpdateStatusMusic(PrefsMgr::IsMusicOn());
    UpdateStatusSound(PrefsMgr::IsSoundOn());
    if (Root() && Root()->gameplayMgr) Root()->gameplayMgr->PauseAllSlot();
}

void PopupSetting::OnDisable() {
    // Sets the scale to 1 outright; the value from before the popup is not remembered.
    engine::Time::SetTimeScale(1.f);
    if (Root() && Root()->gameplayMgr) Root()->gameplayMgr->ResumeAllSlot();
}

void PopupSetting::UpdateStatusMusic(bool isTurnOn) {
    // The search starts at the button itself, because both buttons have a part named "off".
    if (engine::GameObject* off = bt_music ? FindPart(bt_music->transform(), "off") : nullptr)
        off->SetActive(!isTurnOn);
}

void PopupSetting::UpdateStatusSound(bool isTurnOn) {
    if (engine::GameObject* off = bt_sound ? FindPart(bt_sound->transform(), "off") : nullptr)
        off->SetActive(!isTurnOn);
}

// --- tutorial ---

void PopupTutorial::OnEnable() {
    engine::Time::SetTimeScale(0.f);
}
void PopupTutorial::OnDisable() {
    engine::Time::SetTimeScale(1.f);
}
void PopupTutorial::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { ClosePopup(this); });
}

// --- background picker ---

void PopupChooseBackground::Awake() {
    BaseUI::Awake();
    engine::GameObject* contain = FindPart(transform(), "containBgs");
    engine::GameObject* itemPrefab = engine::Resources::LoadPrefab("UI/itemBgPrefab");
    // Without the list, the template or the background data no items are made, and the map stays
    // empty.
    if (!contain || !itemPrefab || !Root() || !Root()->gameDataMgr) {
        engine::Log::Error("the background picker has no item list or no item template");
        return;
    }
    for (const auto& [type, data] : Root()->gameDataMgr->dictDataBgs) {
        engine::GameObject* item =
            engine::GameObject::Instantiate(itemPrefab, contain->transform());
        item->SetName(EnumName(type));  // found by its background's name
        if (engine::GameObject* icon = FindPart(item->transform(), "iconBg"))
            if (auto* img = icon->GetComponent<engine::Image>())
                img->sprite = UltilsFuntion::LoadSpriteFromPath(data.iconPath);
        dictTrItemBg[type] = item->transform();
        if (engine::GameObject* label = FindPart(item->transform(), "name"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = SpacedName(EnumName(type));
        // Every item starts unmarked, whatever the template shows; the one for the current
        // background is marked after the loop.
        if (engine::GameObject* mark = FindPart(item->transform(), "selected"))
            mark->SetActive(false);
        // Each listener holds its own copy of the key, so a click knows its background without
        // going back to the data.
        BackgroundType bg = type;
        if (auto* b = item->GetComponent<engine::Button>())
            b->onClick.AddListener([this, bg] { OnClickBg(bg); });
    }
    // When the current background has no item, nothing is marked and `lastBgSelected` stays empty,
    // which OnClickBg accepts.
    auto it = dictTrItemBg.find(GeneralVariables::backgroundSelected);
    if (it != dictTrItemBg.end() && it->second) {
        if (engine::GameObject* mark = FindPart(it->second.get(), "selected"))
            mark->SetActive(true);
        lastBgSelected = it->second;
    }
}

void PopupChooseBackground::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] {
        ClosePopup(this);
        ShowMedRectInClicker();
    });
}

void PopupChooseBackground::OnClickBg(BackgroundType bgType) {
    // The old mark is cleared before the new one is set. In the other order, a click on the
    // background already chosen would leave it without a mark.
    if (lastBgSelected)
        if (engine::GameObject* mark = FindPart(lastBgSelected.get(), "selected"))
            mark->SetActive(false);
    auto it = dictTrItemBg.find(bgType);
    if (it != dictTrItemBg.end() && it->second) {
        if (engine::GameObject* mark = FindPart(it->second.get(), "selected"))
            mark->SetActive(true);
        lastBgSelected = it->second;
    }
    if (Root()->gameplayMgr) Root()->gameplayMgr->SelectBackground(bgType);
    ShowMedRectInClicker();
    ClosePopup(this);
    AnalyticsLogMgr::FireBaseLogEvent("ClickChangeBackground", {{"Type", EnumName(bgType)}});
}

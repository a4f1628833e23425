/*
 * Builds one button per collection, turns clicks into visible marks, and turns the marks into the
 * list a game starts with. BuildButtons fills `dictButtonBeats` once, and the later steps look
 * buttons up there by id. OnClickBeat flips a mark and moves the count with it, which in turn
 * enables the confirm button. Confirm reads the marks, not the count, so the two must change
 * together.
 */
#include "minigames/clicker/PopupChooseBeats.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "minigames/clicker/ClickBeatMinigameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "services/ads/AdsMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

constexpr const char* kButtonTemplate = "UI/btChooseBeatPrefab";

// A null button gives null, so callers can pass a map entry without checking it first.
engine::GameObject* Mark(const engine::Ref<engine::Button>& button, const char* name) {
    return button ? FindPart(button->transform(), name) : nullptr;
}

}  // namespace

// `_cntBeat` is written only here, which keeps the confirm button in step with it.
void PopupChooseBeats::SetCntBeatSelected(int value) {
    _cntBeat = value;
    if (bt_confirm) bt_confirm->interactable = value > 0;
}

// --- building ---

void PopupChooseBeats::GetAllComponents() {
    BaseUI::GetAllComponents();
    bt_confirm = FindButton(transform(), "bt_confirm");
    engine::GameObject* contain = FindPart(transform(), "containBeats");
    if (!contain) {
        engine::Log::Error("the Clicker chooser has no \"containBeats\"; it lists no collection");
        return;
    }
    BuildButtons(contain->transform());
}

void PopupChooseBeats::BuildButtons(engine::Transform* containBeats) {
    engine::GameObject* tmpl = engine::Resources::LoadPrefab(kButtonTemplate);
    if (!tmpl || !Root() || !Root()->gameDataMgr) {
        engine::Log::Error("the Clicker chooser's button template '{}' is missing",
                           kButtonTemplate);
        return;
    }
    // The upper bound is exclusive: 5, 6 or 7 marks.
    const int marks = engine::Random::Range(5, 8);
    for (const auto& [id, collection] : Root()->gameDataMgr->dataMiniGameClick) {
        engine::GameObject* item = engine::GameObject::Instantiate(tmpl, containBeats);
        // Both marks start hidden whatever state the template was saved in; the video marks are
        // dealt out after the loop, when the number of buttons is known.
        SetShown(FindPart(item->transform(), "ads"), false);
        SetShown(FindPart(item->transform(), "selected"), false);
        engine::GameObject* icon = FindPart(item->transform(), "icon");
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (image) image->sprite = UltilsFuntion::LoadSpriteFromPath(collection.iconPath);
        if (!image || !image->sprite)
            engine::Log::Error("dataBeatEvoluate, collection {}: no icon '{}'", id,
                               collection.iconPath);
        auto* button = item->GetComponent<engine::Button>();
        if (!button) {
            engine::Log::Error("the Clicker chooser's button template has no button");
            continue;
        }
        // A copy for the listener, which runs long after this loop's variables are gone.
        const int collectionId = id;
        button->onClick.AddListener([this, collectionId] { OnClickBeat(collectionId); });
        dictButtonBeats.TryAdd(id, engine::Ref<engine::Button>(button));
    }
    // The marks go to `marks` buttons drawn without repetition: the first of a shuffled list of
    // the buttons' places in the table. Places, not ids, so that any ids work; at least one
    // collection stays free to play without a video.
    const int n = static_cast<int>(dictButtonBeats.size());
    std::vector<int> places(static_cast<size_t>(n));
    std::iota(places.begin(), places.end(), 0);
    UltilsFuntion::ShuffleList(places);
    // One less than the number of buttons at most: with 4 buttons and 6 marks drawn, 3 get a mark.
    // The inner max keeps an empty table at 0 instead of -1.
    const int count = std::min(marks, std::max(n - 1, 0));
    for (int i = 0; i < count; ++i) {
        auto it = dictButtonBeats.begin() + places[static_cast<size_t>(i)];
        SetShown(Mark(it->second, "ads"), true);
    }
}

void PopupChooseBeats::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject(), false); });
    OnClick(transform(), "bt_confirm", [this] { Confirm(); });
}

// Pooled popups come back with their old marks, so the count and the marks are reset together. A
// video mark already removed stays removed.
void PopupChooseBeats::OnEnable() {
    SetCntBeatSelected(0);
    for (const auto& [id, button] : dictButtonBeats) SetShown(Mark(button, "selected"), false);
}

// --- picking ---

void PopupChooseBeats::OnClickBeat(int _id) {
    const engine::Ref<engine::Button>* button = dictButtonBeats.Find(_id);
    if (!button || !*button) return;
    engine::GameObject* selected = Mark(*button, "selected");
    // The limit stops new picks only: with five picked, a click on a picked button still goes
    // through and frees a place. It is tested before the video, so nobody watches one for a pick
    // that would be refused.
    if (CntBeatSelected() >= GameConfig::MaxBeatMiniGameClick && !Shown(selected)) {
        Root()->popupMgr->ShowPopupText("You can only choose a maximum of 5 beats",
                                        CanvasType::CanvasPopupGeneral);
        return;
    }
    // Shared by the direct click and the video's callback. It captures the id and looks the button
    // up again, because the callback can run later. The count follows the mark's state after the
    // flip: a mark that has just become visible adds 1, one that has just been hidden takes 1
    // away.
    auto toggle = [this, id = _id] {
        const engine::Ref<engine::Button>* b = dictButtonBeats.Find(id);
        engine::GameObject* mark = b ? Mark(*b, "selected") : nullptr;
        if (!mark) return;
        mark->SetActive(!mark->activeSelf());
        SetCntBeatSelected(CntBeatSelected() + (mark->activeSelf() ? 1 : -1));
    };
    // Nothing is picked yet on this path: the mark is removed and the pick made only inside the
    // callback. Without an ads manager the click does nothing.
    if (Shown(Mark(*button, "ads"))) {
        if (!Root()->adsMgr) return;
        Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo,
                                AdditionAdsType::General, [this, id = _id, toggle] {
                                    const engine::Ref<engine::Button>* b = dictButtonBeats.Find(id);
                                    if (b) SetShown(Mark(*b, "ads"), false);
                                    toggle();
                                });
        return;
    }
    toggle();
}

void PopupChooseBeats::Confirm() {
    ClickBeatMinigameMgr* game = Root()->clickBeatGameMgr.get();
    if (!game) return;
    // The manager outlives a game, so the picks of the previous one are dropped first. The new
    // list follows the table's order, not the order of the clicks: picking the third collection
    // and then the first gives first, third.
    game->beatsSelected.clear();
    for (const auto& [id, button] : dictButtonBeats)
        if (Shown(Mark(button, "selected"))) game->beatsSelected.push_back(id);
    GeneralVariables::gameMode = GameMode::Clicker;
    Root()->sceneMgr->LoadGameplay();
    // EnterGame plays what is in `beatsSelected`, so the list has to be complete by now.
    game->EnterGame();
    SimplePool::Despawn(gameObject(), false);
}

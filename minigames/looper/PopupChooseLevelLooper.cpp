/*
 * Lists the levels, shows how far the player has come and stores the choice in
 * GeneralVariables::levelLooperSelected, which the gameplay and the result popups share. An item's
 * child position under trContainLevel is its level index, so the container must hold nothing but
 * the level items, in table order. BuildItems creates them once, OnEnable refreshes their status
 * and selection at each opening, and every selection goes through OnClickLevel, which enforces the
 * lock.
 */
#include "minigames/looper/PopupChooseLevelLooper.h"

#include <algorithm>
#include <string>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// A null item or a missing child gives null, so callers can treat a part of the template as
// optional.
engine::GameObject* ItemPart(engine::Transform* item, const char* name) {
    engine::Transform* t = item ? item->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

int PopupChooseLevelLooper::LevelCount() const {
    return Root() && Root()->gameDataMgr
               ? static_cast<int>(Root()->gameDataMgr->dataLevelsLooper.size())
               : 0;
}

void PopupChooseLevelLooper::Awake() {
    BaseUI::Awake();
}

void PopupChooseLevelLooper::GetAllComponents() {
    BaseUI::GetAllComponents();
    // The container has to be found before BuildItems runs, as the items are created under it.
    if (engine::GameObject* contain = FindPart(transform(), "containLevels"))
        trContainLevel = contain->transform();
    BuildItems();
}

void PopupChooseLevelLooper::BuildItems() {
    engine::GameObject* itemPrefab = engine::Resources::LoadPrefab("UI/levelLooperUIPrefab");
    if (!trContainLevel || !itemPrefab || !Root() || !Root()->gameDataMgr) {
        engine::Log::Error(
            "the Looper level chooser has no 'containLevels' or no item template "
            "'UI/levelLooperUIPrefab'");
        return;
    }
    const auto& levels = Root()->gameDataMgr->dataLevelsLooper;
    for (size_t j = 0; j < levels.size(); ++j) {
        engine::GameObject* item =
            engine::GameObject::Instantiate(itemPrefab, trContainLevel.get());
        // Indices start at 0 but players see numbers from 1, so index 0 is labelled "1".
        if (engine::GameObject* label = ItemPart(item->transform(), "txt_level"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = std::to_string(j + 1);
        if (engine::GameObject* icon = ItemPart(item->transform(), "icon"))
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = UltilsFuntion::LoadSpriteFromPath(levels[j].iconPath);
        // Captured by value, so each button keeps its own index after the loop has moved on.
        const int level = static_cast<int>(j);
        if (auto* button = item->GetComponent<engine::Button>())
            button->onClick.AddListener([this, level] { OnClickLevel(level); });
    }
    // Preselects the first level not yet completed. Once all 10 of 10 levels are done progress is
    // 10, which has no item, so the index is limited to 9. An empty table is left out because the
    // limit would be -1.
    if (!levels.empty()) OnClickLevel(std::min(PrefsMgr::CurrentLevelLooper(), LevelCount() - 1));
}

void PopupChooseLevelLooper::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject(), false); });
    OnClick(transform(), "bt_play", [this] {
        // Play closes the popup and sets the mode before the load, so that code run by the loading
        // finds Looper mode and the chosen index in place.
        SimplePool::Despawn(gameObject(), false);
        GeneralVariables::gameMode = GameMode::Looper;
        if (Root() && Root()->sceneMgr) Root()->sceneMgr->LoadGameplay();
    });
    OnClick(transform(), "bt_ball", [] {
        if (Root() && Root()->popupMgr)
            Root()->popupMgr->ShowPopup(UIName::PopupChooseBall, CanvasType::CanvasPopupHome);
    });
}

void PopupChooseLevelLooper::OnEnable() {
    ReloadStatusLevel();
    // The shared index may have moved on through the result popups since the last opening, so the
    // mark is set again from it. The limit keeps it on an existing item.
    if (LevelCount() > 0)
        OnClickLevel(std::min(GeneralVariables::levelLooperSelected, LevelCount() - 1));
}

void PopupChooseLevelLooper::ReloadStatusLevel() {
    if (!trContainLevel) return;
    const int frontier = PrefsMgr::CurrentLevelLooper();
    for (int j = 0; j < trContainLevel->childCount(); ++j) {
        // With progress 3, items 0 to 2 are complete, item 3 is open and items from 4 on are
        // locked. With progress equal to the level count, every item is complete.
        StatusLevel status = j == frontier
                                 ? StatusLevel::Open
                                 : (j < frontier ? StatusLevel::Complete : StatusLevel::Lock);
        SetStatusLevel(j, status);
    }
}

void PopupChooseLevelLooper::SetStatusLevel(int _level, StatusLevel _status) {
    engine::Transform* item = trContainLevel ? trContainLevel->GetChild(_level) : nullptr;
    // An index without an item is passed over silently here, whereas OnClickLevel logs it.
    if (!item) return;
    engine::GameObject* lock = ItemPart(item, "lock");
    engine::GameObject* complete = ItemPart(item, "complete");
    switch (_status) {
        case StatusLevel::Complete:
            // An open level is the one with neither mark; a completed level differs from it only
            // by its "complete" mark.
            SetShown(lock, false);
            SetShown(complete, true);
            break;
        case StatusLevel::Open:
            SetShown(lock, false);
            SetShown(complete, false);
            break;
        case StatusLevel::Lock:
            SetShown(lock, true);
            break;
    }
}

void PopupChooseLevelLooper::OnClickLevel(int _level) {
    // The first level not yet completed is itself allowed: with progress 2, index 2 passes and
    // index 3 is refused. A refusal leaves the earlier mark and the shared index as they were.
    if (PrefsMgr::CurrentLevelLooper() < _level) {
        if (Root() && Root()->popupMgr)
            Root()->popupMgr->ShowPopupText("Complete previous level to unlock.",
                                            CanvasType::CanvasPopupGeneral);
        return;
    }
    engine::Transform* item = trContainLevel ? trContainLevel->GetChild(_level) : nullptr;
    if (!item) {
        engine::Log::Error("the Looper level chooser has no item for level index {0}", _level);
        return;
    }
    // Hiding the old mark first lets the same level be chosen twice, as OnEnable may do, without
    // losing its mark.
    SetShown(lastSelected.get(), false);
    lastSelected = ItemPart(item, "selected");
    SetShown(lastSelected.get(), true);
    // Written last, so the shared index changes only for a level that is unlocked and has an item.
    GeneralVariables::levelLooperSelected = _level;
}

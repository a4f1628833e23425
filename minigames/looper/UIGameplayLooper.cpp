/*
 * Runs the Looper's play screen: it turns taps into launches on the controller and shows the
 * level's progress as a row of nodes. Set-up finds the parts and wires the buttons; enabling the
 * screen then shows the guide and resets the row. The screen keeps no launch count of its own: the
 * controller decides whether a tap launches a ball, and ActiveNode lights the node it is given.
 */
#include "minigames/looper/UIGameplayLooper.h"

#include <string>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "minigames/looper/LooperMinigameController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Looked up afresh at each use, and null while the root or its controller is missing, so callers
// test the result.
LooperMinigameController* Looper() {
    return Root() ? Root()->miniGameLooper.get() : nullptr;
}

}  // namespace

// The base set-up runs first, so the parts have been looked up before the screen is published in
// UIMgr.
void UIGameplayLooper::Awake() {
    BaseUI::Awake();
    if (Root() && Root()->uiMgr) Root()->uiMgr->uiGameplayLooper = this;
}

void UIGameplayLooper::LoadPrefab() {
    nodeStatusPrefab = engine::Resources::LoadPrefab("UI/nodeStatusLoopPrefab");
    if (!nodeStatusPrefab)
        engine::Log::Error("the node template 'UI/nodeStatusLoopPrefab' is missing");
}

void UIGameplayLooper::GetAllComponents() {
    BaseUI::GetAllComponents();
    bt_guide = FindPart(transform(), "bt_guide");
    if (engine::GameObject* row = FindPart(transform(), "panelNotesStatus"))
        trContainNodes = row->transform();
    if (engine::GameObject* text = FindPart(transform(), "txt_level"))
        txt_level = text->GetComponent<engine::Text>();
    if (!bt_guide || !trContainNodes || !txt_level)
        engine::Log::Error(
            "UIGameplayLooper lacks one of 'bt_guide', 'panelNotesStatus', 'txt_level'");
}

void UIGameplayLooper::SetUIEvents() {
    OnClick(transform(), "bt_setting", [] {
        if (Root() && Root()->popupMgr)
            Root()->popupMgr->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupGameplay);
    });
    OnClick(transform(), "bt_home", [] {
        if (Root() && Root()->sceneMgr) Root()->sceneMgr->BackToHome();
    });
    // The guide's own click also launches, so the tap that dismisses it already counts as the
    // first launch.
    OnClick(transform(), "bt_guide", [this] {
        SetShown(bt_guide.get(), false);
        if (LooperMinigameController* looper = Looper()) looper->ActiveCurrentOrbit();
    });
    OnClick(transform(), "rangeTap", [this] { Tap(); });
}

void UIGameplayLooper::Tap() {
    if (Shown(bt_guide.get())) SetShown(bt_guide.get(), false);
    if (LooperMinigameController* looper = Looper()) looper->ActiveCurrentOrbit();
}

// The listener captures this screen, so the token is kept for RemoveDelegateEvent to detach it.
void UIGameplayLooper::AddDelegateEvent() {
    if (Root() && Root()->gameEvents)
        restartToken_ =
            Root()->gameEvents->onRestartMinigameLooper.AddListener([this] { OnRestartHandle(); });
}

void UIGameplayLooper::RemoveDelegateEvent() {
    if (Root() && Root()->gameEvents)
        Root()->gameEvents->onRestartMinigameLooper.RemoveListener(restartToken_);
    restartToken_ = 0;
}

void UIGameplayLooper::OnEnable() {
    SetShown(bt_guide.get(), true);
    SetStatusLevel();
}

// Only the guide is handled here; the controller's restart handler refreshes the level row itself,
// before it enters the level.
void UIGameplayLooper::OnRestartHandle() {
    SetShown(bt_guide.get(), true);
}

// Also switches off every visible node's "active" mark, so it has to run before a level's
// launches; run afterwards, it would wipe the nodes already lit.
void UIGameplayLooper::SetStatusLevel() {
    // Must come before the label is built: SelectedLevel clamps levelLooperSelected into the table
    // and writes it back, and the label reads that value.
    const DataLevelLooper* row = LooperMinigameController::SelectedLevel();
    if (txt_level)
        txt_level->text = "Level " + std::to_string(GeneralVariables::levelLooperSelected + 1);
    if (!trContainNodes) return;
    const int n = row ? static_cast<int>(row->listBeats.size()) : 0;
    // Nodes are reused and only ever added. With 5 nodes present, a level of 7 beats creates 2
    // more, while a level of 3 shows nodes 0 to 2 and hides 3 and 4. Without the template the loop
    // ends at once.
    while (nodeStatusPrefab && trContainNodes->childCount() < n)
        engine::GameObject::Instantiate(nodeStatusPrefab, trContainNodes.get());
    trContainNodes->ForEachChild([&](engine::Transform* node, int k) {
        node->gameObject()->SetActive(k < n);
        if (k < n)
            if (engine::Transform* active = node->Find("active"))
                active->gameObject()->SetActive(false);
    });
}

void UIGameplayLooper::ActiveNode(int _index, engine::Color _color) {
    engine::Transform* node = trContainNodes ? trContainNodes->GetChild(_index) : nullptr;
    engine::Transform* active = node ? node->Find("active") : nullptr;
    if (!active) return;
    active->gameObject()->SetActive(true);
    if (auto* image = active->gameObject()->GetComponent<engine::Image>()) image->color = _color;
}

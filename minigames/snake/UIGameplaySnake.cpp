/*
 * Routes the player's input on the snake screen to the snake manager and the popup and scene
 * managers, and keeps no game state of its own. Pad presses and arrow keys meet in OnClickArrow,
 * which hands the direction on. The start button hides itself as it starts the game, and comes
 * back through OnEnable or the restart event.
 */
#include "minigames/snake/UIGameplaySnake.h"

#include <optional>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ArrowPad.h"
#include "game/screens/ScreenParts.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "platform/engine/core/GameObject.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Looked up at each use, not cached; null without a root or a snake manager, and callers then drop
// the input.
SnakeGameMgr* Snake() {
    return Root() ? Root()->snakeGameMgr.get() : nullptr;
}

}  // namespace

void UIGameplaySnake::GetAllComponents() {
    BaseUI::GetAllComponents();
    bt_TapStart = FindPart(transform(), "bt_TapToStart");
}

void UIGameplaySnake::SetUIEvents() {
    OnClick(transform(), "bt_setting", [] {
        Root()->popupMgr->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupGameplay);
    });
    OnClick(transform(), "bt_home", [] { Root()->sceneMgr->BackToHome(); });
    OnClick(transform(), "bt_TapToStart", [this] {
        SetShown(bt_TapStart.get(), false);
        if (SnakeGameMgr* snake = Snake()) snake->StartGame();
    });
    engine::GameObject* pad = FindPart(transform(), "pad");
    BindArrowPad(pad ? pad->transform() : nullptr, [this](DirectionType d) { OnClickArrow(d); });
}

void UIGameplaySnake::AddDelegateEvent() {
    // Without the root or its events nothing is subscribed, and subscribed_ stays false.
    if (!Root() || !Root()->gameEvents) return;
    restartToken_ = Root()->gameEvents->onRestart.AddListener([this] { OnRestartHandle(); });
    subscribed_ = true;
}

void UIGameplaySnake::RemoveDelegateEvent() {
    // The flag, not the token's value, tells whether there is a listener to remove, so a repeated
    // call does nothing.
    if (!subscribed_ || !Root() || !Root()->gameEvents) return;
    Root()->gameEvents->onRestart.RemoveListener(restartToken_);
    subscribed_ = false;
}

void UIGameplaySnake::OnEnable() {
    SetShown(bt_TapStart.get(), true);
}

void UIGameplaySnake::Update() {
    if (const std::optional<DirectionType> dir = ArrowKeyDown(
            {DirectionType::Down, DirectionType::Up, DirectionType::Left, DirectionType::Right}))
        OnClickArrow(*dir);
}

void UIGameplaySnake::OnClickArrow(DirectionType arrowType) {
    if (SnakeGameMgr* snake = Snake()) snake->SetNextDirMove(arrowType);
}

void UIGameplaySnake::OnRestartHandle() {
    SetShown(bt_TapStart.get(), true);
}

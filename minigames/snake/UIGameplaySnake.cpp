#include "minigames/snake/UIGameplaySnake.h"

#include <utility>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() { return GameMgr::instance; }

SnakeGameMgr* Snake() { return Root() ? Root()->snakeGameMgr.get() : nullptr; }

}  // namespace

void UIGameplaySnake::GetAllComponents() {
    BaseUI::GetAllComponents();
    bt_TapStart = FindPart(transform(), "bt_TapToStart");
}

void UIGameplaySnake::SetUIEvents() {
    OnClick(transform(), "bt_setting",
            [] { Root()->popupMgr->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupGameplay); });
    OnClick(transform(), "bt_home", [] { Root()->sceneMgr->BackToHome(); });
    OnClick(transform(), "bt_TapToStart", [this] {
        SetShown(bt_TapStart.get(), false);
        if (SnakeGameMgr* snake = Snake()) snake->StartGame();
    });
    engine::GameObject* pad = FindPart(transform(), "pad");
    engine::Transform* padT = pad ? pad->transform() : nullptr;
    const std::pair<const char*, DirectionType> arrows[] = {
        {"right", DirectionType::Right}, {"left", DirectionType::Left}, {"up", DirectionType::Up}, {"down", DirectionType::Down}};
    for (const auto& [name, dir] : arrows) {
        DirectionType d = dir;
        OnClick(padT, name, [this, d] { OnClickArrow(d); });
    }
}

void UIGameplaySnake::AddDelegateEvent() {
    if (!Root() || !Root()->gameEvents) return;
    restartToken_ = Root()->gameEvents->onRestart.AddListener([this] { OnRestartHandle(); });
    subscribed_ = true;
}

void UIGameplaySnake::RemoveDelegateEvent() {
    if (!subscribed_ || !Root() || !Root()->gameEvents) return;
    Root()->gameEvents->onRestart.RemoveListener(restartToken_);
    subscribed_ = false;
}

void UIGameplaySnake::OnEnable() { SetShown(bt_TapStart.get(), true); }

void UIGameplaySnake::Update() {
    using engine::Input;
    using engine::KeyCode;
    const std::pair<KeyCode, DirectionType> keys[] = {{KeyCode::DownArrow, DirectionType::Down},
                                                      {KeyCode::UpArrow, DirectionType::Up},
                                                      {KeyCode::LeftArrow, DirectionType::Left},
                                                      {KeyCode::RightArrow, DirectionType::Right}};
    for (const auto& [key, dir] : keys) {
        if (!Input::GetKeyDown(key)) continue;
        if (SnakeGameMgr* snake = Snake()) snake->SetNextDirMove(dir);
        return;
    }
}

void UIGameplaySnake::OnClickArrow(DirectionType arrowType) {
    if (SnakeGameMgr* snake = Snake()) snake->SetNextDirMove(arrowType);
}

void UIGameplaySnake::OnRestartHandle() { SetShown(bt_TapStart.get(), true); }

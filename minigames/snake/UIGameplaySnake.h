#pragma once
// UIGameplaySnake: the play screen of the Snake game: home and settings buttons, the start
// button that sets the snake moving, and the direction pad (also the keyboard's arrow keys).

#include "framework/core/DirectionType.h"
#include "framework/core/Event.h"
#include "framework/ui/BaseUI.h"

class UIGameplaySnake : public BeatFramework::BaseUI {
public:
    /// The start button "bt_TapToStart".
    engine::Ref<engine::GameObject> bt_TapStart;

    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;
    /// Every show: the start button is shown.
    void OnEnable() override;
    /// The arrow keys, tested Down, Up, Left, Right: the first pressed this frame steers.
    void Update() override;

    /// Steers the snake (a reversal of its last move is refused by the game).
    void OnClickArrow(DirectionType arrowType);
    /// A restart shows the start button again.
    void OnRestartHandle();

private:
    BeatFramework::EventToken restartToken_ = 0;
    bool subscribed_ = false;
};

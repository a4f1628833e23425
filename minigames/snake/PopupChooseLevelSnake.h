#pragma once
// PopupChooseLevelSnake: the level chooser of the Snake game, opened from the home screen. One
// card per level of "dataMapSnake" (its map icon, and a lock on locked levels); an open card
// starts its level at once, a locked one after a rewarded video.

#include <array>

#include "framework/data/DataEnums.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Transform;
}

class PopupChooseLevelSnake : public BeatFramework::BaseUI {
public:
    /// The part "containLevels": card i is child i and stands for level i.
    engine::Ref<engine::Transform> trContainLevel;

    /// The themes a Snake game draws from (never Brainrot).
    static const std::array<BeatMode, 13>& ThemesSnake();

    /// Finds "containLevels" and builds the cards.
    void GetAllComponents() override;
    /// "bt_close" returns the chooser to the pool.
    void SetUIEvents() override;
    /// Builds one card per level from the template "UI/btMapSnakePrefab" (once per chooser).
    void LoadUI();
    /// The click of card `index`: an open card enters the game; a locked one drops its lock
    /// and enters when a rewarded video is earned. An index without a card is ignored.
    void OnClickLevel(int index);
    /// Starts level `index` in a drawn theme (Children or Baby on the first Snake game).
    void EnterGame(int index);
};

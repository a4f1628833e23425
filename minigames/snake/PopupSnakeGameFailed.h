#pragma once
// PopupSnakeGameFailed: the end of a Snake run. While shown the whole game stands still (time
// scale 0, audio paused); it saves a new best score of the level and shows the best and the
// score; restart plays the same level and theme again, home leaves the game.

#include "framework/ui/BaseUI.h"

namespace engine {
class Text;
}

class PopupSnakeGameFailed : public BeatFramework::BaseUI {
public:
    /// The text part "txt_bestscore".
    engine::Ref<engine::Text> txt_bestScore;
    /// The text part "txt_score".
    engine::Ref<engine::Text> txt_score;

    void GetAllComponents() override;
    void SetUIEvents() override;
    /// Pauses the game, stores a new best score of the level, writes both texts.
    void OnEnable() override;
    /// Time scale 1 and the audio resumes.
    void OnDisable() override;
    /// Logs the restart, raises onRestart, closes, then asks for an interstitial.
    void OnClickRestart();
};

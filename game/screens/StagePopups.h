#pragma once
// The popups of the stage: settings (music, sound, home), the how-to-play picture and the
// background picker. Each closes by returning itself to the pool. The close, the pause of play
// and the restart button are shared with the minigames' popups.

#include <map>

#include "framework/core/Event.h"
#include "framework/data/DataEnums.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace BeatFramework {
class GameEvents;
}

class PopupSetting : public BeatFramework::BaseUI {
public:
    engine::Button* bt_sound = nullptr;
    engine::Button* bt_music = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    /// Shows the button's "off" mark exactly when the switch is off.
    void UpdateStatusMusic(bool isTurnOn);
    void UpdateStatusSound(bool isTurnOn);
};

class PopupTutorial : public BeatFramework::BaseUI {
public:
    void OnEnable() override;
    void OnDisable() override;
    void SetUIEvents() override;
};

class PopupChooseBackground : public BeatFramework::BaseUI {
public:
    std::map<BackgroundType, engine::Ref<engine::Transform>> dictTrItemBg;
    engine::Ref<engine::Transform> lastBgSelected;

    void Awake() override;
    void OnEnable() override {}
    void SetUIEvents() override;
    /// Makes `bgType` the stage's background, marks it, closes and logs the choice.
    void OnClickBg(BackgroundType bgType);
};

/// Returns a popup's own object to the pool.
void ClosePopup(BeatFramework::BaseUI* popup);
/// For a popup that ends play: time scale 0 and the audio listener paused.
void PauseGameplay();
/// Time scale 1 and the audio listener playing again.
void ResumeGameplay();
/// A popup's restart button: raises the game event `restart` (GameEvents::onRestart, or the
/// Looper's own), closes `popup`, then asks for an AppLovin interstitial.
void RestartFromPopup(BeatFramework::BaseUI* popup,
                      BeatFramework::Event<> BeatFramework::GameEvents::*restart);

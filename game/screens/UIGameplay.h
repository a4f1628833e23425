#pragma once
// UIGameplay: the play screen of the basic mode. A bar with one button per beat of the theme;
// a beat is dragged from the bar onto a stage slot. It also holds the slot menu (mute, solo,
// remove), the autoplay switch, the background button, restart and home.

#include <map>
#include <string>

#include "framework/core/Event.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

class SlotBeatController;

namespace BeatFramework {
struct DataBeat;
}

class UIGameplay : public BeatFramework::BaseUI {
public:
    engine::RectTransform* rectBeatDraging = nullptr;
    engine::Transform* trContentBeats = nullptr;
    engine::GameObject* btBeatPrefab = nullptr;
    std::map<std::string, engine::Ref<engine::Transform>> dictButtonBeats;
    engine::TweenHandle tweenDragging;
    engine::GameObject* goMenuOption = nullptr;
    engine::Button* bt_pauseCurrentSound = nullptr;
    engine::Button* bt_pauseOtherSound = nullptr;
    engine::GameObject* goActiveAutoPlay = nullptr;
    engine::Button* bt_autoplay = nullptr;
    engine::Button* bt_changeBg = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

    /// Builds the bar for the selected theme.
    void SetUiBeat();
    /// Shows `dataBeat`'s icon on the bar button `btBeat` (its part "icon"); a button without
    /// an icon image is left as it is.
    void SetInfoButtonBeat(engine::Transform* btBeat, const BeatFramework::DataBeat& dataBeat);
    /// Starts dragging the beat `id` from its button.
    void OnPointerDownBeat(const std::string& id);
    void ShowMenuOption();
    void HideMenuOption();
    void UpdateStatusAutoPlay();

private:
    void OnAddBeatHandle(SlotBeatController* slot);
    void OnRemoveBeatHandle(SlotBeatController* slot);
    void OnRestartHandle();
    void DragStep(const std::string& id);
    void EndDrag();
    void SwitchAutoPlay();
    void SetButtonOff(const std::string& id, bool off);
    /// Whether a filled slot of the stage holds the beat `id`.
    bool BeatOnStage(const std::string& id) const;
    void SetDragPictureAt(engine::Vec2 screenPoint);
    /// Puts the slot menu at a screen point (pixels), moved in where its panel would leave
    /// the screen.
    void PlaceMenuAt(engine::Vec2 screenPoint);
    engine::GameObject* Part(const char* name) const;
    engine::RectTransform* rectMenuPanel_ = nullptr;
    engine::Vec2 menuPanelPosition_{};  // the panel's place over the menu's origin, canvas units
    std::string draggingId_;
    bool menuButtonsShown_ = true;
    BeatFramework::EventToken addToken_ = 0, removeToken_ = 0, restartToken_ = 0;
};

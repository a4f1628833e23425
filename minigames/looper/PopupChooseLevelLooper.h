#pragma once
// PopupChooseLevelLooper: the Looper's level chooser, opened from the home screen. One item
// per level (number, icon, lock, complete and selected marks); only the levels up to the
// first one not yet completed can be chosen. Play starts the chosen level; the ball button
// opens the ball chooser.

#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PopupChooseLevelLooper : public BeatFramework::BaseUI {
public:
    enum class StatusLevel : int32_t { Lock = 0, Open = 1, Complete = 2 };

    engine::Ref<engine::Transform> trContainLevel;
    engine::Ref<engine::GameObject> lastSelected;

    void Awake() override;
    /// Refreshes every item's status and marks the chosen level.
    void OnEnable() override;
    /// Finds "containLevels" and builds one item per level.
    void GetAllComponents() override;
    void SetUIEvents() override;

    /// Chooses level `_level`, or shows "Complete previous level to unlock." when it lies
    /// beyond the first level not yet completed. An index without an item is ignored.
    void OnClickLevel(int _level);
    /// Every item's status from the saved progress.
    void ReloadStatusLevel();
    /// Shows the item's "lock" and "complete" marks for `_status`.
    void SetStatusLevel(int _level, StatusLevel _status);

private:
    void BuildItems();
    int LevelCount() const;
};

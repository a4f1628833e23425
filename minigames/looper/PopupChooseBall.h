#pragma once
// PopupChooseBall: the Looper's ball chooser, opened from the level chooser. One item per ball
// of the ball table; a ball locked by progress names the level that opens it, a ball locked
// by a video opens once a rewarded video has been watched for it. The choice is saved and
// used from the next level entry on.

#include <map>
#include <string>

#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PopupChooseBall : public BeatFramework::BaseUI {
public:
    std::map<std::string, engine::Ref<engine::Transform>> dictTrBalls;
    engine::Ref<engine::GameObject> lastSelected;

    /// Runs the set-up, registers the chooser in UIMgr and builds the items.
    void Awake() override;
    /// Marks the saved ball (once, after the first show).
    void Start() override;
    /// Refreshes the lock marks.
    void OnEnable() override;
    void GetAllComponents() override;
    void SetUIEvents() override;

    /// Acts on what the ball's item shows: a video lock asks for a rewarded video, a level
    /// lock shows "Complete level {0} to unlock this ball.", otherwise the ball is chosen and
    /// saved. An id without an item is ignored (logged).
    void OnClickBall(const std::string& idBall);
    /// Every item's lock marks from the saved progress and unlocks.
    void ReloadStatusBall();
    /// True while a ball of `lockType` Level with `para` stays locked: the level numbered
    /// `para` is not yet completed.
    static bool IsLockedByLevel(int para);

private:
    void SelectBall(const std::string& idBall);
    void BuildItems();
};

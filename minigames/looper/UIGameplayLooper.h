#pragma once
// UIGameplayLooper: the Looper's play screen. A tap anywhere on the tap area launches the next
// ball; a guide overlay invites the first tap. A row of nodes, one per beat of the level,
// lights each node in its ball's colour at the launch. Settings and home buttons on top.

#include "framework/core/Event.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UIGameplayLooper : public BeatFramework::BaseUI {
public:
    engine::Ref<engine::GameObject> bt_guide;
    engine::Ref<engine::Transform> trContainNodes;
    engine::GameObject* nodeStatusPrefab = nullptr;
    engine::Ref<engine::Text> txt_level;

    /// Runs the set-up and registers the screen in UIMgr.
    void Awake() override;
    /// Shows the guide and refreshes the level row.
    void OnEnable() override;
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

    /// A restart shows the guide again.
    void OnRestartHandle();
    /// "Level {0}" and one unlit node per beat of the selected level (spare nodes hidden).
    void SetStatusLevel();
    /// Lights node `_index` in `_color`; an index without a node is ignored.
    void ActiveNode(int _index, engine::Color _color);

private:
    void Tap();
    BeatFramework::EventToken restartToken_ = 0;
};

#pragma once
// BaseUI: the base of every screen and popup. It fixes the order of set-up when the screen
// object is created (LoadPrefab, GetAllComponents, SetUIEvents, AddDelegateEvent) and finds
// the standard parts "content", "header", "footer", "roof" and "floor".
// Screens are pooled and never destroyed, so the set-up runs once per instance.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace BeatFramework {

class BaseUI : public engine::Component {
public:
    engine::RectTransform* rectContent = nullptr;
    float heightPopup = 0.f;
    float roofAnchorPosY = 0.f;
    float canvasHeight = 2500.f;
    engine::RectTransform* rectHeader = nullptr;
    engine::RectTransform* rectFooter = nullptr;
    engine::Vec2 def_AnchorPos_Footer{};

    /// Marks the screen to survive scene loads and runs the set-up steps in order. Overrides
    /// call this first.
    void Awake() override;
    void OnDestroy() override;

    virtual void LoadPrefab() {}
    /// Finds the standard parts; overrides call this first.
    virtual void GetAllComponents();
    virtual void SetUIEvents() {}
    virtual void ButtonOnclickDefaultEvent() {}
    virtual void AddDelegateEvent() {}
    virtual void RemoveDelegateEvent() {}
    virtual void MoveUpContent() {}
    virtual void AlignFooterWithBanner() {}
};

}  // namespace BeatFramework

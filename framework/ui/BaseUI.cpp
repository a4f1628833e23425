/*
 * Runs a fixed chain of overridable set-up steps when a screen is created and looks up its
 * standard parts by name, leaving the members of absent parts unchanged or null.
 */
#include "framework/ui/BaseUI.h"

#include "framework/util/TransformExtension.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"

namespace BeatFramework {

void BaseUI::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    LoadPrefab();
    // This follows LoadPrefab so that parts added there can be found, and precedes the event
    // hooks, which may use them.
    GetAllComponents();
    SetUIEvents();
    AddDelegateEvent();
}

void BaseUI::OnDestroy() {
    RemoveDelegateEvent();
}

void BaseUI::GetAllComponents() {
    auto asRect = [](engine::Transform* t) {
        return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
    };
    rectContent = asRect(TransformExtension::FindTransformRecursive(transform(), "content"));
    if (auto* floor = asRect(transform()->Find("floor"))) {
        auto* roof = asRect(transform()->Find("roof"));
        ENGINE_ASSERT(roof, "a screen with a \"floor\" needs a \"roof\"");
        // With the roof at y 800 and the floor at -700, the height is 1500.
        heightPopup = roof->anchoredPosition.y - floor->anchoredPosition.y;
        roofAnchorPosY = roof->anchoredPosition.y;
    }
    rectHeader = asRect(TransformExtension::FindTransformRecursive(transform(), "header"));
    rectFooter = asRect(TransformExtension::FindTransformRecursive(transform(), "footer"));
    if (rectFooter) def_AnchorPos_Footer = rectFooter->anchoredPosition;
}

}  // namespace BeatFramework

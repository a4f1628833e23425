#pragma once
// CanvasGroup: settings for a whole UI subtree. Its alpha multiplies the alpha of every
// graphic below it (groups nest by multiplying); `interactable` false makes every button and
// toggle below it non-interactable; `blocksRaycasts` false makes the subtree invisible to the
// event system's raycast. With `ignoreParentGroups` the groups above it are not applied.

#include "platform/engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine

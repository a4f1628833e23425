/*
 * Looks up the toast's text object by name, fills it through SetUIText and returns the whole popup
 * to SimplePool. GetAllComponents has to find the object before SetContent has anything to write
 * to.
 */
#include "framework/ui/PopupText.h"

#include "framework/ui/SimplePool.h"
#include "framework/ui/UIText.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/core/GameObject.h"

namespace BeatFramework {

void PopupText::GetAllComponents() {
    BaseUI::GetAllComponents();
    if (engine::Transform* t =
            TransformExtension::FindTransformRecursive(transform(), "txt_content"))
        txt_content = t->gameObject();
}

void PopupText::SetContent(const std::string& content) {
    SetUIText(txt_content, content);
}

void PopupText::Despawn() {
    SimplePool::Despawn(gameObject(), false);
}

}  // namespace BeatFramework

#include "framework/core/LoadingError.h"

#include "framework/ui/UIText.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"

namespace BeatFramework {

void ShowLoadingError(const std::string& message) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasLoading");
    engine::Transform* t = canvas ? TransformExtension::FindTransformRecursive(canvas->transform(), "txt_error") : nullptr;
    if (!t) {
        engine::Log::Warning("the loading screen has no place for the error message");
        return;
    }
    // The message takes the place of the "Loading..." line: loading has stopped, and the two
    // texts share the lower part of the screen.
    if (engine::Transform* loading = TransformExtension::FindTransformRecursive(canvas->transform(), "loadingText"))
        loading->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    SetUIText(t->gameObject(), message);
}

}  // namespace BeatFramework

#include "framework/core/LoadingError.h"

#include "framework/ui/UIText.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"

namespace BeatFramework {

void ShowLoadingError(const std::string& message) {
    // The root scene's loading canvas, else the loading scene's own (a scene that failed to
    // load sends the game back to it).
    for (const char* name : {"CanvasLoading", "CanvasLoadingScene"}) {
        engine::GameObject* canvas = engine::GameObject::Find(name);
        engine::Transform* t =
            canvas ? TransformExtension::FindTransformRecursive(canvas->transform(), "txt_error")
                   : nullptr;
        if (!t) continue;
        t->gameObject()->SetActive(true);
        SetUIText(t->gameObject(), message);
        // The message takes the place of the band, clear of the ads at the foot, and of the
        // "Loading...": loading has stopped, and the texts would share the screen's lower part.
        for (const char* part : {"band", "loadingText"})
            if (engine::Transform* p =
                    TransformExtension::FindTransformRecursive(canvas->transform(), part))
                p->gameObject()->SetActive(false);
        return;
    }
    engine::Log::Warning("the loading screen has no place for the error message");
}

void ReportStartupFailure(const std::string& message) {
    engine::Log::Error("{}", message);
    ShowLoadingError(message);
    // Headless runs end with a failure code; the window keeps the message on screen.
    if (engine::Engine::config().headless) engine::Application::Quit(1);
}

}  // namespace BeatFramework

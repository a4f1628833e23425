#include "platform/engine/EngineModules.h"

#include "platform/engine/app/Engine.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIModule.h"

namespace engine {

void RegisterEngineModules() {
    RegisterRenderTypes();
    TypeRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    RegisterUITypes();
}

void StartEngineModules(const EngineConfig&) {
    StartUIModule();
}

}  // namespace engine

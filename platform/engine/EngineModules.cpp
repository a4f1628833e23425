#include "platform/engine/EngineModules.h"

#include "platform/engine/animation/AnimationModule.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/input/WorldPointer.h"
#include "platform/engine/particles/ParticlesModule.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/spline/SplineModule.h"
#include "platform/engine/tilemap/TilemapModule.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

void RegisterEngineModules() {
    RegisterRenderTypes();
    TypeRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterSplineTypes();
    RegisterTilemapTypes();
    RegisterParticleTypes();
}

void StartEngineModules(const EngineConfig&) {
    StartPhysics();
    // Last: world pointer events follow the UI's dispatch at step 6, so a touch the UI took
    // does not reach the world.
    StartWorldPointer();
}

}  // namespace engine

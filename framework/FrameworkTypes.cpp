/*
 * Ties component names to C++ classes in the engine's type registry, and field names to the
 * members that hold them. Each name is a string of its own beside the class or member pointer, so
 * renaming a C++ member leaves the registered name as it was. The function touches no component
 * instance; it only fills the registry.
 */
#include "framework/FrameworkTypes.h"

#include "framework/core/GameMgr.h"
#include "framework/core/LoadingMgr.h"
#include "framework/ui/PopupText.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/Effects.h"
#include "framework/util/RenderModelTo2D.h"
#include "framework/util/TestScript.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/ui/Image.h"

namespace BeatFramework {

void RegisterFrameworkTypes() {
    engine::TypeRegistry::Register<GameMgr>("GameMgr").Field("mainCamera", &GameMgr::mainCamera);
    engine::TypeRegistry::Register<LoadingMgr>("LoadingMgr")
        .Field("timeFakeLoading", &LoadingMgr::timeFakeLoading);
    // Registered by name alone: no field of these two is bound.
    engine::TypeRegistry::Register<PoolMember>("PoolMember");
    engine::TypeRegistry::Register<PopupText>("PopupText");
    // The effect components are registered by their own module, so a new one is added there.
    RegisterEffectTypes();
    // The developer's tools, for scenes a developer sets up.
    engine::TypeRegistry::Register<RenderModelTo2D>("RenderModelTo2D")
        .Field("filename", &RenderModelTo2D::filename)
        .Field("trContainLevel", &RenderModelTo2D::trContainLevel)
        .Field("captureCamera", &RenderModelTo2D::captureCamera)
        .Field("textureWidth", &RenderModelTo2D::textureWidth)
        .Field("textureHeight", &RenderModelTo2D::textureHeight);
    engine::TypeRegistry::Register<TestScript>("TestScript").Field("imgTest", &TestScript::imgTest);
}

}  // namespace BeatFramework

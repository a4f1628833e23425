#include "framework/FrameworkTypes.h"

#include "framework/core/GameMgr.h"
#include "framework/core/LoadingMgr.h"
#include "framework/ui/PopupText.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/Effects.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace BeatFramework {

void RegisterFrameworkTypes() {
    engine::TypeRegistry::Register<GameMgr>("GameMgr").Field("mainCamera", &GameMgr::mainCamera);
    engine::TypeRegistry::Register<LoadingMgr>("LoadingMgr").Field("timeFakeLoading", &LoadingMgr::timeFakeLoading);
    engine::TypeRegistry::Register<PoolMember>("PoolMember");
    engine::TypeRegistry::Register<PopupText>("PopupText");
    RegisterEffectTypes();
}

}  // namespace BeatFramework

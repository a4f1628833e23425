#include "platform/engine/EngineModules.h"

#include "platform/engine/animation/AnimationModule.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/WorldPointer.h"
#include "platform/engine/net/Reachability.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/particles/ParticlesModule.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/spline/SplineModule.h"
#include "platform/engine/tilemap/TilemapModule.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIModule.h"

namespace engine {

void RegisterEngineModules() {
    RegisterRenderTypes();
    RegisterAudioTypes();
    TypeRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    RegisterUITypes();
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterSplineTypes();
    RegisterTilemapTypes();
    RegisterParticleTypes();
}

void StartEngineModules(const EngineConfig& config) {
    // Saved data: the data folder (a temporary one under the harness), or memory only.
    if (config.dataFolder.empty())
        PreferenceStore::OpenInMemory();
    else
        PreferenceStore::Open(config.dataFolder);

    // Audio: offline headless (exactly the samples of each step), the device in the window.
    AudioEngine::Init();
    bool device = !config.headless && AudioDevice::Open({.bufferFrames = 1024});
    if (!config.headless && !device) Log::Warning("no audio device: the game runs silent");
    Engine::AddHook(FrameStage::EndOfFrame, [device] {
        if (device)
            AudioEngine::Update();
        else
            AudioEngine::RenderOfflineTo(AudioEngine::FrameAtUnscaled(Time::unscaledTime()));
    });

    // Network: the window asks the platform whether it is online; headless runs stay a pure
    // function of their inputs (online unless --offline or the harness says otherwise).
    if (!config.headless) Reachability::InstallProbe();

    StartPhysics();
    // UI events run first at the pointer stage; world collider events come after them, so a
    // touch the UI took does not reach the world.
    StartUIModule();
    StartWorldPointer();
}

}  // namespace engine

#include "platform/engine/app/EngineState.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/app/StopSignals.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/WorldPointer.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/UIModule.h"

namespace engine {
namespace {

// The run state of every module, in the order it is forgotten. The layers above the engine
// (the service stand-ins of platform/sdk) cannot be named here: each registers its reset with
// Engine::AddShutdownHook when it is first used in a run, and the first entry runs those.
// Each entry names its module and what forgets it.
struct EngineStateEntry {
    const char* name;
    void (*reset)();
};

constexpr EngineStateEntry kEngineState[] = {
    // The stand-ins' own state (ads and their views, the system dialog, consent, review,
    // notifications): newest first, while the pipeline, input and queue they unhook from are
    // still there.
    {"service stand-ins", &Engine::RunShutdownHooks},
    // The event system's pointers, its pointer hook and the canvas pass.
    {"ui", &StopUIModule},
    {"physics", &PhysicsScene::Shutdown},
    // Requests in flight are dropped; their callbacks never run.
    {"web requests", &WebRequest::ShutdownAll},
    // Voices, mixers, the device and a recording in progress (its file is finished).
    {"audio", &AudioEngine::Shutdown},
    {"preferences", &PreferenceStore::Close},
    // Every object, with the routines and tweens they ran; canvases and renderers leave their
    // registries as their components go.
    {"world", [] { World::Get().Clear(); }},
    // Renderers and cameras. Each leaves as its component is freed, so after the world this
    // finds them empty; it stays so that no registry outlives a run. (The overlay passes were
    // removed by their owners above.)
    {"graphics", &Graphics::Reset},
    // After the world: loaded templates were objects of it. Roots, index, caches, prefabs.
    {"resources", &Resources::Reset},
    // Calls posted to the main thread, timed ones too.
    {"main-thread queue", &MainThreadQueue::Clear},
    {"render device", &RenderDevice::Shutdown},
    // The window, the frame hooks and the started flag.
    {"engine", &Engine::ReleaseRun},
    {"stop signals", &StopSignals::Release},
    // Scene loads queued, the load-failed handler and the last failure.
    {"scenes", &SceneManager::Reset},
    // Game, real and frame clocks and the time scale.
    {"time", &Time::Reset},
    // Touches, keys, scripted input and the system's regions.
    {"input", &Input::Reset},
    // The world's pressed and hovered colliders, handles that read as null once the world is
    // gone (the game's over-UI query is kept).
    {"world pointer", &WorldPointer::Reset},
    // Quit request, exit code, focus, data folder, reachability override (the platform's
    // reachability probe is kept: the window installs it once).
    {"application", &Application::Reset},
};

// Not in the list, on purpose:
// - random (time/Random.cpp): seeded by Init from the config, so every run draws the same.
// - screen (render/Screen.cpp): the display's size (set by Init), dpi and safe area, and the
//   frame rate and full-screen flag the game sets at every boot.
// - log (core/Log.cpp): the process's log and its captured lines, which tests read after a
//   run and clear themselves.
// - date clock (time/DateTime.cpp): a stand-in wall clock given before start-up.
// - type registry and enum names (resources/TypeRegistry.cpp): every Init registers the same
//   types again, and a second registration replaces the first.
// - counters that never go back, so that nothing of an earlier run matches this one: object
//   ids (core/Object.cpp), the audio engine's epoch (audio/AudioEngine.cpp).
// - audio device (audio/AudioDevice.cpp): opened and closed by the audio entry; its clock
//   readings and the callback's counters start afresh when a device opens.
// - constants built once: the particles' default dot, the resampler's kernel table, the
//   sorting layers, the empty names and values handed out by reference; the fallback fonts
//   of Text and TextMesh (a cache of one content font).
// - warn-once sets: an unknown sorting layer, an sdk log file that cannot be written; each
//   warning is given once per process.
// - scratch buffers reused between calls: the canvas pass's item list, the prefab build
//   chain (empty between builds).
// - the sdk's process-wide records and settings: analytics and revenue events (tests read
//   them after a run), the ad creative and response counters, and remote config (its
//   settings and scripted fetches are given before start-up and may span two boots).

}  // namespace

void ResetEngineState() {
    for (const EngineStateEntry& entry : kEngineState) entry.reset();
}

}  // namespace engine

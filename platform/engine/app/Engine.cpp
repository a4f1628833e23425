#include "platform/engine/app/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>

#include "platform/engine/EngineModules.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/EngineState.h"
#include "platform/engine/app/StopSignals.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/resources/PrefabLoader.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/Tween.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {
namespace {

struct Hook {
    int id;
    FrameStage stage;
    std::function<void()> fn;
};

struct EngineState {
    bool initialized = false;
    EngineConfig config;
    SDL_Window* window = nullptr;
    std::vector<Hook> hooks;
    std::vector<std::function<void()>> shutdownHooks;
    // Shutdown clears the hooks but not this counter, so an id kept from an earlier run can't
    // remove a hook of a later one.
    int nextHookId = 1;
};

EngineState& S() {
    static EngineState s;
    return s;
}

void RunHooks(FrameStage stage) {
    // Copy: a hook may add or remove hooks.
    std::vector<Hook> hooks = S().hooks;
    // A hook removed during this round still runs in it, so what it captured must outlive the
    // round. One added for the same stage first runs the next time that stage comes.
    for (const Hook& h : hooks)
        if (h.stage == stage) h.fn();
}

// Headless, the device follows the screen size (a test may change it between frames).
void FitHeadlessDevice() {
    if (S().window) return;
    if (RenderDevice::width() != Screen::width() || RenderDevice::height() != Screen::height())
        RenderDevice::InitHeadless(Screen::width(), Screen::height());
}

void PollWindowEvents() {
    SDL_Event e;
    int ww = 1, wh = 1;
    if (S().window) SDL_GetWindowSize(S().window, &ww, &wh);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::SetFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::SetFocus(true);
                break;
            default:
                Input::HandleEvent(e, ww, wh);
                break;
        }
    }
}

}  // namespace

bool Engine::Init(const EngineConfig& config) {
    EngineState& s = S();
#if defined(__GLIBC__)
    // Pictures and clips come and go in blocks of megabytes: each is mapped on its own and
    // handed back to the system when freed. (The allocator would otherwise raise its mapping
    // threshold after the first such free and keep later blocks in its heap.)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // A run left started is shut down with it; whatever a test did without the engine is
    // forgotten too.
    ResetEngineState();
    s.config = config;
    Random::InitState(config.seed);
    Application::SetPersistentDataPath(config.dataFolder);

    if (config.headless) {
        // Headless runs poll no events, so SDL's own handlers would swallow SIGTERM and
        // SIGINT for good: the signals keep their default action, or end the run cleanly.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (config.stopOnSignals) StopSignals::Catch();
    }
    Uint32 flags = SDL_INIT_EVENTS;
    if (!config.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_AUDIO;
    if (SDL_Init(flags) != 0) {
        Log::Error("SDL could not start: {}", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        Log::Error("fonts cannot be drawn: {}", TTF_GetError());

    for (const auto& root : config.contentRoots) Resources::AddRoot(root);
    RegisterEngineModules();
    if (config.registerTypes) config.registerTypes();
    PrefabLoader::Install();

    if (config.headless) {
        Screen::SetSize(config.screenWidth, config.screenHeight);
        if (!RenderDevice::InitHeadless(Screen::width(), Screen::height())) return false;
    } else {
        s.window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, config.windowWidth, config.windowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!s.window) {
            Log::Error("the window could not open: {}", SDL_GetError());
            return false;
        }
        if (!RenderDevice::InitWindow(s.window)) return false;
        Screen::SetSize(RenderDevice::width(), RenderDevice::height());
    }
    StartEngineModules(config);
    s.initialized = true;
    if (!config.firstScene.empty()) {
        auto first = SceneManager::LoadSceneAsync(config.firstScene);
        SceneManager::ProcessPendingLoads();
        // Without its first scene the game has nothing to run or to show a message on.
        if (first->failed) {
            Log::Error("the first scene '{}' could not be loaded", config.firstScene);
            return false;
        }
    }
    return true;
}

void Engine::Frame(double unscaledDelta) {
    EngineState& s = S();
    FitHeadlessDevice();
    // 1. platform events
    if (s.window) {
        PollWindowEvents();
        Screen::SetSize(RenderDevice::width(), RenderDevice::height());
    } else {
        StopSignals::Poll();
    }
    Input::BeginFrame();
    Canvas::RefreshAll();
    RunHooks(FrameStage::AfterEvents);
    // 2. main-thread queue
    MainThreadQueue::Drain();
    // 3. clocks
    Time::AdvanceFrame(unscaledDelta >= 0 ? unscaledDelta : s.config.fixedStep);
    // 4. Start
    World::Get().RunStarts();
    // 5. physics
    RunHooks(FrameStage::Physics);
    // 6. pointer and UI events
    RunHooks(FrameStage::Pointer);
    // 7. Update
    World::Get().RunUpdates();
    // 8. routines
    Routines::Tick();
    // 9. tweens and timers
    Tweens::Tick();
    // 10. late update, render, end of frame
    World::Get().RunLateUpdates();
    if (s.window) {
        Graphics::RenderFrame();
        RenderDevice::Present();
    }
    Routines::TickEndOfFrame();
    World::Get().FlushDestroyed();
    SceneManager::ProcessPendingLoads();
    // After the frees: what the destroyed objects held is no longer in use.
    Resources::ProcessPendingRelease();
    RunHooks(FrameStage::EndOfFrame);
    Input::EndFrame();
}

int Engine::RunWindow() {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!Application::quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        if (AudioDevice::IsOpen()) {
            // The device is the clock: after a stall the game catches up with what it played.
            dt = AudioDevice::ClockDelta();
        } else {
            // A stall (a dragged window, a breakpoint) must not make the game jump far ahead.
            dt = std::min(dt, 0.1);
        }
        Frame(dt);
        int fps = Screen::targetFrameRate();
        if (fps > 0) {
            double frameTime =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            double wait = 1.0 / fps - frameTime;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return Application::exitCode();
}

// Draws the current state without advancing time or running hooks, so taking a picture doesn't
// change the course of a run. The size and canvas updates that Frame would do are repeated here,
// since both may have changed since the last frame.
bool Engine::Screenshot(const std::filesystem::path& file) {
    FitHeadlessDevice();
    Canvas::RefreshAll();
    Graphics::RenderFrame();
    bool ok = RenderDevice::SavePng(file);
    if (ok) Log::Info("screenshot saved to {}", file.string());
    return ok;
}

void Engine::Shutdown() {
    ResetEngineState();
}

void Engine::RunShutdownHooks() {
    EngineState& s = S();
    // Walk a copy: a hook's reset may use a stand-in again, which adds a hook for a run that
    // is ending; such late hooks are dropped.
    std::vector<std::function<void()>> hooks;
    hooks.swap(s.shutdownHooks);
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    s.shutdownHooks.clear();
}

void Engine::ReleaseRun() {
    EngineState& s = S();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.hooks.clear();
    s.initialized = false;
}

bool Engine::initialized() {
    return S().initialized;
}
const EngineConfig& Engine::config() {
    return S().config;
}

int Engine::AddHook(FrameStage stage, std::function<void()> fn) {
    // Ids start at 1, so a caller can keep 0 to mean no hook.
    int id = S().nextHookId++;
    S().hooks.push_back({id, stage, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    // An unknown or already removed id does nothing.
    std::erase_if(S().hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::AddShutdownHook(std::function<void()> fn) {
    S().shutdownHooks.push_back(std::move(fn));
}

}  // namespace engine

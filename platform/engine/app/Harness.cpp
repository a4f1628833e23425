/*
 * Drives the engine from a script: it starts a run, steps frames, injects input and finds objects
 * by path. Input calls only queue or set pointer and key state, so the compound gestures place a
 * Step after each change for a frame to react to it. Clicks and drags by path are turned into
 * screen points first and then follow the same route as raw ones. Durations are in game seconds
 * and become whole frames of the fixed step.
 */
#include "platform/engine/app/Harness.h"

#include <SDL.h>

#include <cmath>
#include <random>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

std::filesystem::path MakeTempFolder() {
    std::random_device rd;
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("beatmix-test-" + std::to_string(rd()));
        // create_directory returns false for a folder that already exists, so a name taken by
        // another run leads to a new draw.
        if (std::filesystem::create_directory(p, ec)) return p;
    }
    return base / "beatmix-test";
}

GameObject* FindIn(Scene* scene, std::string_view path) {
    if (!scene) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : scene->roots()) {
        // The text before the first slash must match a root exactly: "Menu/Panel/Play" takes the
        // root "Menu" and looks up "Panel/Play" below it. If that lookup fails, the search goes
        // on, as several roots may share a name.
        if (root->name() != head || root->isDestroying()) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

Harness::Harness(HarnessOptions o) : pace_(o.window && o.paceToWallClock), step_(o.step) {
    dataFolder_ = o.dataFolder;
    if (dataFolder_.empty()) {
        dataFolder_ = MakeTempFolder();
        // Only a folder made here is deleted by the destructor; one given by the caller is left in
        // place.
        ownsDataFolder_ = true;
    }
    EngineConfig c;
    c.headless = !o.window;
    c.windowWidth = o.windowWidth;
    c.windowHeight = o.windowHeight;
    c.fixedStep = o.step;
    c.seed = o.seed;
    c.screenWidth = o.screenWidth;
    c.screenHeight = o.screenHeight;
    c.contentRoots = o.contentRoots;
    c.registerTypes = o.registerTypes;
    c.firstScene = o.firstScene;
    c.dataFolder = dataFolder_;
    ok_ = Engine::Init(c);
    if (ok_ && o.beforeFirstFrame) o.beforeFirstFrame();
}

Harness::~Harness() {
    // The run ends before its folder is removed, because shutting down still closes the
    // preferences and finishes a recording.
    Engine::Shutdown();
    if (ownsDataFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (pace_) {
            // A frame never runs ahead of the wall clock: the device consumes audio at its own
            // pace, and commands stamped far ahead of it would pile up.
            const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
            // The first paced frame sets the origin, so time spent loading beforehand is not
            // counted.
            if (paceStart_ < 0) paceStart_ = now;
            // Game time already stepped minus wall time passed. After 12 frames of 1/120 s, 0.1 s
            // has been stepped; if only 0.04 s has really gone by, the wait is about 60 ms. When
            // behind, there is no wait.
            const double ahead = pacedTime_ - (now - paceStart_);
            if (ahead > 0.001) SDL_Delay(static_cast<Uint32>(ahead * 1000.0));
            pacedTime_ += step_;
        }
        Engine::Frame(step_);
    }
}

void Harness::Advance(double seconds) {
    // Rounds up to whole frames: 0.51 s at 1/120 s is 61.2, so 62 frames. The small subtraction
    // stops a floating-point excess on an exact multiple from adding a frame.
    int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-9));
    Step(frames);
}

bool Harness::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    int frames = static_cast<int>(std::ceil(maxSeconds / step_));
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame.
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

GameObject* Harness::Find(std::string_view path) {
    // The active scene has priority; a persistent object of the same path is found only when the
    // active scene has none.
    if (GameObject* go = FindIn(SceneManager::GetActiveScene(), path)) return go;
    return FindIn(SceneManager::PersistentScene(), path);
}

Vec2 Harness::ScreenPoint(const GameObject* go) {
    if (!go) return {};
    // Objects under a canvas are measured after a layout rebuild, so changes made since the last
    // frame count. Others are projected through the main camera; a null object or a missing camera
    // gives the zero point.
    if (auto* rt = go->rectTransform(); rt && Canvas::Of(rt)) {
        LayoutRebuilder::RebuildAll();
        return Canvas::ScreenRectOf(rt).center();
    }
    if (Camera* cam = Camera::main())
        return cam->WorldToScreenPoint(go->transform()->position()).xy();
    return {};
}

bool Harness::Click(std::string_view path) {
    GameObject* go = Find(path);
    if (!go) {
        Log::Warning("harness: nothing at '{}' to click", path);
        return false;
    }
    if (!go->activeInHierarchy()) {
        Log::Warning("harness: '{}' is not shown", path);
        return false;
    }
    Vec2 at = ScreenPoint(go);
    if (auto* rt = go->rectTransform(); rt && Canvas::Of(rt)) {
        // The tap lands on whatever is on top: a covered button would not get it.
        GameObject* hit = EventSystem::Raycast(at);
        // A hit on a descendant counts as reaching the target, as when a button's label lies on
        // top of it.
        bool reaches = hit && hit->transform()->IsChildOf(go->transform());
        if (!reaches) {
            Log::Warning("harness: '{}' is covered by '{}' at its centre", path,
                         hit ? hit->transform()->Path() : std::string("nothing that takes taps"));
            return false;
        }
    }
    if (Input::InSystemRegion(at)) {
        Log::Warning("harness: '{}' lies under a view of the system (an ad) at its centre", path);
        return false;
    }
    ClickAt(at);
    return true;
}

GameObject* Harness::Raycast(Vec2 screen) {
    LayoutRebuilder::RebuildAll();
    return EventSystem::Raycast(screen);
}

bool Harness::Scroll(std::string_view path, Vec2 deltaPixels, double seconds) {
    GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) {
        Log::Warning("harness: nothing shown at '{}' to scroll", path);
        return false;
    }
    // The drag begins at the object's centre and deltaPixels is the finger's travel. Unlike Click,
    // nothing checks whether something covers that point.
    Vec2 from = ScreenPoint(go);
    Drag(from, from + deltaPixels, seconds);
    return true;
}

void Harness::ClickAt(Vec2 screen) {
    // Press and release get a frame each, so the game sees the pointer down before it goes up.
    Press(screen);
    Step();
    Release(screen);
    Step();
}

void Harness::Press(Vec2 screen, int finger) {
    Input::InjectPointer(finger, screen, true);
}
void Harness::Move(Vec2 screen, int finger) {
    Input::InjectPointerMove(finger, screen);
}
void Harness::Release(Vec2 screen, int finger) {
    Input::InjectPointer(finger, screen, false);
}

void Harness::Drag(Vec2 from, Vec2 to, double seconds, int steps) {
    if (steps < 1) steps = 1;
    Press(from);
    Step();
    // Each move is held for a rounded number of frames, at least one, so the real length can
    // differ from the request: 0.3 s in 10 moves at 1/120 s is 3.6, rounded to 4, giving 40 frames
    // or about 0.33 s.
    int framesPerMove = std::max(1, static_cast<int>(std::round(seconds / step_ / steps)));
    for (int i = 1; i <= steps; ++i) {
        Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step(framesPerMove);
    }
    Release(to);
    Step();
}

bool Harness::Drag(std::string_view fromPath, std::string_view toPath, double seconds) {
    GameObject* a = Find(fromPath);
    GameObject* b = Find(toPath);
    if (!a || !b) {
        Log::Warning("harness: cannot drag '{}' to '{}'", fromPath, toPath);
        return false;
    }
    // Both ends are measured before the press, so the path does not follow a target that moves
    // during the drag.
    Drag(ScreenPoint(a), ScreenPoint(b), seconds);
    return true;
}

void Harness::PressKey(KeyCode key) {
    Input::InjectKey(key, true);
    Step();
    Input::InjectKey(key, false);
    Step();
}

void Harness::SetFocus(bool focused) {
    Application::SetFocus(focused);
}

void Harness::LeaveAndReturn(double awaySeconds) {
    SetFocus(false);
    // Frames keep running while unfocused, so game time passes during the absence; the focus hooks
    // themselves run inside SetFocus, and the last Step gives the game one frame after the return.
    Advance(awaySeconds);
    SetFocus(true);
    Step();
}

bool Harness::Screenshot(const std::filesystem::path& file) {
    return Engine::Screenshot(file);
}

}  // namespace engine

/*
 * Keeps the process-wide application values in one function-local static, made on first use, and
 * tells components about focus changes. Most calls only read or write that record; the frame loop
 * acts on the quit flag, and Reset replaces the record between runs.
 */
#include "platform/engine/app/Application.h"

#include <SDL.h>

#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/HookCall.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

namespace engine {
namespace {

struct AppState {
    std::filesystem::path dataPath;
    std::string version = "1.0.0";
    bool focused = true;
    std::vector<std::string> urls;
    bool quit = false;
    int exitCode = 0;
    std::optional<NetworkReachability> forced;
    std::function<NetworkReachability()> probe;
    bool window = false;
};

AppState& S() {
    static AppState s;
    return s;
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    return S().dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path p) {
    S().dataPath = std::move(p);
}
const std::string& Application::version() {
    return S().version;
}
void Application::SetVersion(std::string v) {
    S().version = std::move(v);
}
bool Application::isFocused() {
    return S().focused;
}

void Application::SetFocus(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    // Weak references are gathered before any hook runs, since a hook may destroy or disable
    // components further down the list. Each is checked again just before its turn.
    std::vector<Ref<Component>> targets;
    World::Get().ForEachActiveComponent([&](Component* c) { targets.emplace_back(c); });
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        detail::RunHook(c, "OnApplicationPause", [&] { c->OnApplicationPause(!focused); });
        detail::RunHook(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

void Application::OpenURL(const std::string& url) {
    S().urls.push_back(url);
    Log::Info("open link {}", url);
    // Without a started video system, or with SDL's dummy driver, the link is only recorded and
    // logged. The null test must come before the std::string is built from the driver name.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentVideoDriver() &&
        std::string(SDL_GetCurrentVideoDriver()) != "dummy")
        SDL_OpenURL(url.c_str());
}

const std::vector<std::string>& Application::openedUrls() {
    return S().urls;
}
// Only raises a flag: Engine::RunWindow tests it between frames, so the current frame still
// finishes.
void Application::Quit(int exitCode) {
    S().quit = true;
    S().exitCode = exitCode;
}
bool Application::quitRequested() {
    return S().quit;
}
int Application::exitCode() {
    return S().exitCode;
}

NetworkReachability Application::internetReachability() {
    // A forced answer wins over the probe; with neither set, the device counts as being on a local
    // network.
    if (S().forced) return *S().forced;
    if (S().probe) return S().probe();
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::OverrideReachability(NetworkReachability r) {
    S().forced = r;
}
void Application::ClearReachabilityOverride() {
    S().forced.reset();
}
void Application::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
    S().probe = std::move(probe);
}

void Application::Reset() {
    // The probe is carried across the wipe because it is installed once per process, while the
    // forced answer and the rest return to their defaults.
    auto probe = S().probe;
    S() = AppState{};
    S().probe = probe;
}

}  // namespace engine

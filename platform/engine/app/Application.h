#pragma once
// Application: the process around the game: focus and background changes, quitting, the
// data folder, the version text, opening links.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Application {
public:
    /// Folder for saved data (preferences, logs of the service stand-ins, captures).
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path p);
    /// The app's version text (a setting of the build).
    static const std::string& version();
    static void SetVersion(std::string v);
    static bool isFocused();
    /// Reports a focus change: every active component gets OnApplicationFocus, and (on a loss)
    /// OnApplicationPause(true), (on a gain) OnApplicationPause(false). Repeated values are
    /// ignored.
    static void SetFocus(bool focused);
    /// Opens a link (the window build hands it to the desktop); recorded for tests.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    /// Asks the frame loop to stop after this frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    /// Whether the device can reach a network; the platform answers unless overridden.
    static NetworkReachability internetReachability();
    /// Forces the answer (flag --offline, the harness); nullopt-like reset with `clear`.
    static void OverrideReachability(NetworkReachability r);
    static void ClearReachabilityOverride();
    /// Sets how the platform tests reachability (the net module installs it).
    static void SetReachabilityProbe(std::function<NetworkReachability()> probe);
    static void Reset();
};

}  // namespace engine

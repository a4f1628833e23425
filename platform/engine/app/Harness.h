#pragma once
// Harness: boots the real game headless with a seed, a fixed step and a temporary data
// folder, and drives it as a player would: advance time, tap or drag objects found by their
// path of names or screen points, press keys, leave and return to the app, read objects and
// the log, save screenshots. On request it opens a real window instead (a display is needed):
// every frame is then drawn and presented on the window's renderer, still on the fixed step,
// and paced to the wall clock so that the audio device plays what the frames schedule (a
// window run takes as long as the game time it covers).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/input/Input.h"

namespace engine {

class GameObject;

struct HarnessOptions {
    uint64_t seed = 1;
    double step = 1.0 / 120.0;
    int screenWidth = 1080;
    int screenHeight = 2520;
    /// A real window of windowWidth x windowHeight in place of the headless screen.
    bool window = false;
    /// In a window, frames wait for the wall clock (off where frames themselves are timed).
    bool paceToWallClock = true;
    int windowWidth = 450;
    int windowHeight = 1050;
    std::vector<std::filesystem::path> contentRoots;
    std::function<void()> registerTypes;
    std::string firstScene = "Loading";
    /// Saved-data folder; empty makes a fresh temporary one that is removed afterwards.
    std::filesystem::path dataFolder;
    /// Runs after the engine started and before the first frame (service stand-ins, flags).
    std::function<void()> beforeFirstFrame;
};

class Harness {
public:
    /// Boots the engine; its start forgets whatever an earlier harness of the process left
    /// (ResetEngineState), so each harness starts as the first did.
    explicit Harness(HarnessOptions options);
    /// Shuts the engine down (every module's state goes) and removes a temporary data folder.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// False when the engine could not start.
    bool ok() const { return ok_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // --- time ---
    void Step(int frames = 1);
    /// Advances by whole steps covering `seconds` of real time.
    void Advance(double seconds);
    /// Steps until `condition` holds or `maxSeconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    // --- objects ---
    /// Object at a path of names from a scene root ("CanvasHome/UIHome (1)/bt_play"), active or
    /// not, in the loaded scene and then the persistent one; nullptr if none.
    static GameObject* Find(std::string_view path);
    /// Screen point (pixels, lower-left origin) of an object: a UI element's rect centre (after
    /// laying the canvases out), or a world object's position through the main camera.
    static Vec2 ScreenPoint(const GameObject* go);
    /// The top-most UI object the event system hits at a screen point, or nullptr.
    static GameObject* Raycast(Vec2 screen);

    // --- input ---
    /// Taps the object at `path`; false (and a log line, no tap) when it is missing, not shown,
    /// a UI element covered by another one at its centre, or under a view of the system (an ad
    /// drawn over the app, Input::SetSystemRegion) there.
    bool Click(std::string_view path);
    void ClickAt(Vec2 screen);
    void Press(Vec2 screen, int finger = 0);
    void Move(Vec2 screen, int finger = 0);
    void Release(Vec2 screen, int finger = 0);
    /// Presses at `from`, moves to `to` in `steps` moves over `seconds`, releases.
    void Drag(Vec2 from, Vec2 to, double seconds = 0.3, int steps = 10);
    bool Drag(std::string_view fromPath, std::string_view toPath, double seconds = 0.3);
    /// Drags from the centre of the object at `path` by `deltaPixels` (a scroll-list swipe);
    /// false when the object is missing or not shown.
    bool Scroll(std::string_view path, Vec2 deltaPixels, double seconds = 0.3);
    void PressKey(KeyCode key);
    /// The app goes to the background and comes back after `awaySeconds` of real time.
    void LeaveAndReturn(double awaySeconds = 0.5);
    void SetFocus(bool focused);

    // --- output ---
    bool Screenshot(const std::filesystem::path& file);

private:
    bool ok_ = false;
    bool ownsDataFolder_ = false;
    bool pace_ = false;
    double paceStart_ = -1;  // wall clock (s) at the first windowed frame
    double pacedTime_ = 0;   // game time stepped since then
    std::filesystem::path dataFolder_;
    double step_;
};

}  // namespace engine

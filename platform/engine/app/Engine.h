#pragma once
// Engine: start-up, the frame loop and shut-down, the same in the window and headless.
//
// One frame, in order:
//   1. platform events become input state and focus changes
//   2. the main-thread queue runs
//   3. the clocks advance (the audio device's clock in the window, the fixed step headless)
//   4. Start hooks   5. physics step, then trigger callbacks   6. pointer and UI events
//   7. Update hooks  8. routines  9. tweens and timers
//   10. LateUpdate, render, end-of-frame routines, destroyed objects freed, scene loads,
//       an asked-for release of unused resources, then the frame's audio (headless: exactly
//       the samples of the step).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EngineConfig {
    bool headless = true;
    /// Fixed step of headless runs, seconds.
    double fixedStep = 1.0 / 120.0;
    uint64_t seed = 1;
    /// Screen size headless (the window's drawable size otherwise).
    int screenWidth = 1080;
    int screenHeight = 2520;
    int windowWidth = 450;
    int windowHeight = 1050;
    std::string windowTitle = "Beatmix";
    /// Content folders to index, in priority order.
    std::vector<std::filesystem::path> contentRoots;
    /// Folder for saved data; must exist or be creatable.
    std::filesystem::path dataFolder;
    std::string firstScene = "Loading";
    /// Registers the game's component types; runs after the engine's own.
    std::function<void()> registerTypes;
    /// Headless: SIGTERM and SIGINT end the run after the current frame, with shut-down and
    /// exit code 128 + the signal (StopSignals.h). For the program; tests leave it off.
    bool stopOnSignals = false;
};

enum class FrameStage {
    AfterEvents,  ///< step 1, after input was sampled
    Physics,      ///< step 5
    Pointer,      ///< step 6
    EndOfFrame,   ///< step 10, last
};

class Engine {
public:
    /// Starts the engine and loads the first scene; false (logged) on failure.
    static bool Init(const EngineConfig& config);
    /// Runs one frame of `unscaledDelta` seconds (the fixed step headless when negative).
    static void Frame(double unscaledDelta = -1.0);
    /// Runs the window until the app quits; returns the exit code.
    static int RunWindow();
    /// Renders the current state and saves it as a PNG.
    static bool Screenshot(const std::filesystem::path& file);
    /// Shuts the run down: every module lets go of its state (ResetEngineState). Safe to call
    /// when nothing was started.
    static void Shutdown();
    static bool initialized();
    static const EngineConfig& config();

    /// Adds a callback run at a stage of every frame (modules hook in here); returns its id.
    static int AddHook(FrameStage stage, std::function<void()> fn);
    static void RemoveHook(int id);
    /// Adds a callback run at shut-down, in reverse order of adding (how a layer above the
    /// engine puts its state in the reset).
    static void AddShutdownHook(std::function<void()> fn);

    /// Parts of ResetEngineState, in its list: the shut-down callbacks (run newest first, then
    /// forgotten), and the window, frame hooks and started flag.
    static void RunShutdownHooks();
    static void ReleaseRun();
};

}  // namespace engine

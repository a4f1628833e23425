#pragma once
// Stop signals of headless runs: SIGTERM (`timeout`, a service manager) and SIGINT (Ctrl-C)
// ask the frame loop to stop after the current frame instead of killing the process, so that
// shut-down still finishes the audio recording and closes the preference store. A second
// signal, while that shut-down runs, kills the process as usual.
//
// The window leaves them to SDL, which turns them into a quit event.

namespace engine {

class StopSignals {
public:
    /// Catches SIGTERM and SIGINT from now on. The handler only records the signal.
    static void Catch();
    /// Puts back the default handling (engine shut-down).
    static void Release();
    /// Frame step 1: a caught signal becomes Application::Quit(128 + signal), logged once.
    static void Poll();
};

}  // namespace engine

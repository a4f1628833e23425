#pragma once
// A script of inputs for automated runs of the executable, one step per line:
//
//   at 2.5 click CanvasHome/UIHome (1)/bt_play     tap an object by its path of names
//   at 3 tap 540 1200                               tap a screen point (pixels, lower-left origin)
//   at 4 drag CanvasGameplay/a -> CanvasGameplay/b  drag between two objects
//   at 5 key Escape                                 press a key (UpArrow, DownArrow, LeftArrow,
//   RightArrow, Escape, Space) at 6 focus off                                  the app goes to the
//   background (on: returns) at 7 screenshot shots/stage.png                 save a screenshot
//   at 7.5 stall 0.3                                hold the main thread for 0.3 s, as a loaded
//                                                   machine or a dragged window does (0 to 60 s)
//   at 7.8 await CanvasPopupGameplay/PopupTutorial (1)  hold the later steps until the object
//                                                   is shown (at most 60 s)
//   at 8 quit                                       end the run
//
// Blank lines and lines starting with # are skipped. Times are seconds of real time (finite,
// not negative); steps run in time order. A gesture is injected at once and plays out over the
// next frames. An await that waits moves every later step back by its wait, so the steps after
// it keep their spacing on a machine that draws slowly.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace beatmix {

struct ScriptStep {
    double time = 0;
    std::string action;
    std::string argument;
    int line = 0;
};

class InputScript {
public:
    /// Reads a script; nullopt with `error` naming the line when it is malformed or missing.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error);
    /// Runs every step due at `now` (real seconds).
    void RunDue(double now);
    bool finished() const { return next_ >= steps_.size(); }
    /// True when a screenshot step could not write its file (the run then fails).
    bool screenshotFailed() const { return screenshotFailed_; }

private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool screenshotFailed_ = false;
    double delay_ = 0;  // seconds the awaits so far have moved the steps back
};

}  // namespace beatmix

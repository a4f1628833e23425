/*
 * Reads a text script into time-ordered steps and plays them into the engine as the clock reaches
 * them. Load checks the form of each line and refuses the whole file at the first bad one, while a
 * wrong argument shows up only when its step runs. RunDue is called repeatedly with the current
 * time and works from the front of the list, so it depends on the sort done by Load. Pointer and
 * key steps go through the engine's injected input, and objects are looked up at the moment their
 * step runs.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"

namespace beatmix {
namespace {

std::string Trim(std::string s) {
    // Takes an unsigned char because isspace is undefined for negative values, which bytes above
    // 127 can be in a plain char.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// The whole text must be the number: "2.5s" is refused. "nan" and "inf" pass, so callers check for
// them.
bool ParseDouble(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

void Tap(engine::Vec2 p) {
    engine::Input::InjectPointer(0, p, true);
    engine::Input::InjectPointer(0, p, false);
}

void DragBetween(engine::Vec2 a, engine::Vec2 b) {
    engine::Input::InjectPointer(0, a, true);
    constexpr int kMoves = 12;
    // Runs from 1 to 12, so the last move lands exactly on b before the release: from x 0 to 120
    // the moves are at 10, 20 and so on to 120.
    for (int i = 1; i <= kMoves; ++i)
        engine::Input::InjectPointerMove(0,
                                         engine::Vec2::Lerp(a, b, static_cast<float>(i) / kMoves));
    engine::Input::InjectPointer(0, b, false);
}

// The match is exact, upper and lower case included; an unknown name gives nullopt.
std::optional<engine::KeyCode> KeyByName(const std::string& n) {
    using engine::KeyCode;
    static const std::pair<const char*, KeyCode> kKeys[] = {
        {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
        {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space}};
    for (auto& [name, key] : kKeys)
        if (n == name) return key;
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string* error) {
    // A folder opens as a stream that reads nothing: it would run as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        if (error) *error = "script '" + file.string() + "' is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "script '" + file.string() + "' cannot be read";
        return std::nullopt;
    }
    InputScript script;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so that messages give the line number an editor
        // shows.
        ++n;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        std::string at, time, action;
        ss >> at >> time >> action;
        std::string rest;
        // The argument is the rest of the line, not one word, because object paths contain spaces:
        // "at 2.5 click CanvasHome/UIHome (1)/bt_play" keeps "UIHome (1)" whole.
        std::getline(ss, rest);
        double t = 0;
        static const char* kActions[] = {"click",      "tap",   "drag",  "key", "focus",
                                         "screenshot", "stall", "await", "quit"};
        bool known = std::any_of(std::begin(kActions), std::end(kActions),
                                 [&](const char* a) { return action == a; });
        // "nan" and "inf" read as numbers; a step at either would never run, and a NaN would
        // also break the sort by time.
        if (at != "at" || !ParseDouble(time, t) || !std::isfinite(t) || t < 0 || !known) {
            if (error)
                *error = file.string() + " line " + std::to_string(n) +
                         ": expected 'at <seconds> <action> ...'";
            return std::nullopt;
        }
        script.steps_.push_back({t, action, Trim(rest), n});
    }
    // The loop above ends on a read error just as at the end of the file; without this test a
    // script cut short would run as if complete.
    if (in.bad()) {
        if (error) *error = "script '" + file.string() + "' could not be read to its end";
        return std::nullopt;
    }
    // Stable, so steps with the same time run in the order they were written.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return script;
}

void InputScript::RunDue(double now) {
    constexpr double kMaxAwaitSeconds = 60.0;
    // One call runs as many steps as are due, and next_ only moves forward, so a step is not run
    // twice.
    while (next_ < steps_.size() && steps_[next_].time + delay_ <= now + 1e-9) {
        const ScriptStep& s = steps_[next_];
        const std::string& arg = s.argument;
        if (s.action == "await") {
            engine::GameObject* go = engine::Harness::Find(arg);
            // Counted from the moment the step fell due, so it grows from call to call while next_
            // stays on this step.
            const double waited = now - (s.time + delay_);
            if (!(go && go->activeInHierarchy())) {
                if (waited < kMaxAwaitSeconds) return;  // the later steps wait with it
                engine::Log::Warning("script line {}: '{}' was not shown within {} s", s.line, arg,
                                     kMaxAwaitSeconds);
            }
            // An await at 7.8 whose object shows at 9.3 adds 1.5, so a step written at 8 runs at
            // 9.5. The wait can come out just below zero because of the tolerance in the loop
            // test, hence the max. A timed-out await adds its wait as well.
            delay_ += std::max(0.0, waited);
            ++next_;
            continue;
        }
        // Moved on before the action runs: a step that fails is logged or recorded, not tried
        // again.
        ++next_;
        if (s.action == "click") {
            engine::GameObject* go = engine::Harness::Find(arg);
            if (!go)
                engine::Log::Warning("script line {}: nothing at '{}'", s.line, arg);
            else
                Tap(engine::Harness::ScreenPoint(go));
        } else if (s.action == "tap") {
            std::istringstream ss(arg);
            float x = 0, y = 0;
            if (ss >> x >> y)
                Tap({x, y});
            else
                engine::Log::Warning("script line {}: tap needs x and y", s.line);
        } else if (s.action == "drag") {
            // Splits at the first arrow; without one both objects stay null and the warning below
            // covers that case too.
            size_t arrow = arg.find("->");
            engine::GameObject* a = arrow == std::string::npos
                                        ? nullptr
                                        : engine::Harness::Find(Trim(arg.substr(0, arrow)));
            engine::GameObject* b = arrow == std::string::npos
                                        ? nullptr
                                        : engine::Harness::Find(Trim(arg.substr(arrow + 2)));
            if (!a || !b)
                engine::Log::Warning("script line {}: drag needs two objects 'a -> b'", s.line);
            else
                DragBetween(engine::Harness::ScreenPoint(a), engine::Harness::ScreenPoint(b));
        } else if (s.action == "key") {
            if (auto k = KeyByName(arg)) {
                engine::Input::InjectKey(*k, true);
                engine::Input::InjectKey(*k, false);
            } else {
                engine::Log::Warning("script line {}: unknown key '{}'", s.line, arg);
            }
        } else if (s.action == "focus") {
            // Only the exact word "off" takes the focus away; other text, or none, gives it back.
            engine::Application::SetFocus(arg != "off");
        } else if (s.action == "screenshot") {
            // The flag stays set and the script goes on; RunBeatmix reads it after the run.
            if (!engine::Engine::Screenshot(arg)) screenshotFailed_ = true;
        } else if (s.action == "stall") {
            double seconds = 0;
            // A NaN parses but fails both comparisons, so it ends in the warning.
            if (ParseDouble(arg, seconds) && seconds >= 0 && seconds <= 60) {
                engine::Log::Info("script line {}: the main thread stalls for {} s", s.line,
                                  seconds);
                // Blocks this thread, so no frame runs meanwhile. now keeps its value, so steps
                // that fall due during the sleep wait for a later call.
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            } else {
                engine::Log::Warning("script line {}: stall needs seconds from 0 to 60", s.line);
            }
        } else if (s.action == "quit") {
            // Does not leave the loop: further steps due in this same call still run.
            engine::Application::Quit(0);
        }
    }
}

}  // namespace beatmix

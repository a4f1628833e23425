/*
 * Turns the command line into an engine configuration, runs the game and turns the outcome into an
 * exit code. Parse fills Options or leaves a message, and the input script is loaded before the
 * engine starts, so a bad option or script ends the program early with 2. After Init come the
 * version, the offline state, the recording and the hooks, all in place before the first frame.
 * Headless runs step their frames in a loop here; windowed runs hand control to RunWindow.
 * Screenshot and recording are finished while the engine is still up, then it is shut down.
 */
#include "app/BeatmixApp.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

namespace beatmix {
namespace {

// Goes to stdout for --help and to stderr after a refused command line. The defaults and limits
// are written out by hand, so a change in Options or kMinStepSeconds needs one here too.
constexpr const char* kUsage =
    "usage: beatmix [options]\n"
    "  --headless             run without a window on the fixed step (for tests and automation)\n"
    "  --seconds N            stop after N seconds of real time (headless: default 5)\n"
    "  --screenshot FILE      save a PNG of the last frame\n"
    "  --script FILE          play a script of inputs (see app/InputScript.h)\n"
    "  --record-audio FILE    write the mixed audio to a WAV file\n"
    "  --seed N               seed of every random draw, a whole number (default 1)\n"
    "  --step S               fixed step of headless runs, 0.001 to 1 seconds (default 1/120)\n"
    "  --screen WxH           screen size headless (default 1080x2520)\n"
    "  --window WxH           window size (default 450x1050)\n"
    "  --data-dir DIR         folder for saved data (default: the user's data folder)\n"
    "  --content DIR          an extra content folder, searched first\n"
    "  --remote-config FILE   served remote settings (JSON)\n"
    "  --offline              report no network\n"
    "  --help                 this text\n"
    "exit codes: 0 the run ended, 1 the game could not start or its output could not be\n"
    "written, 2 the command line was refused, 128 + N stopped by signal N (headless)\n";

// Holds the defaults until a flag overwrites them. An empty string means the flag was not given,
// which works because Parse refuses empty values. A run limit needs the optional instead, since 0
// seconds is a limit of its own: headless, it runs no frame.
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::string screenshot;
    std::string script;
    std::string recordAudio;
    uint64_t seed = 1;
    double step = 1.0 / 120.0;
    int screenW = 1080, screenH = 2520;
    int windowW = 450, windowH = 1050;
    std::string dataDir;
    std::vector<std::string> content;
    std::string remoteConfig;
    bool offline = false;
};

// The shortest fixed step, seconds: 48 audio frames a step, and 1,000 frames for each second
// of the run. Far shorter steps would make even a short run take days.
constexpr double kMinStepSeconds = 0.001;

// "WIDTHxHEIGHT", each a whole number from 1 to 8192, and nothing else.
bool ParseSize(std::string_view s, int& w, int& h) {
    // Splits at the first x. In "10x20x30" the second number stops at the next x, short of the
    // end, so the text is refused. w and h may have been overwritten even then, so the caller
    // passes temporaries.
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
           b.ptr == s.data() + s.size() && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// Returns nullopt with error set at the first bad argument; --help ends the process from in here.
// A flag given twice keeps its last value, except --content, which collects its values in order.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Every value is given and not empty: an empty folder or file name would quietly
        // mean another one (--data-dir "" the player's own data folder).
        auto value = [&]() -> std::optional<std::string> {
            // The next argument is taken as it stands, dashes included: --seconds -3 yields "-3",
            // which is then refused as negative. Taking it advances i, so the loop does not read
            // it again as an option.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // A finite number written whole ("nan", "inf" and "5s" are refused).
        auto number = [&](double& out) {
            auto v = value();
            if (!v) return false;
            auto r = std::from_chars(v->data(), v->data() + v->size(), out);
            // from_chars stops at the first character it cannot use and still reports success, so
            // the end pointer is compared too: "5s" reads as 5 but leaves the s.
            if (r.ec != std::errc() || r.ptr != v->data() + v->size() || !std::isfinite(out)) {
                error = std::string(a) + ": '" + *v + "' is not a finite number";
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!number(s)) return std::nullopt;
            if (s < 0) {
                error = "--seconds must not be negative";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--step") {
            if (!number(o.step)) return std::nullopt;
            // The value is already in o.step when its range is checked; a refusal drops the whole
            // Options, so it goes no further.
            if (o.step < kMinStepSeconds || o.step > 1) {
                error = "--step must be at least 0.001 and at most 1 (seconds)";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            // Read as a whole number: a negative or too large seed converted from a double
            // would be undefined.
            auto v = value();
            if (!v) return std::nullopt;
            auto r = std::from_chars(v->data(), v->data() + v->size(), o.seed);
            if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
                error = "--seed: '" + *v + "' is not a whole number from 0 to 18446744073709551615";
                return std::nullopt;
            }
        } else if (a == "--screen" || a == "--window") {
            auto v = value();
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            if (!ParseSize(*v, w, h)) {
                error = std::string(a) + ": '" + *v + "' is not WIDTHxHEIGHT";
                return std::nullopt;
            }
            (a == "--screen" ? o.screenW : o.windowW) = w;
            (a == "--screen" ? o.screenH : o.windowH) = h;
        } else if (a == "--screenshot" || a == "--script" || a == "--record-audio" ||
                   a == "--data-dir" || a == "--content" || a == "--remote-config") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--screenshot")
                o.screenshot = *v;
            else if (a == "--script")
                o.script = *v;
            else if (a == "--record-audio")
                o.recordAudio = *v;
            else if (a == "--data-dir")
                o.dataDir = *v;
            else if (a == "--content")
                o.content.push_back(*v);
            else
                o.remoteConfig = *v;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    // The headless loop in RunBeatmix dereferences seconds without a test and relies on this line.
    // A windowed run may leave it unset and then has no time limit.
    if (o.headless && !o.seconds) o.seconds = 5.0;
    return o;
}

// The user's data folder: the flag, then BEATMIX_DATA_DIR, then the platform's default.
std::filesystem::path DataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("BEATMIX_DATA_DIR"); env && *env) return env;
    return engine::PreferenceStore::DefaultFolder();
}

}  // namespace

int RunBeatmix(int argc, char** argv) {
    std::string error;
    auto opts = Parse(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "beatmix: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::optional<InputScript> script;
    if (!opts->script.empty()) {
        script = InputScript::Load(opts->script, &error);
        if (!script) {
            std::fprintf(stderr, "beatmix: %s\n", error.c_str());
            return 2;
        }
    }

    engine::EngineConfig c;
    c.headless = opts->headless;
    c.fixedStep = opts->step;
    c.seed = opts->seed;
    c.screenWidth = opts->screenW;
    c.screenHeight = opts->screenH;
    c.windowWidth = opts->windowW;
    c.windowHeight = opts->windowH;
    // Order matters: folders from the flag go in first, in command-line order, so that they are
    // searched before the default ones.
    for (const auto& d : opts->content) c.contentRoots.emplace_back(d);
    for (const auto& d : DefaultContentRoots()) c.contentRoots.push_back(d);
    c.dataFolder = DataFolder(*opts);
    std::error_code ec;
    // The error_code form reports a failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(c.dataFolder, ec);
    c.registerTypes = RegisterGameTypes;
    c.firstScene = "Loading";
    c.stopOnSignals = true;
    // Served remote settings: the flag, else the environment.
    std::string remote = opts->remoteConfig;
    if (remote.empty()) {
        if (const char* env = std::getenv("BEATMIX_REMOTE_CONFIG"); env && *env) remote = env;
    }
    if (!remote.empty()) sdk::RemoteConfig::SetServedValuesFile(remote);
    // The probe is a function, not a stored answer: it asks for the reachability at each call, so
    // a change made after this line, such as the --offline override below, still counts.
    sdk::RemoteConfig::SetNetworkProbe([] {
        return engine::Application::internetReachability() !=
               engine::NetworkReachability::NotReachable;
    });

    if (!engine::Engine::Init(c)) {
        engine::Log::Error("the game could not start");
        engine::Engine::Shutdown();
        return 1;
    }
    // After Init, which starts the application state afresh; no frame has run yet.
    engine::Application::SetVersion(BEATMIX_VERSION_TEXT);
    if (opts->offline)
        engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    // Started before the first frame, so that the file covers the run from its beginning. If it
    // cannot start, the run ends here with 1.
    if (!opts->recordAudio.empty() && !engine::AudioEngine::StartRecording(opts->recordAudio)) {
        engine::Engine::Shutdown();
        return 1;
    }
    if (script) {
        // Captured by reference, because the script keeps its place between frames and its
        // screenshot result is read after the run. It is a local of this function, so it outlives
        // both ways of running.
        engine::Engine::AddHook(engine::FrameStage::AfterEvents,
                                [&script] { script->RunDue(engine::Time::unscaledTime()); });
    }
    int code = 0;
    if (opts->headless) {
        // The small margin absorbs rounding in the summed time: at 4.9999999999 of 5 seconds the
        // sum is above 5, so no extra frame is run.
        while (!engine::Application::quitRequested() &&
               engine::Time::unscaledTime() + 1e-9 < *opts->seconds)
            engine::Engine::Frame();
        code = engine::Application::exitCode();
    } else {
        if (opts->seconds) {
            double limit = *opts->seconds;
            // limit is copied into the hook because the local variable is gone once this block
            // ends, before RunWindow starts.
            engine::Engine::AddHook(engine::FrameStage::EndOfFrame, [limit] {
                if (engine::Time::unscaledTime() >= limit)
                    engine::Application::Quit(engine::Application::exitCode());
            });
        }
        code = engine::Engine::RunWindow();
    }
    // Output that could not be written fails the run (the reason is logged where it failed).
    bool written = true;
    // The three outputs are tested separately, so a failed screenshot does not keep the recording
    // from being stopped.
    if (!opts->screenshot.empty() && !engine::Engine::Screenshot(opts->screenshot)) written = false;
    if (!opts->recordAudio.empty() && !engine::AudioEngine::StopRecording()) written = false;
    if (script && script->screenshotFailed()) written = false;
    // A code the run itself set wins: a headless run stopped by signal 2 keeps 130 even when a
    // file could not be written.
    if (!written && code == 0) code = 1;
    engine::Engine::Shutdown();
    SDL_Quit();
    return code;
}

}  // namespace beatmix

// The engine's one reset: what a run leaves behind in each module is gone after its shut-down,
// and a second boot in the same process runs exactly like the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/app/EngineState.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Image.h"

using namespace engine;

namespace {

// Boots the engine through the harness, leaves traces in its modules, shuts it down and checks
// that nothing survives into the next boot. The first test goes through a table of pieces that
// each make some state and can tell whether it is still there, asked once before the shut-down and
// once after. The second compares text traces of two whole runs, which can match only because
// these shared options fix the seed. The last two cover a reset with nothing started and the
// return of the signal handler.
HarnessOptions Bare() {
    HarnessOptions o;
    o.seed = 7;
    o.contentRoots = {BEATMIX_GENERATED_CONTENT};
    o.firstScene = "";
    return o;
}

// Walks what is already loaded, so counting does not itself load a font.
int LoadedFonts() {
    int n = 0;
    Resources::ForEachLoaded<Font>([&n](const std::string&, Font&) { ++n; });
    return n;
}

bool Never() {
    return false;
}

// Its condition never turns true, so this routine cannot finish by itself and only the reset can
// remove it.
Routine WaitForever() {
    co_await WaitUntil(&Never);
}

// A loopback port that takes connections and never answers: a request to it stays in flight.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port is left at 0 so that the system picks a free one, and parallel test runs do not
        // collide.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        // getsockname reads back the port that was picked. There is no accept call: the kernel
        // completes connections into the listen queue, so a client connects and then waits for a
        // reply. If any of these calls fails, port_ stays 0.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), n) == 0 && listen(fd_, 4) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return fmt::format("http://127.0.0.1:{}/", port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// One piece of run state: made during a run, seen while it lasts, and gone after the reset.
struct Piece {
    const char* module;  // the entry of the reset that forgets it
    std::function<void()> make;
    // Asked with the engine running and again after it is gone, so it must work in both
    // situations. Where several conditions are joined with "or", one is enough before the
    // shut-down, but all of them must be false after it.
    std::function<bool()> present;
};

}  // namespace

TEST(EngineState, ShutDownLeavesNothingOfTheRunInAnyModule) {
    // Declared outside the table because its closures hold references to these locals, and the
    // counts are read again after the second boot.
    VoiceHandle voice;
    int shutdownRuns = 0;
    int repliesSeen = 0;
    SilentServer silent;
    const std::vector<Piece> pieces = {
        {"service stand-ins", [&] { Engine::AddShutdownHook([&] { ++shutdownRuns; }); },
         [&] { return shutdownRuns == 0; }},
        {"world",
         [] {
             // Leaves both an object and a routine owned by it, and the check looks at both
             // counts, so neither may outlive the other.
             auto* owner = GameObject::Create("owner")->AddComponent<Component>();
             owner->StartCoroutine(WaitForever(), "ieForever");
         },
         [] { return World::Get().objectCount() > 0 || Routines::Count() > 0; }},
        {"world: timers",
         [] {
             // A minute is far longer than the two steps the test takes, so the timer is still
             // pending at the shut-down.
             Tweens::DelayedCall({.clock = Clock::Real, .periodSeconds = 60, .label = "later"},
                                 [] {});
         },
         [] { return Tweens::Count() > 0; }},
        {"resources", [] { Resources::Load<Font>("Fonts/Quicksand-Bold"); },
         [] { return LoadedFonts() > 0 || Resources::Exists("Fonts/Quicksand-Bold"); }},
        {"main-thread queue",
         [] {
             // The immediate post may already have run in the two steps; the one delayed by a
             // minute is what remains queued.
             MainThreadQueue::Post([] {});
             MainThreadQueue::PostAfter(
                 {.clock = Clock::Real, .periodSeconds = 60, .label = "reply"}, [] {});
         },
         [] { return MainThreadQueue::Pending() > 0; }},
        {"audio", [&] { voice = AudioEngine::AcquireVoice(); },
         [&] { return AudioEngine::IsInitialized() || AudioEngine::IsCurrent(voice); }},
        {"input",
         [] {
             // Pressed and never released, so the touch is still down when the engine stops.
             Input::InjectPointer(0, {540, 1260}, true);
         },
         [] { return Input::touchCount() > 0 || Input::GetMouseButton(0); }},
        {"scenes", [] { SceneManager::LoadSceneAsync("NoSuchScene"); },
         [] { return SceneManager::lastFailure().has_value(); }},
        {"time", [] { Time::SetTimeScale(0.5f); },
         [] {
             return Time::frameCount() > 0 || Time::unscaledTime() > 0 || Time::timeScale() != 1.f;
         }},
        {"application", [] { Application::Quit(3); },
         [] { return Application::quitRequested() || Application::exitCode() != 0; }},
        {"ui",
         [] {
             GameObject* canvas = GameObject::Create("Canvas", true);
             canvas->AddComponent<CanvasScaler>();
             canvas->AddComponent<Canvas>();
             GameObject* panel = GameObject::Create("panel", canvas->transform(), true);
             panel->rectTransform()->sizeDelta = {400, 400};
             panel->AddComponent<Image>();
             // Uses pointer 1, apart from the input entry's pointer 0. The press has to land on
             // the panel, whose Image gives the event system something to hit.
             Input::InjectPointer(1, {540, 1260}, true);
         },
         [] { return EventSystem::IsPointerOverGameObject(1); }},
        {"physics",
         [] {
             // The box stays where it was created, and the query below tests the origin, which its
             // 2 x 2 size covers.
             GameObject::Create("box")->AddComponent<BoxCollider2D>()->SetSize({2, 2});
         },
         [] {
             return !PhysicsScene::QueryPoint({0, 0}, -1).empty();
         }},
        {"web requests", [&] { WebRequest::Get(silent.url())->Send([&] { ++repliesSeen; }); },
         [] { return WebRequest::InFlight() > 0; }},
        {"preferences", [] { PreferenceStore::SetInt("runMark", 1); },
         [] { return PreferenceStore::CurrentMode() != PreferenceStore::Mode::Closed; }},
        {"graphics", [] { GameObject::Create("picture")->AddComponent<SpriteRenderer>(); },
         [] { return Graphics::rendererCount() > 0; }},
        {"render device", [] {}, [] { return RenderDevice::ready(); }},
        {"engine", [] {}, [] { return Engine::initialized(); }},
    };

    auto h = std::make_unique<Harness>(Bare());
    ASSERT_TRUE(h->ok());
    // Runs after the boot because the pieces need live modules. The render device and the engine
    // have nothing to make, as the boot itself brings them up.
    for (const Piece& p : pieces) p.make();
    h->Step(2);  // the touch and the failed load land in a frame
    for (const Piece& p : pieces) {
        if (std::string(p.module) == "service stand-ins") continue;  // runs at the shut-down
        // Guards the check after the shut-down: a piece that never existed would pass it without
        // proving anything.
        EXPECT_TRUE(p.present()) << p.module << " made nothing to forget";
    }

    // Destroying the harness shuts the engine down; the queries that follow run with no engine at
    // all.
    h.reset();
    for (const Piece& p : pieces)
        EXPECT_FALSE(p.present()) << p.module << " outlived the shut-down";
    EXPECT_EQ(shutdownRuns, 1);

    // A second boot brings none of it back, and the first run's hooks stay gone.
    h = std::make_unique<Harness>(Bare());
    ASSERT_TRUE(h->ok());
    h->Step(2);
    EXPECT_EQ(World::Get().objectCount(), 0u);
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
    EXPECT_EQ(LoadedFonts(), 0);
    // The handle comes from the first run and must not match a voice of the second engine.
    EXPECT_FALSE(AudioEngine::IsCurrent(voice));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(SceneManager::lastFailure().has_value());
    EXPECT_FALSE(Application::quitRequested());
    // Exactly the two steps of this run; a counter carried over would read higher.
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    EXPECT_FALSE(PreferenceStore::HasKey("runMark"));
    EXPECT_EQ(Graphics::rendererCount(), 0u);
    h.reset();
    // The second shut-down must not call the first run's hook again, which would make this 2.
    EXPECT_EQ(shutdownRuns, 1);
    EXPECT_EQ(repliesSeen, 0);  // the first run's request never answers into a later one
}

// A run that leaves a trace of every clock, queue and registry it touched; two boots in one
// process must leave the same trace.
std::string TracedRun() {
    Harness h(Bare());
    // This text lacks the timer entry the caller looks for, so two failed boots cannot pass as
    // equal traces.
    if (!h.ok()) return "no engine";
    std::string trace;
    int hookRuns = 0;
    Engine::AddHook(FrameStage::EndOfFrame, [&hookRuns] { ++hookRuns; });
    auto* owner = GameObject::Create("owner")->AddComponent<Component>();
    // The trace goes in as a parameter, not a capture. Parameters are copied into the coroutine's
    // frame, while captures live in the lambda object, a temporary that is gone by the time the
    // routine resumes.
    owner->StartCoroutine(
        [](std::string* t) -> Routine {
            co_await WaitForSeconds(Clock::Game, 0.05);
            *t += fmt::format("routine at frame {};", Time::frameCount());
        }(&trace),
        "ieTrace");
    Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.1, .label = "trace"}, [&trace] {
        trace += fmt::format("timer at frame {};", Time::frameCount());
    });
    MainThreadQueue::Post(
        [&trace] { trace += fmt::format("posted at frame {};", Time::frameCount()); });
    Input::InjectPointer(0, {100, 200}, true);
    // Has to outlast the 0.05 s wait and the 0.1 s timer so that both write their frame numbers.
    h.Step(30);
    // The random draws come last, so they also show whether anything earlier in the run took a
    // different number of draws.
    trace += fmt::format(
        "time {:.6f} real {:.6f} frames {} hooks {} objects {} touches {} draws {} {} {};",
        Time::time(), Time::unscaledTime(), Time::frameCount(), hookRuns,
        World::Get().objectCount(), Input::touchCount(), Random::Range(0, 1000),
        Random::Range(0, 1000), Random::Next());
    return trace;
}

TEST(EngineState, ASecondBootRunsExactlyLikeTheFirst) {
    const std::string first = TracedRun();
    EXPECT_NE(first.find("timer at frame"), std::string::npos) << first;
    // The harness inside TracedRun is destroyed on return, so the first engine is fully shut down
    // before this second boot.
    EXPECT_EQ(TracedRun(), first);
}

TEST(EngineState, TheResetIsSafeWithNothingStarted) {
    // Called twice, since a reset must also stand a repeat, and then a normal boot has to work.
    ResetEngineState();
    ResetEngineState();
    EXPECT_FALSE(Engine::initialized());
    Harness h(Bare());
    EXPECT_TRUE(h.ok());
}

// The program's run (not the harness's) catches SIGTERM; its shut-down hands the signal back.
TEST(EngineState, ShutDownHandsTheStopSignalsBack) {
    auto handler = [] {
        struct sigaction now {};
        // With a null new action, sigaction only reports the current one and changes nothing.
        sigaction(SIGTERM, nullptr, &now);
        return now.sa_handler;
    };
    EngineConfig c;
    c.firstScene = "";
    c.stopOnSignals = true;
    ASSERT_TRUE(Engine::Init(c));
    EXPECT_NE(handler(), SIG_DFL);
    Engine::Shutdown();
    // Expects the default handler, so nothing earlier in the process may have installed another
    // for SIGTERM.
    EXPECT_EQ(handler(), SIG_DFL);
}

/*
 * Runs a Looper level from entry to result. EnterGame resets the state, builds the level and turns
 * on the first orbit; each ActiveCurrentOrbit launches one ball with its beat layer and turns on
 * the next orbit. After the last launch a timer leads to LevelComplete, unless a ball's contact
 * brings LevelFailed first, and isFinished lets one of the two through. The beat layers share one
 * segment clock, segmentStart_ and cntLoop, which the first playable beat starts and BoundaryStep
 * moves on.
 */
#include "minigames/looper/LooperMinigameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/config/GameConfig.h"
#include "framework/config/PrefabConfig.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/UltilsFuntion.h"
#include "game/stage/SlotConfig.h"
#include "minigames/looper/BallLooperController.h"
#include "minigames/looper/OrbitLooperController.h"
#include "minigames/looper/UIGameplayLooper.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

const GameDataMgr* Data() {
    return Root() ? Root()->gameDataMgr.get() : nullptr;
}

// The level number shown to the player and sent with every Looper event.
std::string LevelNumberText() {
    return std::to_string(GeneralVariables::levelLooperSelected + 1);
}

}  // namespace

LooperMinigameController::LooperMinigameController() {
    if (GameMgr* g = Root(); g && g->gameEvents) {
        restartToken_ =
            g->gameEvents->onRestartMinigameLooper.AddListener([this] { RestarGameHandle(); });
        quitToken_ = g->gameEvents->onQuitMinigameLooper.AddListener([this] { QuitGameHandle(); });
    }
    rdListColorBall.assign(GameConfig::ColorsBallLooper.begin(),
                           GameConfig::ColorsBallLooper.end());
    goContainAudioSource = engine::GameObject::Create("containAudioBeat");
}

LooperMinigameController::~LooperMinigameController() {
    // Both callbacks hold this manager and are not linked to it, so they have to be stopped by
    // hand before it goes.
    tweenPlayBeat.Kill();
    tweenCheckFinish.Kill();
    // The events outlive this manager (the root frees it first).
    if (GameMgr* g = Root(); g && g->gameEvents) {
        g->gameEvents->onRestartMinigameLooper.RemoveListener(restartToken_);
        g->gameEvents->onQuitMinigameLooper.RemoveListener(quitToken_);
    }
}

void LooperMinigameController::LogLooper(const char* what) {
    AnalyticsLogMgr::FireBaseLogEvent("MinigameLooper", {{what, LevelNumberText()}});
}

// --- level ---

const DataLevelLooper* LooperMinigameController::SelectedLevel() {
    const GameDataMgr* data = Data();
    // The empty table has to be ruled out first: std::clamp needs its upper bound, count - 1, to
    // be no lower than 0.
    if (!data || data->dataLevelsLooper.empty()) {
        engine::Log::Error("Looper: dataLevelLooper has no levels");
        return nullptr;
    }
    const int count = static_cast<int>(data->dataLevelsLooper.size());
    int& selected = GeneralVariables::levelLooperSelected;
    if (selected < 0 || selected >= count) {
        const int clamped = std::clamp(selected, 0, count - 1);
        engine::Log::Error(
            "Looper: level index {0} is outside dataLevelLooper (levels 0 to {1}); level {2} is "
            "played",
            selected, count - 1, clamped + 1);
        // Written back through the reference, so that the level number, the lap times and the win
        // check use the level actually played. With 12 levels an index of 12 becomes 11.
        selected = clamped;
    }
    return &data->dataLevelsLooper[static_cast<size_t>(selected)];
}

void LooperMinigameController::ResetLevel() {
    isFinished = false;
    isFirstBeat = true;
    if (goLevel) engine::GameObject::Destroy(goLevel.get());
    goLevel = nullptr;
    for (auto& ball : balls)
        if (ball) SimplePool::Despawn(ball->gameObject(), false);
    tweenPlayBeat.Kill();
    StopLayers();
    balls.clear();
    currentOrbit = 0;
    tweenCheckFinish.Kill();
    // Cleared along with the layers StopLayers has dropped: both maps must hold the same ids, as
    // PlayBeat looks a known id up in this one without a test.
    dictBeatsConfig = {};
    // The saved ball, read at every reset: a choice made in the chooser applies from the next
    // level entry on.
    ballPrefab = nullptr;
    if (const GameDataMgr* data = Data()) {
        std::string id = PrefsMgr::BallSelected();
        const DataBallLooper* row = data->dictDataBalls.Find(id);
        if (!row) {
            engine::Log::Error(
                "Looper: the saved ball '{0}' is not in dataBallLooper; the ball 'basic' is used",
                id);
            row = data->dictDataBalls.Find("basic");
        }
        if (row) ballPrefab = engine::Resources::LoadPrefab(row->prefabPath);
        if (!ballPrefab)
            engine::Log::Error("Looper: no ball template at '{0}'; no ball can be launched",
                               row ? row->prefabPath : std::string("(no ball row)"));
    }
    delayCheckComplete = 0.f;
}

void LooperMinigameController::QuitGameHandle() {
    // The reset also stops the finish timer, so a level left during the final wait is not counted
    // as won.
    ResetLevel();
}

void LooperMinigameController::RestarGameHandle() {
    if (GameMgr* g = Root(); g && g->uiMgr && g->uiMgr->uiGameplayLooper)
        g->uiMgr->uiGameplayLooper->SetStatusLevel();
    // Comes after the screen's update, since it may already call ActiveNode there for orbits that
    // start by themselves.
    EnterGame();
}

void LooperMinigameController::EnterGame() {
    ResetLevel();
    UltilsFuntion::ShuffleList(rdListColorBall);
    const DataLevelLooper* row = SelectedLevel();
    // When the method leaves here goLevel is null, so Orbit gives null for each index and a tap
    // launches nothing, even while maxOrbit holds the count of an earlier level.
    if (!row) return;
    engine::GameObject* levelPrefab = engine::Resources::LoadPrefab(row->prefabPath);
    if (!levelPrefab) {
        engine::Log::Error("Looper level {0}: no level template at '{1}'", LevelNumberText(),
                           row->prefabPath);
        return;
    }
    goLevel = engine::GameObject::Instantiate(levelPrefab, nullptr);
    // The count covers the level's whole hierarchy, while Orbit takes direct children by index. A
    // template therefore has to hold its orbits as its first direct children, in launch order.
    maxOrbit =
        static_cast<int32_t>(goLevel->GetComponentsInChildren<OrbitLooperController>(true).size());
    if (maxOrbit == 0)
        engine::Log::Error("Looper level {0}: the template '{1}' holds no orbit", LevelNumberText(),
                           row->prefabPath);
    for (int i = 0; i < maxOrbit; ++i)
        if (OrbitLooperController* orbit = Orbit(i)) orbit->TurnOff();
    if (OrbitLooperController* first = Orbit(currentOrbit)) first->TurnOn();
    LogLooper("PlayLevel");
    // Launches the leading run of auto-play orbits and stops at the first one that is not. With
    // the flags yes, yes, no, yes, orbits 0 and 1 start by themselves, and orbit 3 waits for a tap
    // like orbit 2, although it is marked.
    for (int i = 0; i < maxOrbit; ++i) {
        OrbitLooperController* orbit = Orbit(i);
        if (!orbit || !orbit->isAutoPlay) break;
        ActiveCurrentOrbit();
    }
}

OrbitLooperController* LooperMinigameController::Orbit(int index) const {
    if (!goLevel || index < 0) return nullptr;
    engine::Transform* child = goLevel->transform()->GetChild(index);
    OrbitLooperController* orbit =
        child ? child->gameObject()->GetComponent<OrbitLooperController>() : nullptr;
    if (!orbit && index < maxOrbit)
        engine::Log::Error("Looper level {0}: child {1} of the level is not an orbit",
                           LevelNumberText(), index);
    return orbit;
}

float LooperMinigameController::LapTime(int index) const {
    const DataLevelLooper* row = SelectedLevel();
    if (!row) return 1.f;
    // The table refuses lap times under the shortest timer period, and lap counts below 1,
    // when it is read.
    const float unit = row->timeLoop;
    // An orbit past the end of the list gets a single lap unit. With a unit of 2 s and a count of
    // 3 the result is 6 s.
    const int laps = index >= 0 && static_cast<size_t>(index) < row->mutipleTimeLoops.size()
                         ? row->mutipleTimeLoops[static_cast<size_t>(index)]
                         : 1;
    return unit * static_cast<float>(laps);
}

// --- launch ---

void LooperMinigameController::ActiveCurrentOrbit() {
    const int i = currentOrbit;
    // Taps after the last orbit end here, so they cannot start the finish wait over.
    if (i >= maxOrbit) return;
    const DataLevelLooper* row = SelectedLevel();
    OrbitLooperController* orbit = Orbit(i);
    if (!row || !orbit) return;
    if (!ballPrefab) {
        engine::Log::Error("Looper: no ball template; the tap launches nothing");
        return;
    }
    orbit->Active();
    engine::GameObject* ballObject = SimplePool::Spawn(ballPrefab, {0.f, 0.f, 0.f}, 0.f);
    auto* ball = ballObject->GetComponent<BallLooperController>();
    const float lap = LapTime(i);
    const BallLoopType loopType = orbit->gameObject()->CompareTag(TagConfig::Restart)
                                      ? BallLoopType::Restart
                                      : BallLoopType::Yoyo;
    // The index wraps round, so with 5 colours orbit 5 gets the colour of orbit 0 again. The list
    // must not be empty, as the remainder by 0 is undefined.
    const engine::Color color = rdListColorBall[static_cast<size_t>(i) % rdListColorBall.size()];
    if (ball) {
        ball->StartMoveLoop(orbit->gameObject(), lap, loopType);
        ball->SetColorBall(color);
        balls.emplace_back(ball);
    } else {
        engine::Log::Error("Looper: the ball template '{0}' has no BallLooperController",
                           ballPrefab->name());
    }
    if (GameMgr* g = Root(); g && g->uiMgr && g->uiMgr->uiGameplayLooper)
        g->uiMgr->uiGameplayLooper->ActiveNode(i, color);
    // A missing beat costs the sound alone: the ball rides and the launch still counts towards the
    // win.
    if (static_cast<size_t>(i) < row->listBeats.size()) {
        PlayBeat(row->listBeats[static_cast<size_t>(i)]);
    } else {
        engine::Log::Error(
            "Looper level {0}: orbit {1} has no beat in dataLevelLooper; it rides silent",
            LevelNumberText(), i + 1);
    }
    // The wait uses the unscaled lap: the remote lap scale stretches the balls only.
    delayCheckComplete = std::max(delayCheckComplete, 2.f * lap);
    currentOrbit = i + 1;
    if (currentOrbit < maxOrbit) {
        if (OrbitLooperController* next = Orbit(currentOrbit)) next->TurnOn();
        return;
    }
    // By now the wait is twice the longest lap launched: laps of 2, 6 and 4 s give 12 s, counted
    // from the last launch. The level is won if no contact comes in that time.
    tweenCheckFinish.Kill();
    tweenCheckFinish = engine::Tweens::DelayedCall(
        {.clock = engine::Clock::Game, .periodSeconds = delayCheckComplete, .label = "checkFinish"},
        [this] { LevelComplete(); });
}

// --- result ---

void LooperMinigameController::LevelComplete() {
    // LevelFailed does not stop the finish timer, so after a loss this test is what keeps the win
    // away.
    if (isFinished) return;
    isFinished = true;
    for (auto& ball : balls)
        if (ball) ball->ActiveEffect();
    // A win at or past the saved level moves it on by one: with 3 saved, winning index 3 saves 4,
    // while winning index 1 again changes nothing.
    if (GeneralVariables::levelLooperSelected >= PrefsMgr::CurrentLevelLooper())
        PrefsMgr::SetCurrentLevelLooper(PrefsMgr::CurrentLevelLooper() + 1);
    if (GameMgr* g = Root(); g && g->popupMgr)
        g->popupMgr->ShowPopup(UIName::UILooperVictory, CanvasType::CanvasPopupGameplay);
    LogLooper("WinLevel");
}

void LooperMinigameController::LevelFailed() {
    if (isFinished) return;
    // From here a further contact is ignored, so a crash of two balls gives one popup and one
    // event.
    isFinished = true;
    std::vector<engine::Ref<BallLooperController>> riding = balls;
    for (auto& ball : riding)
        if (ball) ball->Drop();
    tweenPlayBeat.Kill();
    StopLayers();
    dictBeatsConfig = {};
    if (GameMgr* g = Root(); g && g->popupMgr)
        g->popupMgr->ShowPopup(UIName::UILooperFailed, CanvasType::CanvasPopupGameplay);
    LogLooper("FailLevel");
}

// --- beat layers ---

void LooperMinigameController::StopLayers() {
    for (auto& [id, source] : dictBeatsPlaying) {
        if (!source) continue;
        source->Stop();  // at this event's sample; the component goes at the end of the frame
        engine::GameObject::Destroy(source.get());
    }
    dictBeatsPlaying = {};
}

void LooperMinigameController::PlayBeat(const std::string& idBeat) {
    const GameDataMgr* data = Data();
    const DataBeat* beat = data ? data->dictDataBeat.Find(idBeat) : nullptr;
    SlotConfig* config =
        beat && beat->guyPrefab ? beat->guyPrefab->GetComponent<SlotConfig>() : nullptr;
    // Past this test the layer has at least one clip, which the remainder in PlaySegment relies
    // on.
    if (!beat || !config || config->frequenceSounds.empty()) {
        engine::Log::Error("Looper level {0}: beat '{1}' {2}; its ball rides silent",
                           LevelNumberText(), idBeat,
                           !beat ? "is not in dataBeats" : "has no clips on its template");
        return;
    }
    if (!goContainAudioSource)
        goContainAudioSource = engine::GameObject::Create("containAudioBeat");
    auto* source = goContainAudioSource->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetLoop(false);
    if (engine::Ref<engine::AudioSource>* old = dictBeatsPlaying.Find(idBeat)) {
        // A beat named twice by one level keeps one layer.
        engine::Log::Error("Looper level {0}: beat '{1}' is named twice; it plays once",
                           LevelNumberText(), idBeat);
        if (*old) {
            (*old)->Stop();
            engine::GameObject::Destroy(old->get());
        }
        *old = source;
        *dictBeatsConfig.Find(idBeat) = config;
    } else {
        dictBeatsPlaying.TryAdd(idBeat, source);
        dictBeatsConfig.TryAdd(idBeat, config);
    }
    // The first beat that can play sets the theme and the segment clock for the whole level; later
    // layers follow it even when their own theme differs. A beat refused above leaves isFirstBeat
    // set, so the next one takes this part.
    if (isFirstBeat) {
        isFirstBeat = false;
        beatMode = beat->modeType;
        const DataMode* mode = data->dictDataMode.Find(beatMode);
        maxSegmentBeat = mode ? mode->maxPartPerBeat : 1;
        cntLoop = 0;
        segmentStart_ = engine::Time::time();
        tweenPlayBeat.Kill();
        const double segment = mode ? mode->timeLoop : 0.0;
        if (segment > 0.0)
            tweenPlayBeat = engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                                         .periodSeconds = segment,
                                                         .label = "segmentLoop"},
                                                        [this] { BoundaryStep(); })
                                .SetLoops(-1);
        else
            engine::Log::Error(
                "Looper level {0}: theme {1} has no segment length; each layer plays its first "
                "clip once",
                LevelNumberText(), EnumName(beatMode));
    }
    const auto& clips = config->frequenceSounds;
    const double elapsed = engine::Time::time() - segmentStart_;
    const DataMode* mode = data->dictDataMode.Find(beatMode);
    const double segment = mode ? mode->timeLoop : 0.0;
    // With a 4 s segment, a layer that comes 2.5 s in joins at once, while one at 4 s waits for
    // the boundary. The small margin catches a time that rounding left just under the end.
    if (segment > 0.0 && elapsed >= segment - 1e-9) {
        // The segment's end is due in this frame but its timer fires later in the frame: the
        // boundary starts this layer with the others, on the boundary's own sample.
        engine::Log::Debug("Looper: {0} joins at the boundary due now", idBeat);
        return;
    }
    // The layer joins the running segment at the offset counted in whole audio frames from
    // the segment's first frame, so it is in phase with the others to the sample.
    engine::Log::Debug("Looper: {0} joins {1} s into segment {2}", idBeat, elapsed, cntLoop);
    PlaySegment(*source, clips, segmentStart_, segment);
}

void LooperMinigameController::PlaySegment(
    engine::AudioSource& source, const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
    double start, double segment) const {
    // Segment k of the rotation plays clip k mod the layer's clip count.
    std::vector<std::shared_ptr<engine::AudioClip>> rotation;
    // Keeps the list long enough for index cntLoop even if maxSegmentBeat is below 1. With 4
    // segments and a layer of 2 clips it holds clips 0, 1, 0, 1, so segment 2 plays clip 0.
    const int segments = std::max({1, maxSegmentBeat, cntLoop + 1});
    for (int k = 0; k < segments; ++k)
        rotation.push_back(clips[static_cast<size_t>(k) % clips.size()]);
    source.PlayPass(
        {.clips = rotation, .index = cntLoop, .passStartSeconds = start, .passSeconds = segment});
}

float LooperMinigameController::deltaExcess() const {
    return static_cast<float>(engine::Time::time() - segmentStart_);
}

void LooperMinigameController::BoundaryStep() {
    // With 4 segments this counts 0, 1, 2, 3 and back to 0; with 1 it stays at 0.
    cntLoop = cntLoop + 1 >= maxSegmentBeat ? 0 : cntLoop + 1;
    // Read once before the loop, so that the layers get the same start and stay in phase.
    segmentStart_ = engine::Time::time();
    const GameDataMgr* data = Data();
    const DataMode* mode = data ? data->dictDataMode.Find(beatMode) : nullptr;
    const double segment = mode ? mode->timeLoop : 0.0;
    // A layer that PlayBeat held back is already in this map, so it starts here with the others.
    for (auto& [id, source] : dictBeatsPlaying) {
        const engine::Ref<SlotConfig>* config = dictBeatsConfig.Find(id);
        if (!source || !config || !*config || (*config)->frequenceSounds.empty()) continue;
        PlaySegment(*source, (*config)->frequenceSounds, segmentStart_, segment);
    }
}

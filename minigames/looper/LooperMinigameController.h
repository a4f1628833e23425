#pragma once
// LooperMinigameController: the rules of the Looper. It builds the selected level (a template
// holding the orbits), launches one ball onto the next orbit at every tap, adds one beat layer
// per launched ball and keeps the layers on its own segment clock, fails the level at the first
// contact between balls and wins it when the last ball has ridden for the completion wait.
// A plain manager built once by the root; it lives for the process.
//
// Sections: level | launch | result | beat layers

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/data/DataEnums.h"
#include "framework/data/OrderedMap.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace BeatFramework {
struct DataLevelLooper;
}

class BallLooperController;
class OrbitLooperController;
class SlotConfig;

class LooperMinigameController {
public:
    /// Subscribes to the Looper's restart and quit events (GameEvents must exist), copies the
    /// ball palette and creates the scene object "containAudioBeat".
    LooperMinigameController();
    ~LooperMinigameController();
    LooperMinigameController(const LooperMinigameController&) = delete;
    LooperMinigameController& operator=(const LooperMinigameController&) = delete;

    engine::Ref<engine::GameObject> goLevel;
    int32_t currentOrbit = 0;
    std::vector<engine::Ref<BallLooperController>> balls;
    std::vector<engine::Color> rdListColorBall;
    bool isFinished = false;
    engine::TweenHandle tweenCheckFinish;
    BeatFramework::OrderedMap<std::string, engine::Ref<engine::AudioSource>> dictBeatsPlaying;
    BeatFramework::OrderedMap<std::string, engine::Ref<SlotConfig>> dictBeatsConfig;
    engine::Ref<engine::GameObject> goContainAudioSource;
    engine::TweenHandle tweenPlayBeat;
    bool isFirstBeat = true;
    BeatMode beatMode = BeatMode::Gym;
    /// Number of the running segment within the rotation, 0 to maxSegmentBeat - 1.
    int32_t cntLoop = 0;
    int32_t maxSegmentBeat = 0;
    engine::GameObject* ballPrefab = nullptr;
    /// Seconds of game time from the last launch to completion.
    float delayCheckComplete = 0.f;
    int32_t maxOrbit = 0;

    // --- level ---
    /// Resets, then builds the selected level: orbit 0 lit, the leading auto-play orbits
    /// launched. A level index outside the table is clamped (logged); without levels, or when
    /// the level template is missing, nothing is built (logged).
    void EnterGame();
    /// Tears the level down: level copy, balls, layers and timers; reloads the selected ball.
    void ResetLevel();
    /// The player went home: ResetLevel.
    void QuitGameHandle();
    /// Restart, next level or skip: refreshes the play screen's level row, then EnterGame.
    void RestarGameHandle();

    // --- launch ---
    /// Launches a ball onto the next orbit and adds its beat layer; does nothing once every
    /// orbit is launched (or without a ball template, logged).
    void ActiveCurrentOrbit();

    // --- result ---
    /// A ball touched something: the balls fall, the music stops, the failure popup opens.
    /// Only the first call of a level acts.
    void LevelFailed();
    /// The completion wait ran out: victory look, progress saved, the victory popup opens.
    /// Only the first call of a level acts (a failed level stays failed).
    void LevelComplete();

    // --- beat layers ---
    /// Adds the layer of beat `idBeat`; the first layer of a level starts the segment clock.
    /// A beat missing from the table (or without clips) rides silent, logged. A theme without a
    /// segment length runs no clock: each layer plays its first clip once, in phase (logged).
    void PlayBeat(const std::string& idBeat);

    /// The selected level row: levelLooperSelected clamped into the table (written back, with
    /// an error line, when it was outside); nullptr when the table is empty.
    static const BeatFramework::DataLevelLooper* SelectedLevel();
    /// The orbit `index` of the live level (direct child `index`), or nullptr.
    OrbitLooperController* Orbit(int index) const;
    /// Unscaled lap time of orbit `index`, seconds: the row's timeLoop x the orbit's lap count.
    /// A row's timeLoop of 0 or less is replaced by its theme's segment length (logged).
    float LapTime(int index) const;
    /// Game time at which the running segment began (exact; the joins are placed against it).
    double segmentStartTime() const { return segmentStart_; }
    /// Seconds of game time elapsed in the running segment, since segmentStartTime().
    float deltaExcess() const;

private:
    void BoundaryStep();
    /// Plays on `source` the running segment of the rotation (clip cntLoop mod the layer's
    /// clip count), which began at game time `start` and lasts `segment` seconds.
    void PlaySegment(engine::AudioSource& source,
                     const std::vector<std::shared_ptr<engine::AudioClip>>& clips, double start,
                     double segment) const;
    void StopLayers();
    static void LogLooper(const char* what);
    double segmentStart_ = 0.0;
    BeatFramework::EventToken restartToken_ = 0;
    BeatFramework::EventToken quitToken_ = 0;
};

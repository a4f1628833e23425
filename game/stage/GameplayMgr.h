#pragma once
// GameplayMgr: the stage. It owns the basic and audition slots, the background pictures and
// the loop clock that keeps every placed beat in time: one repeating timer per cycle length,
// a step counter, and the clock time since the last reset. It also runs autoplay (a random
// arrangement at every boundary of the longest cycle) and the two basic-mode ad timers.
//
// Sections: scene parts | clock | beat events | autoplay | games | backgrounds | ad timers |
// slot layout

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/data/DataEnums.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/time/Tween.h"

class SlotBeatController;

class GameplayMgr : public engine::Component {
public:
    // --- scene parts ---
    engine::Ref<engine::Transform> trContainSlots;
    engine::Ref<engine::Transform> trContainBeatsBasicMode;
    engine::GameObject* slotBeatPrefab = nullptr;
    std::vector<engine::Ref<SlotBeatController>> slotsFilled;
    std::map<int, engine::TweenHandle> dictTweenBeatLoop;
    std::map<BackgroundType, engine::Ref<engine::GameObject>> dictBg;
    engine::Ref<engine::Transform> trContainBg;
    /// Game time of the last clock reset.
    float markTimeStartPlayBeat = 0.f;
    int longestCycleBeat = 1;
    std::vector<std::string> idBeatAvailables;
    /// Game time of the last autoplay arrangement; -2^31 means never.
    float lastTimePlayRandom = kNeverPlayedRandom;
    engine::TweenHandle tweenShowCollapBanner;
    engine::TweenHandle tweenShowAdsBreak;
    /// World width of the camera view.
    float widthView = 0.f;
    /// The narrowest spacing of audition slots, world units.
    float minDistance2Slot = 1.5f;
    engine::Ref<engine::Transform> trContainBeatAudition;
    engine::Ref<engine::Transform> trContainPointAlignYSlot;
    engine::Ref<engine::Transform> containPointGameClick;
    engine::Ref<engine::GameObject> bgMinigameLooper;
    engine::TweenHandle tweenLoopStep;

    static constexpr float kNeverPlayedRandom = -2147483648.0f;

    /// The exact game time of the last clock reset (the float above, unrounded); the slots
    /// place their audio against it so that joins land on the sample.
    double markTimeStartPlayBeatExact() const { return markExact_; }

    // --- operations for other parts ---
    void StartGame();
    void QuitGame();
    void ApplyBeatAuditionToSlot(int _indexSlot, const std::string& _idBeat);
    void SelectBackground(BackgroundType type);
    void TurnOnPlayRandomBeat();
    void ResetFrequencyShowCollap();
    void ResetFrequencyShowAdsBreak();
    void PauseAllSlot();
    void ResumeAllSlot();
    int CountSlotFilled() const { return static_cast<int>(slotsFilled.size()); }
    /// Longest clip length set on a filled slot's audio source, seconds (0 when none).
    float RecaculatorLongestBeat() const;

    // --- clock ---
    /// The scheduler: runs for the first beat and at every firing of cycle `c`'s timer.
    void LoopBeatHandle(int c);
    /// Kills every cycle timer.
    void ResetTweenLoop();
    void PlayRandomBeats();

    // --- beat events ---
    void OnAddNewBeatHandle(SlotBeatController* slot);
    void OnPauseBeatHandle(SlotBeatController* slot);
    void OnResumeBeatHandle(SlotBeatController* slot);
    void OnPauseOtherBeatHandle(SlotBeatController* slot);
    void OnResumeOtherBeatHandle(SlotBeatController* slot);
    void OnRemoveBeatHandle(SlotBeatController* slot);
    void OnRestartHandle();
    void AddDelegateEvents();
    void RemoveDelegateEvents();

    // --- slot layout ---
    void AlignSlotBeats();
    void InitBeat();
    void InitSlotsAudition(int maxSlot);
    /// Row sizes of an audition level of `maxSlot` steps with `perRow` slots fitting a row.
    static std::vector<int> AuditionRowSizes(int maxSlot, int perRow);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadBasicMode();
    void LoadAuditionMode();
    void StopStepTimer();
    float Now() const;
    double markExact_ = 0.0;
    bool subscribed_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

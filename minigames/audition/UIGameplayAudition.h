#pragma once
// UIGameplayAudition: the play screen of the Audition minigame and the rules of a run. Each
// step shows a row of random arrows that the player enters on the four-way pad (or the arrow
// keys) before the timer bar runs out; a passed step puts that step's beat on its audition
// slot of the stage, so the band grows step by step. After the level's last step the player
// may go on in endless mode, whose steps get faster and longer. A failed table step offers
// one revive per run; the result popups reach the screen through UIMgr.uiGameplayAudition.
//
// All delays and the timer bar run on game time, so a time scale of 0 (settings, tutorial,
// revive and failure popups) freezes the step.
//
// Sections: parts | run state | set-up | run | step | judging

#include <map>
#include <vector>

#include "framework/core/DirectionType.h"
#include "framework/core/Event.h"
#include "framework/data/DataLevelAudition.h"
#include "framework/ui/BaseUI.h"
#include "minigames/audition/ComboType.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGameplayAudition : public BeatFramework::BaseUI {
public:
    // --- parts ---
    engine::Transform* trContainNode = nullptr;  // "containNodes": rows of MAX_NODE_PERROW nodes
    static constexpr int32_t MAX_NODE_PERROW = 7;
    static constexpr int32_t MAX_NODE_STEP = 14;       // the most arrows of an endless step
    std::vector<engine::Transform*> nodesCurrentStep;  // the shown nodes, in arrow order
    engine::Image* img_TimeCooldown = nullptr;         // "imgTimeCooldown", the step's timer bar
    engine::GameObject* goContainPreStart = nullptr;   // "containPreStart"
    engine::Button* btTapToStart = nullptr;            // "bt_TapToStart"
    engine::GameObject* go_Ready = nullptr;            // "go_ready"
    engine::GameObject* go_Go = nullptr;               // "go_go"
    engine::Text* txt_Step = nullptr;                  // "txt_step"
    std::map<ComboType, engine::GameObject*> dictComboText;  // under "trContainTextCombo"
    engine::Button* bt_changeBg = nullptr;                   // "bt_changebg", with a child "tagNew"

    // --- run state ---
    int cntClickPad = 0;                       // arrows entered in this step
    int cntClickRight = 0;                     // arrows entered correctly in this step
    int cntClickFail = 0;                      // wrong arrows entered in this step
    std::vector<DirectionType> dataArrowStep;  // the arrows of the current step
    engine::TweenHandle tweenDelayStep;        // the pending load of the next step
    engine::TweenHandle sequenceStart;         // the pending stage of the ready/go sequence
    int currentStep = 0;        // 0-based; steps at or beyond the table length are endless steps
    int totalNodeLastStep = 0;  // arrows of the previous step (base of the endless ramp)
    float timePerNodeLastStep = 0.f;     // seconds per arrow of the previous step, unbounded
    float timePerNodeCurrentStep = 0.f;  // seconds per arrow of the current step
    bool isShowRevive = false;           // the revive was offered in this run
    int cntStepIncreaseNode = 0;         // endless steps left before the arrow count grows
    int totalNodeCurrentStep = 0;        // arrows of the current step
    int totalNodeWrongCurrentStep = 0;   // misses allowed in the current step
    float markTimeStartStep = 0.f;       // game time at which the current step was loaded
    bool isFinishedGame = false;         // the player chose to keep listening: input ignored

    // --- set-up ---
    /// The standard set-up, then the registration as UIMgr.uiGameplayAudition.
    void Awake() override;
    /// First show only: the "new" tag of the background button and the one-time tutorial.
    void Start() override;
    /// Each show: the run reset.
    void OnEnable() override;
    /// Each hide: the timer bar and the pending delays stop.
    void OnDisable() override;
    /// Each frame: the first of Right, Left, Up, Down pressed this frame is entered.
    void Update() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

    // --- run ---
    /// The steps of the selected level; nullptr (logged) when the selected index names no
    /// level of the table.
    const std::vector<BeatFramework::DataLevelAudition>* LevelSteps() const;
    /// The ready/go sequence: the first step loads 2.3 s of game time after it starts.
    void StartSequence();
    /// Shows the nodes, hides the pre-start part and loads the current step.
    void StartGame();
    /// The failed table step counts as passed (after a rewarded video on the revive popup).
    void Revive();
    /// Keep listening: arrow input is ignored from now on.
    void SetFinishedGame() { isFinishedGame = true; }
    /// Clears the run: counters, praise words, pre-start part shown, nodes hidden.
    void ResetRun();

    // --- step ---
    /// Loads step `currentStep`: a table row, or the next endless step of the ramp.
    void LoadStep();
    /// Draws `maxNode` arrows into dataArrowStep (one discarded draw first).
    void GenerateRandomArrowStep(int maxNode);
    /// Ends the step (last arrow entered or time out): passed when the misses allowed cover
    /// the wrong and missing arrows.
    void CheckFinishStep();
    /// Passes the step: its beat joins the band, then the next step, or victory.
    void NextStep();
    /// Shows the praise word of the passed step.
    void CalculatorComboText();
    /// Hides the four praise words.
    void ResetComboText();

    // --- judging ---
    /// Judges one arrow of the step; ignored when the game is finished, no step is being
    /// played, every arrow was entered, or the game is paused.
    void OnClickArrow(DirectionType arrowType);
    /// True between the load of a step and its end (passed or failed).
    bool IsStepActive() const { return stepActive_; }

private:
    void FailStep();
    void StopTimer();
    void StopPendingDelays();
    /// The step changed: a pending label update is cancelled and a shown label names the
    /// step now in play (or next, between a pass and its step).
    void ReaimStepLabel();
    void ShowNodes();
    std::vector<engine::Transform*> nodes_;  // every node of the rows, in arrow order
    bool stepActive_ = false;
    engine::TweenHandle timerFill_;
    engine::TweenHandle stepLabelDelay_;
    BeatFramework::EventToken restartToken_ = 0;
};

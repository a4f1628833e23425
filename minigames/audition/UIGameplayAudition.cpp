/*
 * Runs an Audition game: after the tap and the ready/go sequence it loads a step of random arrows,
 * judges pad and key presses against them, and then moves on, offers a revive or ends the run.
 * LoadStep opens a step for judging and CheckFinishStep or FailStep closes it; stepActive_ marks
 * that span, so a step is judged once although the last arrow and the timer can both end it.
 * currentStep is the 0-based step, moved on by a pass or a revive and left alone by a failure.
 * Steps past the level's table form the endless mode, which continues from the last table row's
 * values. Delays and the step timer run on the game clock, so a pause holds them.
 */
#include "minigames/audition/UIGameplayAudition.h"

#include <fmt/format.h>
#include <algorithm>
#include <functional>
#include <optional>

#include "framework/audio/AudioMgr.h"
#include "framework/config/GameConfig.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ArrowPad.h"
#include "game/screens/ScreenParts.h"
#include "game/stage/GameplayMgr.h"
#include "minigames/audition/PopupAuditionEndlessFailed.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITweens.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Seconds of game time of the run's fixed delays.
constexpr double kReadyDelay = 0.3;       // tap -> "Ready"
// Together the three start delays put the first step 0.3 + 1.0 + 1.0 = 2.3 seconds after the tap.
constexpr double kGoDelay = 1.0;          // "Ready" -> "Go"
constexpr double kFirstStepDelay = 1.0;   // "Go" -> first step
// Must stay longer than kStepLabelDelay: LoadStep cancels a label that is still pending. As set,
// the label appears 1.0 second before the next step loads.
constexpr double kNextStepDelay = 2.3;    // passed step -> next step
constexpr double kStepLabelDelay = 1.3;   // passed step -> "Step : n"
constexpr double kReviveStepDelay = 1.0;  // revive -> next step

// The endless ramp takes GameConfig::DeltaTimeReduceEndlessMode off the time per arrow at each
// step, within these bounds; the arrow count grows when the counter is at 0, which then
// restarts at GameConfig::MaxStepIncreaseNode.
constexpr float kMinTimePerNode = 0.1f;
// The bounds limit the time a step uses, not the running value of the ramp, which keeps falling
// below the minimum.
constexpr float kMaxTimePerNode = 5.0f;

// Average seconds per arrow above which a clean step earns the lower praise words.
constexpr float kCoolAbove = 1.0f;
constexpr float kAmazingAbove = 0.6f;

// Degrees about the screen's normal of an arrow picture (drawn pointing up), counter-clockwise.
float ArrowDegrees(DirectionType d) {
    switch (d) {
        case DirectionType::Up:
            return 0.f;
        case DirectionType::Down:
            return 180.f;
        case DirectionType::Left:
            return 90.f;
        case DirectionType::Right:
            return -90.f;
    }
    return 0.f;
}

// `what` is the name of the event parameter, such as "WinLevel"; the 0-based level is logged from
// 1.
void LogAudition(const char* what, int level) {
    AnalyticsLogMgr::FireBaseLogEvent(
        "PlayMiniGame", {{"GameType", "Audition"}, {what, std::to_string(level + 1)}});
}

// Callers pass the index of the passed step as the slot, so the beat of table row k lands in slot
// k.
void ApplyBeatToSlot(int slot, const std::string& idBeat) {
    if (Root() && Root()->gameplayMgr) Root()->gameplayMgr->ApplyBeatAuditionToSlot(slot, idBeat);
}

engine::GameObject* ShowGameplayPopup(UIName name) {
    return Root() && Root()->popupMgr
               ? Root()->popupMgr->ShowPopup(name, CanvasType::CanvasPopupGameplay)
               : nullptr;
}

}  // namespace

// --- set-up ---

void UIGameplayAudition::Awake() {
    BaseUI::Awake();
    // Lets the popups reach this screen to revive or continue the run.
    if (Root() && Root()->uiMgr) Root()->uiMgr->uiGameplayAudition = this;
}

void UIGameplayAudition::GetAllComponents() {
    BaseUI::GetAllComponents();
    engine::Transform* t = transform();
    if (engine::GameObject* g = FindPart(t, "containNodes")) trContainNode = g->transform();
    if (engine::GameObject* g = FindPart(t, "imgTimeCooldown"))
        img_TimeCooldown = g->GetComponent<engine::Image>();
    goContainPreStart = FindPart(t, "containPreStart");
    engine::Transform* pre = goContainPreStart ? goContainPreStart->transform() : nullptr;
    btTapToStart = FindButton(pre, "bt_TapToStart");
    go_Ready = FindPart(pre, "go_ready");
    go_Go = FindPart(pre, "go_go");
    if (engine::GameObject* g = FindPart(t, "txt_step")) txt_Step = g->GetComponent<engine::Text>();
    bt_changeBg = FindButton(t, "bt_changebg");
    if (engine::GameObject* combo = FindPart(t, "trContainTextCombo")) {
        // A word missing from the prefab gets no entry, and CalculatorComboText then shows nothing
        // for it.
        const std::pair<ComboType, const char*> words[] = {{ComboType::Amazing, "amazing"},
                                                           {ComboType::Cool, "cool"},
                                                           {ComboType::Great, "great"},
                                                           {ComboType::Perfect, "perfect"}};
        for (const auto& [type, name] : words)
            if (engine::GameObject* g = FindPart(combo->transform(), name)) dictComboText[type] = g;
    }
    if (!trContainNode || !img_TimeCooldown || !goContainPreStart || !txt_Step)
        engine::Log::Error(
            "the Audition screen lacks one of containNodes, imgTimeCooldown, containPreStart, "
            "txt_step");
    // Node k of the step is the k-th node of the rows, rows in order.
    if (trContainNode)
        for (engine::Transform* row : trContainNode->children())
            for (engine::Transform* node : row->children()) nodes_.push_back(node);
    // Only logged: LoadStep cuts a step down to the nodes that exist.
    if (nodes_.size() < static_cast<size_t>(MAX_NODE_STEP))
        engine::Log::Error("the Audition screen has {0} arrow nodes; a step may need {1}",
                           nodes_.size(), MAX_NODE_STEP);
}

void UIGameplayAudition::SetUIEvents() {
    engine::Transform* t = transform();
    if (engine::GameObject* pad = FindPart(t, "pad")) {
        // Pad taps and the arrow keys read in Update share OnClickArrow, so both obey the same
        // rules.
        BindArrowPad(pad->transform(), [this](DirectionType d) { OnClickArrow(d); });
    } else {
        engine::Log::Error("the Audition screen has no pad");
    }
    OnClick(t, "bt_TapToStart", [this] { StartSequence(); });
    OnClick(t, "bt_setting", [] { ShowGameplayPopup(UIName::PopupSetting); });
    OnClick(t, "bt_home", [] {
        if (Root() && Root()->sceneMgr) Root()->sceneMgr->BackToHome();
    });
    OnClick(t, "bt_changebg", [this] {
        // Stored, so Start keeps the "tagNew" badge hidden from now on.
        PrefsMgr::SetIsClickChangeBg(true);
        SetShown(bt_changeBg ? FindPart(bt_changeBg->transform(), "tagNew") : nullptr, false);
        ShowGameplayPopup(UIName::PopupChooseBackground);
    });
}

void UIGameplayAudition::AddDelegateEvent() {
    // The token is kept because RemoveDelegateEvent needs it to take off this listener.
    if (Root() && Root()->gameEvents)
        restartToken_ = Root()->gameEvents->onRestart.AddListener([this] { ResetRun(); });
}

void UIGameplayAudition::RemoveDelegateEvent() {
    if (Root() && Root()->gameEvents) Root()->gameEvents->onRestart.RemoveListener(restartToken_);
}

void UIGameplayAudition::Start() {
    SetShown(bt_changeBg ? FindPart(bt_changeBg->transform(), "tagNew") : nullptr,
             !PrefsMgr::IsClickChangeBg());
    if (!PrefsMgr::IsShowTutorialAudition()) {
        // Marked as shown before the popup is asked for, so the tutorial is not offered again even
        // if it fails to open.
        PrefsMgr::SetIsShowTutorialAudition(true);
        ShowGameplayPopup(UIName::PopupTutorialAudition);
    }
}

void UIGameplayAudition::OnEnable() {
    ResetRun();
}

void UIGameplayAudition::OnDisable() {
    StopTimer();
    StopPendingDelays();
    // StopPendingDelays leaves the label's delay running, so it is stopped separately here, as in
    // ResetRun.
    stepLabelDelay_.Kill();
}

void UIGameplayAudition::Update() {
    // Takes at most one arrow key per frame.
    if (const std::optional<DirectionType> dir = ArrowKeyDown(
            {DirectionType::Right, DirectionType::Left, DirectionType::Up, DirectionType::Down}))
        OnClickArrow(*dir);
}

// --- run ---

const std::vector<DataLevelAudition>* UIGameplayAudition::LevelSteps() const {
    if (!Root() || !Root()->gameDataMgr) return nullptr;
    const auto& levels = Root()->gameDataMgr->dataAuditionMode;
    // Looked up afresh at each call, so a newly chosen level is picked up without any set-up here.
    // The result points into the shared table and is null for an index outside it, which callers
    // must check.
    int index = GeneralVariables::levelAuditionSelected;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::Error("Audition level index {0} is outside the table of {1} levels", index,
                           levels.size());
        return nullptr;
    }
    return &levels[static_cast<size_t>(index)].dataLevel;
}

// Brings the screen back to "tap to start" on each enable and on the restart event. The timers go
// first, so that nothing from the old run can load or judge a step in the new one.
void UIGameplayAudition::ResetRun() {
    StopTimer();
    StopPendingDelays();
    stepLabelDelay_.Kill();
    currentStep = 0;
    cntClickPad = 0;
    cntClickRight = 0;
    cntClickFail = 0;
    ResetComboText();
    SetShown(btTapToStart ? btTapToStart->gameObject() : nullptr, true);
    SetShown(goContainPreStart, true);
    SetShown(go_Ready, false);
    SetShown(go_Go, false);
    SetShown(trContainNode ? trContainNode->gameObject() : nullptr, false);
    SetShown(txt_Step ? txt_Step->gameObject() : nullptr, false);
    isFinishedGame = false;
    // Table steps overwrite these two values as they load; the endless ramp then climbs from the
    // last of them.
    totalNodeLastStep = 0;
    timePerNodeLastStep = 0.f;
    // Allows one revive offer in the new run.
    isShowRevive = false;
    // Every run climbs the same endless ramp, from its first step.
    cntStepIncreaseNode = 0;
    // Until the first step loads there is nothing to judge: keys pressed during ready/go are
    // not held against the last step of the previous run.
    stepActive_ = false;
}

void UIGameplayAudition::StartSequence() {
    SetShown(btTapToStart ? btTapToStart->gameObject() : nullptr, false);
    // Stops a sequence that is still under way, so two of them cannot both reach StartGame.
    sequenceStart.Kill();
    // Each stage replaces the handle with the next one, so one Kill stops the sequence.
    auto stage = [this](double seconds, const char* label, std::function<void()> then) {
        sequenceStart =
            engine::Tweens::DelayedCall(
                {.clock = engine::Clock::Game, .periodSeconds = seconds, .label = label},
                std::move(then))
                .SetLink(this);
    };
    // The nested callbacks hold their own copy of `stage`, because the local one is gone by the
    // time they run.
    stage(kReadyDelay, "readyShown", [this, stage] {
        SetShown(go_Ready, true);
        stage(kGoDelay, "goShown", [this, stage] {
            SetShown(go_Go, true);
            stage(kFirstStepDelay, "firstStep", [this] { StartGame(); });
        });
    });
}

void UIGameplayAudition::StartGame() {
    SetShown(trContainNode ? trContainNode->gameObject() : nullptr, true);
    // Hides the tap button's panel together with "Ready" and "Go", which are looked up inside it.
    SetShown(goContainPreStart, false);
    LoadStep();
}

// Counts the failed step as passed and goes on with the next. If step 5 of 10 failed, currentStep
// goes from 4 to 5, row 4's beat goes to slot 4, and step 6 loads after a second. If step 10
// failed, currentStep reaches the table length and the level is won.
void UIGameplayAudition::Revive() {
    const auto* steps = LevelSteps();
    if (!steps) return;
    const int tableLength = static_cast<int>(steps->size());
    // A revive needs a step that is already closed and still lies in the table. While a step is
    // being judged, or in endless mode, it would skip a step or read past the table.
    if (stepActive_ || currentStep >= tableLength) {
        engine::Log::Error("Audition revive without a failed table step (step {0} of {1})",
                           currentStep + 1, tableLength);
        return;
    }
    currentStep += 1;
    StopTimer();
    ApplyBeatToSlot(currentStep - 1, (*steps)[static_cast<size_t>(currentStep - 1)].idBeat);
    // The revived step counts as passed: a shown label names the next one at once.
    ReaimStepLabel();
    if (currentStep < tableLength) {
        // Replaces any waiting load, so one step is not loaded twice.
        tweenDelayStep.Kill();
        tweenDelayStep = engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                                      .periodSeconds = kReviveStepDelay,
                                                      .label = "stepAfterRevive"},
                                                     [this] { LoadStep(); })
                             .SetLink(this);
    } else {
        ShowGameplayPopup(UIName::PopupAuditionVictory);
        LogAudition("WinLevel", GeneralVariables::levelAuditionSelected);
    }
}

// --- step ---

void UIGameplayAudition::LoadStep() {
    const auto* steps = LevelSteps();
    if (!steps) return;
    // The praise word later measures the step's average time per arrow from this moment.
    markTimeStartStep = static_cast<float>(engine::Time::time());
    StopTimer();
    if (img_TimeCooldown) img_TimeCooldown->fillAmount = 1.f;
    // The first endless step follows the victory popup, with no pass to move the label.
    ReaimStepLabel();

    int arrows = 0;
    int missesAllowed = 0;
    float timePerNode = 0.f;
    if (currentStep < static_cast<int>(steps->size())) {
        const DataLevelAudition& row = (*steps)[static_cast<size_t>(currentStep)];
        arrows = row.maxNode;
        timePerNode = row.timePerNode;
        missesAllowed = row.maxWrongNode;
        // Kept even though this step does not need them: after the last table row they are the
        // base of the endless ramp.
        totalNodeLastStep = row.maxNode;
        timePerNodeLastStep = row.timePerNode;
    } else {
        // Each endless step is faster than the one before until the lower bound holds.
        timePerNodeLastStep -= GameConfig::DeltaTimeReduceEndlessMode;
        timePerNode = std::clamp(timePerNodeLastStep, kMinTimePerNode, kMaxTimePerNode);
        // The counter starts a run at 0, so the first endless step already adds an arrow. If
        // MaxStepIncreaseNode were 2, the steps would go: add, keep, keep, add.
        if (cntStepIncreaseNode <= 0) {
            totalNodeLastStep += 1;
            cntStepIncreaseNode = GameConfig::MaxStepIncreaseNode;
        } else {
            cntStepIncreaseNode -= 1;
        }
        // Only the number used is limited; totalNodeLastStep itself goes on growing.
        arrows = std::clamp(totalNodeLastStep, 0, static_cast<int>(MAX_NODE_STEP));
        missesAllowed = GameConfig::MaxWrongNodeEndlessMode;
    }
    // A step longer than the screen's nodes could not be shown or judged.
    if (arrows > static_cast<int>(nodes_.size())) {
        engine::Log::Error("Audition level {0} step {1} asks for {2} arrows; the screen shows {3}",
                           GeneralVariables::levelAuditionSelected + 1, currentStep + 1, arrows,
                           nodes_.size());
        arrows = static_cast<int>(nodes_.size());
    }
    totalNodeCurrentStep = arrows;
    totalNodeWrongCurrentStep = missesAllowed;
    timePerNodeCurrentStep = timePerNode;
    // Must come before ShowNodes, which turns each node by the direction drawn here.
    GenerateRandomArrowStep(arrows);

    if (img_TimeCooldown) {
        // The bar is the step's time limit as well as its picture: when it is empty the step is
        // judged. Five arrows at 0.8 seconds each give 4 seconds for the whole step, not a limit
        // per arrow.
        timerFill_ = engine::UITweens::FillAmount(
                         {.clock = engine::Clock::Game,
                          .durationSeconds = static_cast<double>(timePerNode) * arrows,
                          .label = "stepTimeBar"},
                         img_TimeCooldown, 0.f)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([this] { CheckFinishStep(); });
    }
    ShowNodes();
    cntClickPad = 0;
    cntClickRight = 0;
    cntClickFail = 0;
    // Set last, so no press is judged before the arrows, nodes and counters belong to the new
    // step.
    stepActive_ = true;
}

void UIGameplayAudition::GenerateRandomArrowStep(int maxNode) {
    dataArrowStep.clear();
    (void)engine::Random::Range(0, 4);  // the first draw is thrown away
    // Draws are independent, so the same direction may come several times in a row. Entry k
    // belongs to node k.
    for (int i = 0; i < maxNode; ++i)
        dataArrowStep.push_back(static_cast<DirectionType>(engine::Random::Range(0, 4)));
}

void UIGameplayAudition::ShowNodes() {
    const int arrows = totalNodeCurrentStep;
    // Rounds up to whole rows. If a row held 6 nodes, 8 arrows would need 1 + 1 = 2 rows and 12
    // arrows 2 + 0 = 2.
    const int rowsActive = arrows / MAX_NODE_PERROW + (arrows % MAX_NODE_PERROW != 0 ? 1 : 0);
    engine::Log::Debug("cntRowActive {0}", rowsActive);
    engine::Log::Debug("cntNodeStep {0}", arrows);
    nodesCurrentStep.clear();
    if (!trContainNode) return;
    // Switching rows and nodes runs their hooks: both are walked as snapshots.
    int k = 0;
    trContainNode->ForEachChild([&](engine::Transform* row, int r) {
        row->gameObject()->SetActive(r < rowsActive);
        row->ForEachChild([&](engine::Transform* node) {
            engine::GameObject* right = FindPart(node, "right");
            engine::GameObject* wrong = FindPart(node, "wrong");
            // Nodes are reused from step to step, so the marks of the previous step have to be
            // cleared.
            SetShown(right, false);
            SetShown(wrong, false);
            // k runs on across the rows, hidden ones included, and so numbers the nodes in the
            // same order as the drawn arrows.
            const bool shown = k < arrows;
            node->gameObject()->SetActive(shown);
            if (shown) {
                nodesCurrentStep.push_back(node);
                const float degrees = ArrowDegrees(dataArrowStep[static_cast<size_t>(k)]);
                // The plain, right and wrong pictures each carry their own arrow; all are turned,
                // so the direction stays the same when a mark appears.
                for (engine::GameObject* holder : {node->gameObject(), right, wrong}) {
                    engine::GameObject* arrow =
                        holder ? FindPart(holder->transform(), "arrow") : nullptr;
                    if (arrow) arrow->transform()->SetLocalRotation(degrees);
                }
            }
            ++k;
        });
    });
}

// Ends a step after its last arrow or when its time is up. With 8 arrows and 2 misses allowed, 6
// right presses leave 2 misses and pass; 5 leave 3 and fail.
void UIGameplayAudition::CheckFinishStep() {
    StopTimer();
    // Whichever of the two comes second finds the step already closed and does nothing.
    if (!stepActive_) return;
    stepActive_ = false;
    // Wrong entries and arrows never entered both count as misses.
    if (totalNodeWrongCurrentStep >= totalNodeCurrentStep - cntClickRight)
        NextStep();
    else
        FailStep();
}

void UIGameplayAudition::FailStep() {
    // Needed here as well, because too many wrong presses lead straight here without passing
    // through CheckFinishStep.
    stepActive_ = false;
    const auto* steps = LevelSteps();
    const int tableLength = steps ? static_cast<int>(steps->size()) : 0;
    // currentStep still names the failed step. Past the table there is no revive offer, so an
    // endless run ends at its first failed step.
    if (currentStep >= tableLength) {
        if (engine::GameObject* popup = ShowGameplayPopup(UIName::PopupAuditionEndlessFailed))
            if (auto* endless = popup->GetComponent<PopupAuditionEndlessFailed>())
                endless->SetContentUI(currentStep);
        StopPendingDelays();
    } else if (!isShowRevive) {
        ShowGameplayPopup(UIName::PopupAuditionRevive);
        // From now on, a failed table step in this run goes to the failure popup.
        isShowRevive = true;
    } else {
        ShowGameplayPopup(UIName::PopupAuditionFailed);
        LogAudition("FailedLevel", GeneralVariables::levelAuditionSelected);
        StopPendingDelays();
    }
}

// Raises currentStep first, so from here on the passed step is currentStep - 1 and the upcoming
// one is currentStep.
void UIGameplayAudition::NextStep() {
    currentStep += 1;
    StopTimer();
    const auto* steps = LevelSteps();
    if (!steps) return;
    const int tableLength = static_cast<int>(steps->size());
    if (currentStep < tableLength)
        ApplyBeatToSlot(currentStep - 1, (*steps)[static_cast<size_t>(currentStep - 1)].idBeat);
    // True just once on the way up: in a table of 10, passing step 10 makes currentStep 10. It
    // returns without scheduling a step, as the victory popup decides whether endless mode
    // follows; later passes give 11 and more and skip both beat branches.
    if (currentStep == tableLength) {
        ShowGameplayPopup(UIName::PopupAuditionVictory);
        ApplyBeatToSlot(currentStep - 1, (*steps)[static_cast<size_t>(currentStep - 1)].idBeat);
        LogAudition("WinLevel", GeneralVariables::levelAuditionSelected);
        return;
    }
    // A passed endless step adds no beat.
    tweenDelayStep.Kill();
    tweenDelayStep =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = kNextStepDelay, .label = "nextStep"},
            [this] { LoadStep(); })
            .SetLink(this);
    // Must run before the scheduled LoadStep, which resets the click counters and start time that
    // it reads.
    CalculatorComboText();
    stepLabelDelay_.Kill();
    stepLabelDelay_ =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = kStepLabelDelay, .label = "stepLabel"},
            [this] {
                if (!txt_Step) return;
                // Read now, not at the pass: the number of the step that comes next.
                txt_Step->text = fmt::format("Step : {0}", currentStep + 1);
                txt_Step->gameObject()->SetActive(true);
            })
            .SetLink(this);
}

// Drops a pending label change and corrects the number at once, but only on a label already
// visible; a hidden one stays hidden.
void UIGameplayAudition::ReaimStepLabel() {
    stepLabelDelay_.Kill();
    if (txt_Step && txt_Step->gameObject()->activeSelf())
        txt_Step->text = fmt::format("Step : {0}", currentStep + 1);
}

void UIGameplayAudition::CalculatorComboText() {
    // A step passed with misses keeps this word however fast it was.
    ComboType combo = ComboType::Great;
    if (totalNodeCurrentStep - cntClickRight <= 0 && totalNodeCurrentStep > 0) {
        // The arrow count was checked above, so this cannot divide by zero. Five arrows in 6
        // seconds average 1.2 and earn Cool, in 4 seconds 0.8 and Amazing, in 2.5 seconds 0.5 and
        // Perfect.
        const float average = (static_cast<float>(engine::Time::time()) - markTimeStartStep) /
                              static_cast<float>(totalNodeCurrentStep);
        engine::Log::Debug("averageTimePernode {0}", average);
        combo = average > kCoolAbove      ? ComboType::Cool
                : average > kAmazingAbove ? ComboType::Amazing
                                          : ComboType::Perfect;
    }
    auto it = dictComboText.find(combo);
    if (it == dictComboText.end() || !it->second) return;
    // Shown again from the start, so its own timer hides it after a full showing.
    it->second->SetActive(false);
    it->second->SetActive(true);
    engine::UITweens::PunchScale(
        {.clock = engine::Clock::Game, .durationSeconds = 0.45, .label = "comboPunch"},
        it->second->transform(), {0.25f, 0.25f, 0.f}, 6, 0.6f);
}

void UIGameplayAudition::ResetComboText() {
    for (auto& [type, go] : dictComboText) SetShown(go, false);
}

// --- judging ---

void UIGameplayAudition::OnClickArrow(DirectionType arrowType) {
    // Presses are ignored after the run is finished, between steps, and once the step has all its
    // entries.
    if (isFinishedGame || !stepActive_ || cntClickPad >= totalNodeCurrentStep) return;
    // A paused game (settings, tutorial) takes no arrows: its step timer stands still.
    if (engine::Time::timeScale() <= 0.f) return;
    // The number of presses so far is also the index of the arrow to match. A wrong press uses up
    // its arrow too, so it cannot be tried again.
    const size_t k = static_cast<size_t>(cntClickPad);
    engine::Transform* node = k < nodesCurrentStep.size() ? nodesCurrentStep[k] : nullptr;
    AudioMgr* audio = Root() ? Root()->audioMgr.get() : nullptr;
    if (k < dataArrowStep.size() && arrowType == dataArrowStep[k]) {
        SetShown(node ? FindPart(node, "right") : nullptr, true);
        if (audio) audio->PlaySound(SoundID::ClickNodeSuccess, false);
        cntClickRight += 1;
    } else {
        cntClickFail += 1;
        SetShown(node ? FindPart(node, "wrong") : nullptr, true);
        if (audio) audio->PlaySound(SoundID::ClickNodeFail, true);
    }
    cntClickPad += 1;
    // The last arrow is left to CheckFinishStep, and the return keeps the miss check below from
    // failing the same step a second time.
    if (cntClickPad >= totalNodeCurrentStep) {
        CheckFinishStep();
        return;
    }
    // Ends a step that can no longer be passed without waiting for the rest: with 2 misses
    // allowed, the third wrong press fails it at once.
    if (cntClickFail > totalNodeWrongCurrentStep) {
        StopTimer();
        FailStep();
    }
}

void UIGameplayAudition::StopTimer() {
    timerFill_.Kill();
}

// Stops whatever could still load a step: the wait for the next one and the ready/go sequence.
void UIGameplayAudition::StopPendingDelays() {
    tweenDelayStep.Kill();
    sequenceStart.Kill();
}

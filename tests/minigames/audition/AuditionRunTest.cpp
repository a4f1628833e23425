// The rules of an Audition run on the play screen: arrows entered by keys and pad, the judging
// of a step (misses, time out), the praise words, the beats a passed step adds to the band, the
// input that is not judged, and the endless ramp. Level 1 of the test table (see the fixture):
// 5 arrows at 1.2 s with 1 miss | 3 arrows at 0.8 s, no miss | 6 arrows at 0.3 s, 1 miss.

#include <cmath>

#include "framework/audio/AudioMgr.h"
#include "framework/data/GameDataMgr.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/minigames/audition/AuditionFixture.h"

using namespace auditiontest;
using BeatFramework::UIName;

namespace {

class AuditionRunTest : public AuditionTest {
protected:
    void SetUp() override {
        AuditionTest::SetUp();
        EnterDirect(0);
        StartRun();
    }

    engine::GameObject* NodeMark(int k, const char* mark) const {
        return Screen()->nodesCurrentStep.at(static_cast<size_t>(k))->Find(mark)->gameObject();
    }
    float Fill() const { return Screen()->img_TimeCooldown->fillAmount; }
    engine::GameObject* Word(const std::string& name) const {
        const std::pair<const char*, ComboType> words[] = {{"amazing", ComboType::Amazing},
                                                           {"cool", ComboType::Cool},
                                                           {"great", ComboType::Great},
                                                           {"perfect", ComboType::Perfect}};
        for (const auto& [n, type] : words)
            if (name == n) return Screen()->dictComboText.at(type);
        return nullptr;
    }
    /// Passes the current step at once and waits for the next one.
    void PassStep() {
        EnterRight(Screen()->totalNodeCurrentStep);
        ASSERT_TRUE(WaitNextStep());
    }
};

}  // namespace

TEST_F(AuditionRunTest, KeysAndPadButtonsEnterTheArrowsInOrder) {
    ASSERT_EQ(Screen()->totalNodeCurrentStep, 5);
    ASSERT_EQ(Screen()->nodesCurrentStep.size(), 5u);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(ShownArrow(k), Screen()->dataArrowStep[static_cast<size_t>(k)]);

    EnterRight(1);  // a key
    EXPECT_TRUE(Visible(NodeMark(0, "right")));
    EXPECT_FALSE(Visible(NodeMark(0, "wrong")));

    const char* pad[] = {"pad/up", "pad/down", "pad/left", "pad/right"};
    ASSERT_TRUE(
        Tap(UIName::UIGameplayAudition, pad[static_cast<int>(ShownArrow(1))]));  // a pad button
    h->Step();
    EXPECT_EQ(Screen()->cntClickRight, 2);
    EXPECT_TRUE(Visible(NodeMark(1, "right")));

    EnterWrong();  // a wrong entry uses up its arrow
    EXPECT_EQ(Screen()->cntClickPad, 3);
    EXPECT_EQ(Screen()->cntClickFail, 1);
    EXPECT_TRUE(Visible(NodeMark(2, "wrong")));
    EXPECT_TRUE(root->audioMgr->GetAudioSource(BeatFramework::SoundID::ClickNodeFail)->isPlaying());

    // Two arrow keys in one frame: only the first of Right, Left, Up, Down counts.
    engine::Input::InjectKey(engine::KeyCode::LeftArrow, true);
    engine::Input::InjectKey(engine::KeyCode::RightArrow, true);
    h->Step();
    engine::Input::InjectKey(engine::KeyCode::LeftArrow, false);
    engine::Input::InjectKey(engine::KeyCode::RightArrow, false);
    h->Step();
    EXPECT_EQ(Screen()->cntClickPad, 4);
    EXPECT_EQ(Visible(NodeMark(3, "right")), ShownArrow(3) == DirectionType::Right);
}

TEST_F(AuditionRunTest, EveryArrowPictureTurnsToItsDirection) {
    // The picture, and the pictures of both marks, point where the arrow points.
    const std::pair<DirectionType, float> turns[] = {{DirectionType::Up, 0.f},
                                                     {DirectionType::Down, 180.f},
                                                     {DirectionType::Left, 90.f},
                                                     {DirectionType::Right, -90.f}};
    for (int k = 0; k < Screen()->totalNodeCurrentStep; ++k) {
        engine::Transform* node = Screen()->nodesCurrentStep[static_cast<size_t>(k)];
        for (const auto& [dir, deg] : turns) {
            if (Screen()->dataArrowStep[static_cast<size_t>(k)] != dir) continue;
            for (const char* part : {"arrow", "right/arrow", "wrong/arrow"})
                EXPECT_FLOAT_EQ(node->Find(part)->localRotation(), deg)
                    << "node " << k << " " << part;
        }
    }
}

// --- judging a step of 5 arrows with 1 miss allowed ---

struct StepCase {
    const char* name;
    const char* entries;  // R right, W wrong
    bool waitTimeOut;
    bool passes;
    bool failsAtOnce;
};

class StepJudging : public AuditionRunTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepJudging, MissesAndArrowsLeftCountAgainstTheAllowance) {
    const StepCase& c = GetParam();
    EnterSequence(c.entries);
    if (c.failsAtOnce) {
        // The step fails on the entry that used up the allowance, before its time runs out.
        EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));
        const float stopped = Fill();
        EXPECT_GT(stopped, 0.5f);
        h->Advance(1.0);
        EXPECT_FLOAT_EQ(Fill(), stopped);
        return;
    }
    if (c.waitTimeOut) {
        UntilStepTime(5.9);
        EXPECT_TRUE(Screen()->IsStepActive()) << "the bar of 5 x 1.2 s is not empty yet";
        UntilStepTime(6.05);
    }
    EXPECT_FALSE(Screen()->IsStepActive());
    EXPECT_EQ(Screen()->currentStep, c.passes ? 1 : 0);
    EXPECT_EQ(PopupShown(UIName::PopupAuditionRevive), !c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    FiveArrowsOneMiss, StepJudging,
    ::testing::Values(StepCase{"WrongFirstAndSecondFailAtOnce", "WW", false, false, true},
                      StepCase{"OneWrongAtTheFifthPasses", "RRRRW", false, true, false},
                      StepCase{"FourRightThenTimeOutPasses", "RRRR", true, true, false},
                      StepCase{"ThreeRightThenTimeOutFails", "RRR", true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the timer bar and the praise words ---

TEST_F(AuditionRunTest, TheBarOfThreeArrowsAtPointEightEmptiesAfterTwoPointFourSeconds) {
    PassStep();
    ASSERT_EQ(Screen()->totalNodeCurrentStep, 3);
    UntilStepTime(1.2);
    EXPECT_NEAR(Fill(), 0.5f, 0.01f);
    UntilStepTime(2.38);
    EXPECT_TRUE(Screen()->IsStepActive());
    UntilStepTime(2.42);
    EXPECT_FALSE(Screen()->IsStepActive());
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));  // no miss allowed, none entered
}

struct PraiseCase {
    const char* name;
    int step;             // 0: 5 arrows at 1.2 s with 1 miss; 1: 3 arrows at 0.8 s
    const char* entries;  // R right, W wrong; the last one lands at `lastAt`
    double lastAt;        // seconds after the step loaded
    const char* word;
};

class Praise : public AuditionRunTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(Praise, TheWordFollowsMissesAndTheAverageTimePerArrow) {
    const PraiseCase& c = GetParam();
    if (c.step == 1) PassStep();
    const std::string entries = c.entries;
    EnterSequence(entries.substr(0, entries.size() - 1));
    UntilStepTime(c.lastAt - 1.0 / 120);
    EnterSequence(entries.substr(entries.size() - 1));
    for (const char* w : {"amazing", "cool", "great", "perfect"})
        EXPECT_EQ(Visible(Word(w)), std::string(w) == c.word) << w;
    // The word hides itself after its showing.
    h->Advance(1.1);
    EXPECT_FALSE(Visible(Word(c.word)));
}

INSTANTIATE_TEST_SUITE_P(
    Words, Praise,
    ::testing::Values(PraiseCase{"ThreeRightInOnePointFiveIsPerfect", 1, "RRR", 1.5, "perfect"},
                      PraiseCase{"ThreeRightInTwoPointOneIsAmazing", 1, "RRR", 2.1, "amazing"},
                      PraiseCase{"FiveRightInFivePointFiveIsCool", 0, "RRRRR", 5.5, "cool"},
                      PraiseCase{"AMissIsGreatHoweverFast", 0, "RRRRW", 0.3, "great"}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the band ---

TEST_F(AuditionRunTest, APassedStepPutsItsBeatOnItsSlotInTimeWithTheBand) {
    const auto& steps = *Screen()->LevelSteps();
    PassStep();
    ASSERT_NE(Slot(0), nullptr);
    EXPECT_EQ(Slot(0)->id, steps[0].idBeat);
    EXPECT_TRUE(Slot(1)->IsSlotEmpty());
    // The second beat joins in the middle of the first one's loop.
    h->Advance(0.37);
    PassStep();
    EXPECT_EQ(Slot(1)->id, steps[1].idBeat);
    EXPECT_TRUE(Slot(2)->IsSlotEmpty());
    h->Advance(0.5);
    const double L = root->gameDataMgr->GetTimeLoopMode();
    auto phase = [L](SlotBeatController* s) { return std::fmod(s->soundBeat->time(), L); };
    ASSERT_TRUE(Slot(0)->soundBeat->isPlaying());
    ASSERT_TRUE(Slot(1)->soundBeat->isPlaying());
    double gap = std::fabs(phase(Slot(0)) - phase(Slot(1)));
    EXPECT_LT(std::min(gap, L - gap), 0.002) << "both beats are on the same place of the bar";
}

TEST_F(AuditionRunTest, TheNextStepLoadsTwoPointThreeSecondsAfterAPassWithItsNumber) {
    EnterRight(5);
    const double passedAt = engine::Time::time();
    engine::GameObject* label = Screen()->txt_Step->gameObject();
    h->Advance(1.2);
    EXPECT_FALSE(Visible(label));
    h->Advance(0.2);
    EXPECT_TRUE(Visible(label));
    EXPECT_EQ(Screen()->txt_Step->text, "Step : 2");
    ASSERT_TRUE(WaitNextStep());
    EXPECT_NEAR(engine::Time::time() - passedAt, 2.3, 2.0 / 120);
}

// The label names the step in play whenever it shows: after a revive, and in the first
// endless step, which follows the victory popup with no pass before it.
TEST_F(AuditionRunTest, TheStepLabelFollowsARevivedStepAndTheFirstEndlessStep) {
    auto label = [this] {
        return Visible(Screen()->txt_Step->gameObject()) ? Screen()->txt_Step->text : "hidden";
    };
    PassStep();
    EXPECT_EQ(label(), "Step : 2");
    EnterWrong();  // step 2 allows no miss: the revive offer
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionRevive));
    ASSERT_TRUE(Tap(UIName::PopupAuditionRevive, "panel/bt_revive"));
    ASSERT_TRUE(GrantReward());
    h->Step();
    EXPECT_EQ(label(), "Step : 3");
    ASSERT_TRUE(WaitNextStep());
    EXPECT_EQ(Screen()->currentStep, 2);
    EXPECT_EQ(label(), "Step : 3");

    EnterRight(6);
    h->Advance(0.5);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionVictory));
    EXPECT_EQ(label(), "Step : 3");
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_endless"));
    ASSERT_EQ(Screen()->currentStep, 3);
    EXPECT_EQ(label(), "Step : 4");
    PassStep();
    EXPECT_EQ(label(), "Step : 5");
}

// --- input that is not judged ---

TEST_F(AuditionRunTest, KeysBetweenAPassAndTheNextStepAreNotJudged) {
    // Passed by time out with four right: one arrow was never entered.
    EnterSequence("RRRR");
    UntilStepTime(6.05);
    ASSERT_EQ(Screen()->currentStep, 1);
    Press(DirectionType::Up);
    Press(DirectionType::Down);
    EXPECT_EQ(Screen()->currentStep, 1);
    EXPECT_TRUE(Slot(1)->IsSlotEmpty());
    ASSERT_TRUE(WaitNextStep());
    EXPECT_EQ(Screen()->cntClickPad, 0);
}

TEST_F(AuditionRunTest, KeysDuringReadyGoOfANewRunAreNotJudged) {
    EnterSequence("RRRRR");
    root->gameEvents->onRestart.Invoke();
    h->Step();
    EXPECT_FALSE(Screen()->IsStepActive());
    EXPECT_TRUE(Visible(Screen()->goContainPreStart));
    ASSERT_TRUE(Tap(UIName::UIGameplayAudition, "containPreStart/bt_TapToStart"));
    h->Advance(0.5);
    EXPECT_TRUE(Visible(Screen()->go_Ready));
    for (DirectionType d :
         {DirectionType::Up, DirectionType::Down, DirectionType::Left, DirectionType::Right})
        Press(d);
    ASSERT_TRUE(WaitNextStep());
    EXPECT_EQ(Screen()->currentStep, 0);
    EXPECT_EQ(Screen()->cntClickPad, 0);
    EXPECT_FALSE(Visible(Screen()->goContainPreStart));
}

TEST_F(AuditionRunTest, APausedGameTakesNoArrows) {
    ASSERT_TRUE(Tap(UIName::UIGameplayAudition, "top/bt_setting"));
    h->Step();
    ASSERT_TRUE(PopupShown(UIName::PopupSetting));
    const float fill = Fill();
    EnterRight(2);
    h->Advance(2.0);
    EXPECT_EQ(Screen()->cntClickPad, 0);
    EXPECT_FLOAT_EQ(Fill(), fill);  // the step timer stands still too
    ASSERT_TRUE(Tap(UIName::PopupSetting, "panel/bt_close"));
    h->Step();
    EnterRight(1);
    EXPECT_EQ(Screen()->cntClickRight, 1);
}

// --- endless mode ---

TEST_F(AuditionRunTest, EndlessStepsGrowEveryThirdStepAndSpeedUpToATenthOfASecond) {
    PassStep();
    PassStep();
    EnterRight(6);
    h->Advance(0.5);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionVictory));
    const int beats = root->gameplayMgr->CountSlotFilled();
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_endless"));
    // The last table row has 6 arrows at 0.3 s: the ramp starts from it.
    const int arrows[] = {7, 7, 7, 8, 8, 8, 9};
    const float perArrow[] = {0.265f, 0.23f, 0.195f, 0.16f, 0.125f, 0.1f, 0.1f};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(testing::Message() << "endless step " << i + 1);
        ASSERT_TRUE(Screen()->IsStepActive());
        EXPECT_EQ(Screen()->currentStep, 3 + i);
        EXPECT_EQ(Screen()->totalNodeCurrentStep, arrows[i]);
        EXPECT_NEAR(Screen()->timePerNodeCurrentStep, perArrow[i], 1e-4f);
        EXPECT_EQ(Screen()->totalNodeWrongCurrentStep, 1);
        PassStep();
    }
    EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), beats);  // endless steps add no beat
    EXPECT_EQ(CountEvents("PlayMiniGame", "ContinuePlayEndlessLevel", "1"), 1u);
}

TEST_F(AuditionRunTest, AnEndlessStepNeverAsksForMoreThanFourteenArrows) {
    UIGameplayAudition* s = Screen();
    for (int last : {13, 14, 20}) {
        s->currentStep = 10;
        s->totalNodeLastStep = last;
        s->cntStepIncreaseNode = 0;
        s->LoadStep();
        EXPECT_EQ(s->totalNodeCurrentStep, std::min(last + 1, 14)) << "after " << last;
        EXPECT_EQ(s->nodesCurrentStep.size(), static_cast<size_t>(s->totalNodeCurrentStep));
    }
}

TEST_F(AuditionRunTest, ARowAskingForMoreArrowsThanTheScreenHoldsPlaysFourteenAndPasses) {
    root->gameDataMgr->dataAuditionMode[0].dataLevel[0].maxNode = 20;
    UIGameplayAudition* s = Screen();
    s->currentStep = 0;
    s->LoadStep();
    EXPECT_EQ(s->totalNodeCurrentStep, 14);
    EXPECT_EQ(s->dataArrowStep.size(), 14u);
    EXPECT_EQ(s->nodesCurrentStep.size(), 14u);
    EXPECT_TRUE(
        engine::Log::Contains("Audition level 1 step 1 asks for 20 arrows; the screen shows 14"));
    // Every arrow shown is judged: fourteen right ones pass the step.
    EnterRight(14);
    EXPECT_TRUE(WaitNextStep());
}

TEST_F(AuditionRunTest, AnEarlyEndlessFailureShowsItsPopupOnceAndTheBandPlaysOn) {
    PassStep();
    PassStep();
    EnterRight(6);
    h->Advance(0.5);
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_endless"));
    ASSERT_FALSE(Screen()->isShowRevive);
    EnterSequence("RWW");
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionEndlessFailed));
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionRevive));  // endless failures offer no revive
    engine::GameObject* popup = BeatFramework::SimplePool::GetLastActiveobj(
        root->popupMgr->uiPrefabs[UIName::PopupAuditionEndlessFailed].uiPrefab);
    EXPECT_EQ(
        engine::Harness::Find(PartPath(UIName::PopupAuditionEndlessFailed, "panel/txt_maxStep"))
            ->GetComponent<engine::Text>()
            ->text,
        "Max Step : 4");
    // Not paused: the band plays on; the bar stays where it stopped; nothing else shows.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
    const float stopped = Fill();
    EnterSequence("RRRR");
    h->Advance(3.0);
    EXPECT_FLOAT_EQ(Fill(), stopped);
    EXPECT_EQ(BeatFramework::SimplePool::GetLastActiveobj(
                  root->popupMgr->uiPrefabs[UIName::PopupAuditionEndlessFailed].uiPrefab),
              popup);
    EXPECT_TRUE(Slot(0)->soundBeat->isPlaying());
}

TEST_F(AuditionRunTest, ALevelIndexOutsideTheTableLoadsNothing) {
    BeatFramework::GeneralVariables::levelAuditionSelected = 42;
    Screen()->currentStep = 0;
    Screen()->LoadStep();
    EXPECT_TRUE(engine::Log::Contains("Audition level index 42 is outside the table of 4 levels"));
    BeatFramework::GeneralVariables::levelAuditionSelected = -1;
    Screen()->NextStep();
    Screen()->Revive();
    EXPECT_TRUE(Slot(1)->IsSlotEmpty());
}

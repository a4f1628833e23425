// A player's first Audition game on the real levels: from the home screen to the level
// chooser, the tutorial, two steps passed with the arrow keys, a step failed, a revive by
// video, the rest of the level and the victory, then keep listening to the band.

#include <algorithm>

#include "framework/data/GameDataMgr.h"
#include "platform/engine/audio/AudioSource.h"
#include "tests/minigames/audition/AuditionFixture.h"

using namespace auditiontest;
using BeatFramework::UIName;

namespace {

class AuditionScenario : public AuditionTest {
protected:
    bool ownTable() const override { return false; }

    /// Enters the step's arrows as a player reads them, a little under a third of a second apart.
    void PlayStep() {
        const int arrows = Screen()->totalNodeCurrentStep;
        for (int k = 0; k < arrows; ++k) {
            h->Advance(0.25);
            EnterRight(1);
        }
    }
};

}  // namespace

TEST_F(AuditionScenario, FromHomeThroughAReviveToAFullBand) {
    BeatFramework::PrefsMgr::SetIsShowTutorialAudition(false);  // a new player

    // Home -> Audition -> level 1.
    ASSERT_TRUE(Tap(UIName::UIHome, "footer/row/bt_audition"));
    h->Advance(0.5);
    ASSERT_TRUE(PopupShown(UIName::PopupChooseLevelAudition));
    ASSERT_TRUE(Tap(UIName::PopupChooseLevelAudition,
                    "panel/levelList/viewport/containLevels/level_01/bt_play"));
    WaitOverlay();
    EXPECT_FALSE(PopupShown(UIName::PopupChooseLevelAudition));
    ASSERT_TRUE(PopupShown(UIName::UIGameplayAudition));
    EXPECT_EQ(CountEvents("PlayMiniGame", "Level", "1"), 1u);
    const auto& level = root->gameDataMgr->dataAuditionMode[0];
    const auto* gym = root->gameDataMgr->dictModePlayBeats.Find(BeatMode::Gym);
    ASSERT_EQ(level.dataLevel.size(), 6u);
    for (const auto& step : level.dataLevel)
        EXPECT_NE(std::find(gym->begin(), gym->end(), step.idBeat), gym->end()) << step.idBeat;

    // The tutorial comes first, once.
    ASSERT_TRUE(PopupShown(UIName::PopupTutorialAudition));
    h->Advance(1.0);
    ASSERT_TRUE(Tap(UIName::PopupTutorialAudition, "panel/bt_close"));
    h->Advance(0.5);

    // Two steps passed with the arrow keys; the band grows by one singer each.
    StartRun();
    for (int step = 0; step < 2; ++step) {
        PlayStep();
        ASSERT_TRUE(WaitNextStep()) << "step " << step + 1;
        EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), step + 1);
        EXPECT_EQ(Slot(step)->id, level.dataLevel[static_cast<size_t>(step)].idBeat);
    }

    // Step 3 goes wrong twice: the revive offer.
    h->Advance(0.4);
    EnterWrong();
    h->Advance(0.3);
    EnterWrong();
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionRevive));
    h->Advance(1.5);
    ASSERT_TRUE(Tap(UIName::PopupAuditionRevive, "panel/bt_revive"));
    h->Advance(1.0);  // the video plays
    ASSERT_TRUE(GrantReward());
    h->Step();
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionRevive));
    EXPECT_EQ(CountEvents("ClickReviveAudition", "Level", "1"), 1u);
    EXPECT_EQ(Slot(2)->id, level.dataLevel[2].idBeat);

    // The rest of the level, then the victory.
    ASSERT_TRUE(WaitNextStep());
    for (int step = 3; step < 6; ++step) {
        PlayStep();
        if (step < 5) {
            ASSERT_TRUE(WaitNextStep()) << "step " << step + 1;
        }
    }
    h->Advance(0.5);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionVictory));
    EXPECT_EQ(CountEvents("PlayMiniGame", "WinLevel", "1"), 1u);
    EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), 6);

    // Keep listening: the whole band plays on, the pad is done.
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_continue_listen"));
    h->Advance(2.0);
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionVictory));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Slot(i)->id, level.dataLevel[static_cast<size_t>(i)].idBeat) << "slot " << i;
        EXPECT_TRUE(Slot(i)->soundBeat->isPlaying()) << "slot " << i;
    }
    Press(DirectionType::Up);
    EXPECT_EQ(Screen()->currentStep, 6);
    EXPECT_TRUE(Screen()->isFinishedGame);
}

// Pictures of the Audition screens for a person to look at, saved in the build's screenshots
// folder: the level chooser, a run in progress, a praise word, and the revive, failure,
// victory, endless failure and tutorial popups. Each picture also checks that its screen is
// the one shown.

#include <filesystem>

#include "framework/ui/UIName.h"
#include "support/Screenshots.h"
#include "tests/minigames/audition/AuditionFixture.h"

using namespace auditiontest;
using BeatFramework::UIName;

namespace {

std::filesystem::path Shot(const std::string& name) {
    return testsupport::ScreenshotFile("audition_" + name + ".png");
}

class AuditionScreenshots : public AuditionTest {
protected:
    bool ownTable() const override { return false; }
};

}  // namespace

TEST_F(AuditionScreenshots, LevelChooser) {
    ASSERT_TRUE(Tap(UIName::UIHome, "footer/row/bt_audition"));
    h->Advance(0.5);
    EXPECT_TRUE(PopupShown(UIName::PopupChooseLevelAudition));
    EXPECT_TRUE(h->Screenshot(Shot("level_chooser")));
}

TEST_F(AuditionScreenshots, RunInProgressAndItsPopups) {
    EnterDirect(9);  // Ghost, hard: two rows of arrows from the start
    StartRun();
    EnterRight(6);
    ASSERT_TRUE(WaitNextStep());
    EnterRight(3);
    EnterWrong();
    h->Advance(0.3);
    EXPECT_TRUE(h->Screenshot(Shot("run")));

    // Let the step run out: the revive offer.
    ASSERT_TRUE(h->RunUntil([this] { return PopupShown(UIName::PopupAuditionRevive); }, 6.0));
    h->Advance(1.4);
    EXPECT_TRUE(h->Screenshot(Shot("revive")));

    // It expires: the failure popup.
    ASSERT_TRUE(h->RunUntil([this] { return PopupShown(UIName::PopupAuditionFailed); }, 6.0));
    h->Advance(0.3);
    EXPECT_TRUE(h->Screenshot(Shot("failed")));
}

TEST_F(AuditionScreenshots, VictoryAndEndlessFailure) {
    EnterDirect(0);  // Gym, easy: six steps
    StartRun();
    for (int step = 0; step < 6; ++step) {
        EnterRight(Screen()->totalNodeCurrentStep);
        if (step == 2) {
            h->Advance(0.25);  // the praise word at its largest
            EXPECT_TRUE(h->Screenshot(Shot("praise")));
        }
        if (step < 5) {
            ASSERT_TRUE(WaitNextStep());
        }
    }
    h->Advance(1.0);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionVictory));
    EXPECT_TRUE(h->Screenshot(Shot("victory")));

    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_endless"));
    ASSERT_TRUE(Screen()->IsStepActive());
    EnterWrong();
    EnterWrong();
    h->Advance(0.5);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionEndlessFailed));
    EXPECT_TRUE(h->Screenshot(Shot("endless_failed")));
}

TEST_F(AuditionScreenshots, Tutorial) {
    BeatFramework::PrefsMgr::SetIsShowTutorialAudition(false);
    EnterDirect(0);
    h->Advance(0.5);
    ASSERT_TRUE(PopupShown(UIName::PopupTutorialAudition));
    EXPECT_TRUE(h->Screenshot(Shot("tutorial")));
}

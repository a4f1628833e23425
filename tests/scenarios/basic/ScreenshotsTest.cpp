// Pictures of the basic mode's screens for review, at the phone's resolution and in the
// window's size: the home screen, settings, the tutorial, a full stage, the slot menu and the
// background picker. Written to the build's screenshots folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "support/CaseName.h"
#include "support/GameSession.h"
#include "support/Screenshots.h"

using namespace session;

namespace {

struct ScreenSize {
    int width;
    int height;
};

class BasicScreenshots : public ::testing::TestWithParam<ScreenSize> {
protected:
    std::filesystem::path File(const std::string& state) const {
        return testsupport::ScreenshotFile("basic_" + state + "_" +
                                           std::to_string(GetParam().width) + "x" +
                                           std::to_string(GetParam().height) + ".png");
    }
    SessionDef Def() const {
        return {.screenWidth = GetParam().width, .screenHeight = GetParam().height};
    }
};

}  // namespace

TEST_P(BasicScreenshots, EveryScreenOfTheBasicMode) {
    GameSession g(Def());
    ASSERT_TRUE(g.BootToHome());
    g.harness().Advance(0.5);
    EXPECT_TRUE(g.harness().Screenshot(File("home")));

    g.Tap(kHome + "/top/bt_setting");
    g.harness().Step(10);
    EXPECT_TRUE(g.harness().Screenshot(File("settings")));
    g.Tap("CanvasPopupHome/PopupSetting (1)/panel/bt_close");

    g.Tap(ThemeCard("Gym"));
    g.AwaitCurtain();
    EXPECT_TRUE(g.harness().Screenshot(File("tutorial")));
    g.Tap("CanvasPopupGameplay/PopupTutorial (1)/panel/bt_close");
    // Every slot filled, row by row, with the theme's beats in bar order.
    const auto& ids = *Root().gameDataMgr->dictModePlayBeats.Find(BeatMode::Gym);
    size_t next = 0;
    engine::Transform* rows = Stage().trContainSlots.get();
    for (int r = 0; r < rows->childCount(); ++r)
        for (int k = 0; k < rows->GetChild(r)->childCount(); ++k)
            g.DragBeat(ids[next++], SlotPoint(r, k));
    EXPECT_EQ(Stage().CountSlotFilled(), static_cast<int>(next));
    g.harness().Advance(1.0);
    EXPECT_TRUE(g.harness().Screenshot(File("stage_full")));

    // The menu over a character at the edge of the top row and over one in the middle.
    // (Past the half second in which a press may still become a swipe.)
    g.TapSlot(SlotPoint(1, 0));
    g.harness().Advance(0.6);
    EXPECT_TRUE(g.harness().Screenshot(File("slot_menu_left_edge")));
    g.TapSlot(SlotPoint(1, 2));
    g.harness().Advance(0.6);
    EXPECT_TRUE(g.harness().Screenshot(File("slot_menu")));

    g.Tap(PlayButton("bt_changebg"));
    g.harness().Step(10);
    EXPECT_TRUE(g.harness().Screenshot(File("background_picker")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BasicScreenshots,
                         ::testing::Values(ScreenSize{1080, 2520}, ScreenSize{450, 1050}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             return testsupport::SizeName(p.param.width, p.param.height);
                         });

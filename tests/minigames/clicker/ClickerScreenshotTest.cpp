// Pictures of the Clicker for a person to look at: the chooser with five picks, the tutorial
// of the first game and a game of five collections with a bar filling, saved under the
// build's "screenshots" folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "ClickerFixture.h"
#include "ClickerScreens.h"
#include "framework/ui/PopupMgr.h"
#include "minigames/clicker/PopupChooseBeats.h"
#include "minigames/clicker/PopupTutorialGameClicker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "support/Screenshots.h"

using clickertest::ClickerTest;

TEST_F(ClickerTest, ScreenshotsOfTheChooserTheTutorialAndAGameOfFive) {
    // The game runs with its own ad layers, as recordAds is false. The checks only make sure that
    // each screen was reached and each file written; nothing compares the pictures.
    Boot({}, 1.0 / 120.0, false);
    ASSERT_TRUE(h->Click("CanvasHome/UIHome (1)/footer/row/bt_gameclicker"));
    h->Advance(0.5);
    PopupChooseBeats* chooser = clickertest::Shown<PopupChooseBeats>("CanvasPopupHome");
    ASSERT_NE(chooser, nullptr);
    int picked = 0;
    for (const auto& [id, button] : chooser->dictButtonBeats) {
        if (picked == 5) break;
        // Collections with the video mark are passed over, so each click is a plain pick. The
        // count below fails if fewer than five such collections exist.
        if (clickertest::MarkShown(button.get(), "ads")) continue;
        h->ClickAt(engine::Harness::ScreenPoint(button->gameObject()));
        ++picked;
    }
    ASSERT_EQ(chooser->CntBeatSelected(), 5);
    h->Advance(0.5);
    ASSERT_TRUE(h->Screenshot(testsupport::ScreenshotFile("clicker_chooser.png")));

    h->ClickAt(engine::Harness::ScreenPoint(chooser->bt_confirm->gameObject()));
    h->Advance(1.2);
    auto* tutorial = clickertest::Shown<PopupTutorialGameClicker>("CanvasPopupGameplay");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(h->Screenshot(testsupport::ScreenshotFile("clicker_tutorial.png")));

    ASSERT_TRUE(h->Click(tutorial->transform()->Find("panel/bt_close")->Path()));
    h->Advance(1.0);
    // Nine taps give 0.612 before decay, well short of the fifteen that change a character, so the
    // picture shows a partly filled bar. The other slot gets four taps, or 0.272. The offset lifts
    // the click from the slot's feet to the body.
    for (int k = 0; k < 9; ++k)
        h->ClickAt(engine::Harness::ScreenPoint(SlotObject(0)) + engine::Vec2{0, 180});
    for (int k = 0; k < 4; ++k)
        h->ClickAt(engine::Harness::ScreenPoint(SlotObject(3)) + engine::Vec2{0, 180});
    // Few enough frames to stay inside the one-second wait after the last tap, so neither bar has
    // begun to drain.
    h->Step(6);
    ASSERT_TRUE(h->Screenshot(testsupport::ScreenshotFile("clicker_game_five.png")));
}

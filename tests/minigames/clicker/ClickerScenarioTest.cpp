// A player's session: from the home screen into the Clicker, three collections picked, the
// tutorial closed, one character tapped until it turns into another, and back home.

#include <gtest/gtest.h>

#include <algorithm>

#include "ClickerFixture.h"
#include "ClickerScreens.h"
#include "game/screens/UIHome.h"
#include "minigames/clicker/PopupChooseBeats.h"
#include "minigames/clicker/PopupTutorialGameClicker.h"
#include "minigames/clicker/UIGameplayClicker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"

using clickertest::ClickerTest;
using clickertest::MarkShown;
using engine::Harness;

TEST_F(ClickerTest, APlayerPicksThreeCollectionsTapsACharacterUntilItChangesAndGoesHome) {
    Boot({}, 1.0 / 120.0, false);
    ASSERT_TRUE(h->Click("CanvasHome/UIHome (1)/footer/row/bt_gameclicker"));
    h->Advance(0.3);
    auto* chooser = clickertest::Shown<PopupChooseBeats>("CanvasPopupHome");
    ASSERT_NE(chooser, nullptr);

    // Three collections without the video mark, as the player sees them.
    std::vector<int> picked;
    for (const auto& [id, button] : chooser->dictButtonBeats) {
        if (picked.size() == 3) break;
        if (MarkShown(button.get(), "ads")) continue;
        h->ClickAt(Harness::ScreenPoint(button->gameObject()));
        EXPECT_TRUE(MarkShown(button.get(), "selected"));
        picked.push_back(id);
    }
    ASSERT_EQ(picked.size(), 3u);
    ASSERT_TRUE(h->Click(chooser->bt_confirm->transform()->Path()));
    h->Advance(0.5);

    // The first Clicker game: its screen, three slots singing, the tutorial on top.
    ASSERT_NE(clickertest::Shown<UIGameplayClicker>("CanvasGameplay"), nullptr);
    auto* tutorial = clickertest::Shown<PopupTutorialGameClicker>("CanvasPopupGameplay");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(h->Click(tutorial->transform()->Find("panel/bt_close")->Path()));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SlotObject(i)->activeSelf(), i < 3) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->audioSource->isPlaying()) << i;

    // Tapping the first character, on its body, until it changes.
    SlotBeatClickController* slot = Slot(0);
    const std::string before = slot->currentIdBeat;
    const engine::Vec2 body = Harness::ScreenPoint(SlotObject(0)) + engine::Vec2{0, 150};
    int taps = 0;
    while (slot->currentIdBeat == before && taps < 40) {
        h->ClickAt(body);
        ++taps;
        if (taps == 1) {
            EXPECT_TRUE(slot->IsBarShown());
        }
    }
    EXPECT_NE(slot->currentIdBeat, before);
    EXPECT_GE(taps, 15);
    EXPECT_LE(taps, 16) << "two frames of decay per tap cost at most one tap";
    const auto& variants = VariantsOf(picked[0]);
    EXPECT_NE(std::find(variants.begin(), variants.end(), slot->currentIdBeat), variants.end());
    EXPECT_EQ(Slot(1)->currentProgress, 0.f) << "the other slots were not touched";
    h->Advance(2.0);
    EXPECT_FALSE(slot->IsBarShown());

    // Home.
    auto* screen = clickertest::Shown<UIGameplayClicker>("CanvasGameplay");
    ASSERT_TRUE(h->Click(screen->transform()->Find("top/bt_home")->Path()));
    h->Advance(0.5);
    EXPECT_NE(clickertest::Shown<UIHome>("CanvasHome"), nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(SlotObject(i)->activeSelf()) << i;
}

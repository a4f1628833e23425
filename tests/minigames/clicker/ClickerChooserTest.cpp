// The Clicker's chooser: the video marks drawn once per run, the limit of five picks, the
// pick through a rewarded video, and the confirm that starts the game with the picks in the
// table's row order. Every check reads what the chooser shows.

#include <gtest/gtest.h>

#include <set>

#include "ClickerFixture.h"
#include "ClickerScreens.h"
#include "framework/ui/PopupMgr.h"
#include "minigames/clicker/PopupChooseBeats.h"
#include "minigames/clicker/UIGameplayClicker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"

using namespace BeatFramework;
using clickertest::ClickerTest;
using clickertest::MarkShown;

namespace {

// Ten collections with the ids 0 to 9 in ascending row order.
const char* kTenCollections =
    "id,iconPath,variant_1,variant_2,variant_3,variant_4,variant_5,variant_6,variant_7,variant_8,"
    "variant_9\n"
    "0,\"MiniGameClicker/Icons,collection_1\",gym_01,gym_03\n"
    "1,\"MiniGameClicker/Icons,collection_2\",wedding_01,wedding_03\n"
    "2,\"MiniGameClicker/Icons,collection_3\",ghost_01,ghost_03\n"
    "3,\"MiniGameClicker/Icons,collection_4\",squidgame_02,squidgame_04\n"
    "4,\"MiniGameClicker/Icons,collection_5\",old_01,old_03\n"
    "5,\"MiniGameClicker/Icons,collection_6\",office_01,office_03\n"
    "6,\"MiniGameClicker/Icons,collection_7\",baby_02,baby_03\n"
    "7,\"MiniGameClicker/Icons,collection_8\",children_01,children_05\n"
    "8,\"MiniGameClicker/Icons,collection_9\",student_01,student_04\n"
    "9,\"MiniGameClicker/Icons,collection_10\",ratdance_01,ratdance_03\n";

// The wording is also the key under which the popup manager files the toast, so ToastShown() finds
// it only while this text matches the chooser's message exactly.
constexpr const char* kToast = "You can only choose a maximum of 5 beats";

}  // namespace

class ClickerChooserTest : public ClickerTest {
protected:
    // Steps one frame after the click before looking the chooser up. The click is checked with
    // EXPECT because the ASSERT macros return without a value and cannot be used in a method that
    // returns a pointer.
    PopupChooseBeats* Open() {
        EXPECT_TRUE(h->Click("CanvasHome/UIHome (1)/footer/row/bt_gameclicker"));
        h->Step();
        return clickertest::Shown<PopupChooseBeats>("CanvasPopupHome");
    }
    void Close(PopupChooseBeats* chooser) {
        h->ClickAt(engine::Harness::ScreenPoint(
            chooser->transform()->Find("panel/bt_close")->gameObject()));
    }
    // Looks up by collection id, not by row. The two agree in the ten-row table, but not in a
    // table whose ids start at 1 or have gaps.
    engine::Button* Button(PopupChooseBeats* chooser, int id) {
        return chooser->dictButtonBeats.At(id).get();
    }
    void Tap(PopupChooseBeats* chooser, int id) {
        h->ClickAt(engine::Harness::ScreenPoint(Button(chooser, id)->gameObject()));
    }
    /// Taps the button of `id`; a marked one is picked through a rewarded video.
    void Pick(PopupChooseBeats* chooser, int id) {
        // Read before the tap, because it decides whether a video has to be rewarded afterwards.
        // The marks are drawn anew for a run, so tests that need certain ids picked go through
        // here instead of assuming which ones are free.
        const bool marked = MarkShown(Button(chooser, id), "ads");
        Tap(chooser, id);
        if (marked) Reward();
    }
    // Stands in for a video watched to its end. A failed ASSERT leaves only this helper: the
    // failure is recorded, but the calling test goes on.
    void Reward() {
        auto& layer = root->adsMgr->Layer(AdsNetwork::Applovin);
        ASSERT_TRUE(layer.callbackRewardvideoDone);
        // Called through a copy, so the callable stays alive even if the call clears or replaces
        // the layer's own member.
        auto reward = layer.callbackRewardvideoDone;
        reward();
    }
    std::set<int> Marked(PopupChooseBeats* chooser) {
        std::set<int> ids;
        for (const auto& [id, button] : chooser->dictButtonBeats)
            if (MarkShown(button.get(), "ads")) ids.insert(id);
        return ids;
    }
    // Counts the marks on the buttons, each adding 0 or 1. CntBeatSelected() is the chooser's own
    // count, so the tests can hold one against the other.
    int Selected(PopupChooseBeats* chooser) {
        int n = 0;
        for (const auto& [id, button] : chooser->dictButtonBeats)
            n += MarkShown(button.get(), "selected");
        return n;
    }
    // An entry for the text is not enough: the object must still exist and be active together with
    // all its parents.
    bool ToastShown() {
        auto it = root->popupMgr->dictPopupTexts.find(kToast);
        return it != root->popupMgr->dictPopupTexts.end() && it->second &&
               it->second->activeInHierarchy();
    }
};

TEST_F(ClickerChooserTest, FiveToSevenCollectionsCarryTheVideoMarkAndKeepItForTheRun) {
    Boot(kTenCollections);
    PopupChooseBeats* chooser = Open();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->dictButtonBeats.size(), 10u);
    int order = 0;
    for (const auto& [id, button] : chooser->dictButtonBeats)
        EXPECT_EQ(id, order++) << "the table's row order";
    const std::set<int> marks = Marked(chooser);
    EXPECT_GE(marks.size(), 5u);
    EXPECT_LE(marks.size(), 7u);
    EXPECT_EQ(Selected(chooser), 0);
    EXPECT_FALSE(chooser->bt_confirm->interactable);

    // Needs an unmarked button, since only that one is picked by a bare tap. With at most 7 of 10
    // marked, at least 3 are left, so the search result can be dereferenced.
    const int free = std::find_if(chooser->dictButtonBeats.begin(), chooser->dictButtonBeats.end(),
                                  [&](const auto& e) { return !marks.count(e.first); })
                         ->first;
    Tap(chooser, free);
    EXPECT_EQ(Selected(chooser), 1);
    Close(chooser);
    EXPECT_FALSE(chooser->gameObject()->activeSelf());

    EXPECT_EQ(Open(), chooser) << "the pooled chooser is reused";
    EXPECT_EQ(Marked(chooser), marks);
    EXPECT_EQ(Selected(chooser), 0) << "picks are cleared on every show";
    EXPECT_EQ(chooser->CntBeatSelected(), 0);
}

TEST_F(ClickerChooserTest, AMarkedCollectionIsPickedOnlyWhenTheVideoRewardsAndStaysUnmarked) {
    Boot(kTenCollections);
    PopupChooseBeats* chooser = Open();
    // The set is sorted, so this is the lowest marked id. It must not be empty, which the minimum
    // of five marks ensures.
    const int marked = *Marked(chooser).begin();
    Tap(chooser, marked);
    EXPECT_EQ(RecordingAds::Count("Applovin ShowRewardvideo General"), 1u);
    EXPECT_FALSE(MarkShown(Button(chooser, marked), "selected")) << "nothing before the reward";
    EXPECT_EQ(chooser->CntBeatSelected(), 0);
    Reward();
    EXPECT_FALSE(MarkShown(Button(chooser, marked), "ads"));
    EXPECT_TRUE(MarkShown(Button(chooser, marked), "selected"));
    EXPECT_EQ(chooser->CntBeatSelected(), 1);
    EXPECT_TRUE(chooser->bt_confirm->interactable);
    // Unpicked again without a video: the mark is gone for the run.
    Tap(chooser, marked);
    EXPECT_EQ(chooser->CntBeatSelected(), 0);
    // Still the one video from the first pick: the count would be 2 if unpicking had asked for
    // another.
    EXPECT_EQ(RecordingAds::Count("Applovin ShowRewardvideo General"), 1u);
    Close(chooser);
    Open();
    EXPECT_FALSE(MarkShown(Button(chooser, marked), "ads"));
}

TEST_F(ClickerChooserTest, ASixthPickShowsTheToastAndUnpickingEveryOneTakesTheConfirmAway) {
    Boot(kTenCollections);
    PopupChooseBeats* chooser = Open();
    for (int id = 0; id < 5; ++id) Pick(chooser, id);
    ASSERT_EQ(chooser->CntBeatSelected(), 5);
    EXPECT_FALSE(ToastShown());
    // Kept as a baseline because it depends on the draw: ids 0 to 4 may hold anything from no mark
    // to five.
    const size_t videos = RecordingAds::Count("Applovin ShowRewardvideo General");

    // A plain tap, not Pick(): whether or not 7 carries the mark, the limit is checked first and
    // no reward is due.
    Tap(chooser, 7);
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(chooser->CntBeatSelected(), 5);
    EXPECT_FALSE(MarkShown(Button(chooser, 7), "selected"));
    EXPECT_EQ(RecordingAds::Count("Applovin ShowRewardvideo General"), videos)
        << "no video past the limit";

    Tap(chooser, 3);
    EXPECT_EQ(chooser->CntBeatSelected(), 4);
    EXPECT_FALSE(MarkShown(Button(chooser, 3), "selected"));
    // Plain taps are enough here, as any mark on these ids went away when its video was rewarded.
    // With 3 already gone, the count falls from 4 to 0.
    for (int id : {0, 1, 2, 4}) Tap(chooser, id);
    EXPECT_EQ(chooser->CntBeatSelected(), 0);
    EXPECT_EQ(Selected(chooser), 0);
    EXPECT_FALSE(chooser->bt_confirm->interactable);
}

TEST_F(ClickerChooserTest, TheGameStartsWithThePicksInTheTablesOrderNotTheOrderOfTheTaps) {
    Boot(kTenCollections);
    PopupChooseBeats* chooser = Open();
    for (int id : {7, 2, 4}) Pick(chooser, id);
    ASSERT_EQ(chooser->CntBeatSelected(), 3);
    ASSERT_TRUE(h->Click(chooser->bt_confirm->transform()->Path()));
    // Tapped as 7, 2, 4 but listed as 2, 4, 7, because the rows stand in that order in the table.
    EXPECT_EQ(Game().beatsSelected, (std::vector<int32_t>{2, 4, 7}));
    EXPECT_EQ(GeneralVariables::gameMode, GameMode::Clicker);
    EXPECT_FALSE(chooser->gameObject()->activeSelf());
    EXPECT_NE(clickertest::Shown<UIGameplayClicker>("CanvasGameplay"), nullptr);
    // Position in the list decides the slot: the first pick in row order, 2, lands on slot 0.
    // Three picks fill slots 0 to 2, so slot 3 is switched off.
    EXPECT_EQ(Slot(0)->keyCollection, 2);
    EXPECT_EQ(Slot(1)->keyCollection, 4);
    EXPECT_EQ(Slot(2)->keyCollection, 7);
    EXPECT_FALSE(SlotObject(3)->activeSelf());
}

TEST_F(ClickerChooserTest, TheMarksFallOnTheRowsWhateverTheIdsAndOneCollectionStaysFree) {
    // The shipped table numbers its collections from 1.
    Boot();
    PopupChooseBeats* chooser = Open();
    ASSERT_EQ(chooser->dictButtonBeats.size(), 14u);
    const size_t marks = Marked(chooser).size();
    EXPECT_GE(marks, 5u);
    EXPECT_LE(marks, 7u);
}

TEST_F(ClickerChooserTest, AShortTableKeepsOneCollectionFreeOfTheMark) {
    // Three rows are fewer than the usual minimum of five marks, so the draw is capped at rows
    // minus one: 3 - 1 = 2. The ids 5, 9 and 12 lie beyond the row count, so they cannot pass for
    // row numbers.
    Boot(
        "id,iconPath,variant_1,variant_2\n"
        "5,\"MiniGameClicker/Icons,collection_1\",gym_01,gym_03\n"
        "9,\"MiniGameClicker/Icons,collection_2\",wedding_01,wedding_03\n"
        "12,\"MiniGameClicker/Icons,collection_3\",ghost_01,ghost_03\n");
    PopupChooseBeats* chooser = Open();
    // An exact number rather than a range, because every draw from 5 to 7 is above the cap of 2.
    EXPECT_EQ(Marked(chooser).size(), 2u);
}

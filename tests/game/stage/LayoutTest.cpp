// Where the stage puts its slots.

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Screen.h"
#include "tests/game/stage/StageFixture.h"

using namespace BeatFramework;
using namespace stagetest;

TEST(SlotLayout, AuditionRowsSplitTheStepsAsEvenlyAsTheRuleSays) {
    struct Case {
        int steps, perRow;
        std::vector<int> rows;
    } cases[] = {
        {3, 3, {1, 2}},        {5, 3, {2, 3}}, {13, 3, {3, 3, 3, 4}}, {14, 3, {3, 3, 4, 4}},
        {15, 3, {3, 3, 4, 5}}, {2, 8, {1, 1}},  // two steps on a wide screen: two rows
        {6, 0, {3, 3}},                         // no slot fits a row: two rows anyway
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameplayMgr::AuditionRowSizes(c.steps, c.perRow), c.rows) << c.steps;
}

TEST_F(StageTest, BasicPointsSpreadEvenlyOverTheViewButNeverWiderThanTenUnits) {
    auto rowX = [&](int row) {
        std::vector<float> xs;
        for (engine::Transform* p : stage->trContainSlots->GetChild(row)->children())
            xs.push_back(p->localPosition().x);
        return xs;
    };
    // Portrait 1080 x 2520 with an orthographic size of 5: the half-width a is 5 x 1080 / 2520.
    float a = 5.f * 1080.f / 2520.f;
    EXPECT_NEAR(stage->widthView, 2 * a, 1e-4);
    std::vector<float> xs = rowX(1);  // four points
    float c = 2 * a / 4.5f;
    ASSERT_EQ(xs.size(), 4u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(xs[static_cast<size_t>(k - 1)], -a - c / 4 + c * k, 1e-4);

    // A view 12 units wide: the points use 10 of them, the view width is still 12.
    engine::Screen::SetSize(1200, 1000);
    stage->AlignSlotBeats();
    EXPECT_NEAR(stage->widthView, 12.f, 1e-4);
    xs = rowX(1);
    c = 10.f / 4.5f;
    EXPECT_NEAR(xs.front(), -5 - c / 4 + c, 1e-4);
    EXPECT_NEAR(xs.back(), -5 - c / 4 + 4 * c, 1e-4);
}

TEST_F(StageTest, BasicSlotsStandOnTheirPointsRowByRow) {
    int index = 0;
    for (int r = 0; r < stage->trContainSlots->childCount(); ++r) {
        for (engine::Transform* p : stage->trContainSlots->GetChild(r)->children()) {
            SlotBeatController* slot = Slot(index++);
            ASSERT_NE(slot, nullptr);
            EXPECT_NEAR(slot->transform()->position().x, p->position().x, 1e-4);
            EXPECT_NEAR(slot->transform()->position().y, p->position().y, 1e-4);
            EXPECT_EQ(slot->gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder, r);
            EXPECT_TRUE(slot->defaultGuy);  // the theme's placeholder
        }
    }
    EXPECT_EQ(index, stage->trContainBeatsBasicMode->childCount());
}

TEST_F(StageTest, AuditionSlotsAreReusedHiddenAndSortedByTheirRowHeight) {
    stage->InitSlotsAudition(7);
    ASSERT_EQ(stage->trContainBeatAudition->childCount(), 7);
    stage->InitSlotsAudition(3);  // fewer steps: the surplus hides, nothing is destroyed
    ASSERT_EQ(stage->trContainBeatAudition->childCount(), 7);
    int shown = 0;
    for (engine::Transform* t : stage->trContainBeatAudition->children())
        shown += t->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
    // Three steps make two rows (1 and 2); lower rows sort in front: 50 - round(10 y).
    engine::Transform* rows = stage->trContainPointAlignYSlot->Find("2RowLimit");
    ASSERT_NE(rows, nullptr);
    float y0 = rows->GetChild(0)->position().y, y1 = rows->GetChild(1)->position().y;
    auto order = [&](int i) {
        return stage->trContainBeatAudition->GetChild(i)
            ->gameObject()
            ->GetComponent<engine::SortingGroup>()
            ->sortingOrder;
    };
    EXPECT_EQ(order(0), 50 - static_cast<int>(std::nearbyint(10 * y0)));
    EXPECT_EQ(order(1), 50 - static_cast<int>(std::nearbyint(10 * y1)));
    EXPECT_NEAR(stage->trContainBeatAudition->GetChild(0)->localPosition().y, y0, 1e-4);
    EXPECT_NEAR(stage->trContainBeatAudition->GetChild(2)->localPosition().y, y1, 1e-4);
    stage->InitSlotsAudition(9);  // more steps: slots are added
    EXPECT_EQ(stage->trContainBeatAudition->childCount(), 9);
}

// Layout groups, grids, fitters and layout elements: where the children end up.

#include <vector>

#include "UIFixture.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A child's rectangle measured from its parent's top-left corner, y down: {left, top, w, h}.
Rect FromTopLeft(RectTransform* child) {
    // The cast is unchecked, so the child must have a parent and that parent must be a
    // RectTransform.
    auto* parent = static_cast<RectTransform*>(child->parent());
    Rect pr = parent->rect();
    Rect r = child->rect();
    Vec3 p = child->localPosition();
    // Each rect is relative to its own pivot, so adding the child's local position puts its edges
    // in the parent's space, where y points up. For a centred 400 x 100 parent and a 50 x 50 child
    // at (-165, 15), left is -165 - 25 + 200 = 10 and top is 50 - (15 + 25) = 10. Scale and
    // rotation are not taken into account.
    return {p.x + r.xMin() - pr.xMin(), pr.yMax() - (p.y + r.yMax()), r.width, r.height};
}

// One group set-up and where its three children must land. The main axis is x for a row and y for
// a column.
struct LineCase {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    // Each flag is applied to width and height alike.
    bool control, expand;
    float preferred;            // LayoutElement preferred size along the main axis; < 0: none
    std::vector<float> starts;  // left (or top) of each child
    float size;                 // width (or height) of each child
    float cross;                // top (or left) of each child on the other axis
};

}  // namespace

// Builds a fresh group for each case, rebuilds the layout once and compares every child on both
// axes. The cross size is not checked, only the cross position.
TEST_F(UITest, LineGroupsPlaceTheirChildren) {
    // Parent 400 x 100 (a row) or 100 x 400 (a column); three children of 50 x 50.
    const float third = 370.f / 3.f;
    // Padding is given as left, right, top, bottom. In the centred row the content is 3 * 50 + 2 *
    // 5 = 160 wide inside 380, so 110 is left on each side and the first child starts at 10 + 110
    // = 120. Across, 10 + (80 - 50) / 2 = 25. In the expanded rows a cell is (400 - 20 - 10) / 3,
    // about 123.33, whether or not the child is resized to fill it.
    const LineCase cases[] = {
        {"row, top-left, padding and spacing",
         false,
         {10, 10, 10, 10},
         5,
         TextAnchor::UpperLeft,
         false,
         false,
         -1,
         {10, 65, 120},
         50,
         10},
        {"row, centred",
         false,
         {10, 10, 10, 10},
         5,
         TextAnchor::MiddleCenter,
         false,
         false,
         -1,
         {120, 175, 230},
         50,
         25},
        {"row, right and bottom",
         false,
         {0, 20, 0, 5},
         0,
         TextAnchor::LowerRight,
         false,
         false,
         -1,
         {230, 280, 330},
         50,
         45},
        {"row, expanded cells keep the child size",
         false,
         {10, 10, 10, 10},
         5,
         TextAnchor::UpperLeft,
         false,
         true,
         -1,
         {10, 10 + 5 + (400 - 20 - 10) / 3.f, 10 + 2 * (5 + (400 - 20 - 10) / 3.f)},
         50,
         10},
        {"row, controlled and expanded",
         false,
         {10, 10, 10, 10},
         5,
         TextAnchor::UpperLeft,
         true,
         true,
         -1,
         {10, 15 + third, 20 + 2 * third},
         third,
         10},
        {"row, controlled to the preferred size, right",
         false,
         {10, 10, 10, 10},
         5,
         TextAnchor::UpperRight,
         true,
         false,
         60,
         {200, 265, 330},
         60,
         10},
        {"column, top-centre",
         true,
         {10, 10, 10, 10},
         5,
         TextAnchor::UpperCenter,
         false,
         false,
         -1,
         {10, 65, 120},
         50,
         25},
        {"column, bottom",
         true,
         {0, 0, 0, 0},
         10,
         TextAnchor::LowerLeft,
         false,
         false,
         -1,
         {230, 290, 350},
         50,
         0},
        {"column, controlled to the preferred size",
         true,
         {0, 0, 4, 0},
         2,
         TextAnchor::UpperLeft,
         true,
         false,
         30,
         {4, 36, 68},
         30,
         0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        GameObject* parent =
            MakeRect(canvas, "group", {0, 0}, c.vertical ? Vec2{100, 400} : Vec2{400, 100});
        // The two group types are unrelated as pointers, so one branch is cast to the common base
        // to give the conditional a single type.
        HorizontalOrVerticalLayoutGroup* g = c.vertical
                                                 ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                       parent->AddComponent<VerticalLayoutGroup>())
                                                 : parent->AddComponent<HorizontalLayoutGroup>();
        g->padding = c.padding;
        g->spacing = c.spacing;
        g->childAlignment = c.alignment;
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i) {
            GameObject* k = MakeRect(parent, "k" + std::to_string(i), {0, 0}, {50, 50});
            // A negative value adds no LayoutElement at all, which leaves the child with just its
            // own 50 x 50 rect.
            if (c.preferred >= 0) {
                // The preferred size differs from the child's own 50 along the main axis, so a
                // result of 60 or 30 shows that the group took it from here.
                auto* le = k->AddComponent<LayoutElement>();
                (c.vertical ? le->preferredHeight : le->preferredWidth) = c.preferred;
                (c.vertical ? le->preferredWidth : le->preferredHeight) = 50;
            }
            kids.push_back(k->rectTransform());
        }
        // A child that asks to be left out keeps its place.
        GameObject* ignored = MakeRect(parent, "ignored", {7, 7}, {10, 10});
        // This must be set before the rebuild. If the 10-wide child were counted, the centred row
        // would hold 175 instead of 160 and start at 112.5, not 120.
        ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
        // The rects are read straight after this call; no frame is stepped in this test.
        LayoutRebuilder::RebuildAll();
        for (size_t i = 0; i < kids.size(); ++i) {
            Rect r = FromTopLeft(kids[i]);
            // Picks the main axis here and the other one below, so the same checks serve rows and
            // columns.
            float start = c.vertical ? r.y : r.x, size = c.vertical ? r.height : r.width;
            float cross = c.vertical ? r.x : r.y;
            EXPECT_NEAR(start, c.starts[i], 0.01f) << "child " << i;
            EXPECT_NEAR(size, c.size, 0.01f) << "child " << i;
            EXPECT_NEAR(cross, c.cross, 0.01f) << "child " << i;
        }
        EXPECT_EQ(ignored->rectTransform()->anchoredPosition, (Vec2{7, 7}));
        // With no frame stepped in the loop, the tree is destroyed on the spot and the next case
        // starts without it.
        GameObject::DestroyImmediate(canvas);
    }
}

// Five children in three columns make one full row and one of two. Their own 1 x 1 size must be
// replaced by the cell size.
TEST_F(UITest, AGridFillsRowsOfItsColumnCount) {
    GameObject* canvas = MakeCanvas();
    // The height of 10 is a placeholder that the fitter replaces. The width stays 400, wide enough
    // for 5 + 3 * 100 + 2 * 10 = 325.
    GameObject* grid = MakeRect(canvas, "grid", {0, 0}, {400, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->padding = {5, 0, 7, 0};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    grid->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i)
        kids.push_back(MakeRect(grid, "c" + std::to_string(i), {0, 0}, {1, 1})->rectTransform());
    LayoutRebuilder::RebuildAll();
    // The cell pitch is 110 across and 60 down, starting from the padding at (5, 7). Child 4 is in
    // column 1 of row 1: x = 5 + 110 = 115, y = 7 + 60 = 67.
    const Rect expected[] = {{5, 7, 100, 50},
                             {115, 7, 100, 50},
                             {225, 7, 100, 50},
                             {5, 67, 100, 50},
                             {115, 67, 100, 50}};
    for (int i = 0; i < 5; ++i) {
        Rect r = FromTopLeft(kids[static_cast<size_t>(i)]);
        EXPECT_NEAR(r.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(r.y, expected[i].y, 0.01f) << i;
        EXPECT_NEAR(r.width, 100, 0.01f);
        EXPECT_NEAR(r.height, 50, 0.01f);
    }
    // Two rows, one gap and the top padding give 117; the bottom padding is 0 and adds nothing.
    EXPECT_NEAR(grid->rectTransform()->rect().height, 7 + 50 + 10 + 50, 0.01f);
}

TEST_F(UITest, FittersSizeToTheirContent) {
    GameObject* canvas = MakeCanvas();
    // A column of four 50-high rows with padding 10 and spacing 5.
    GameObject* column = MakeRect(canvas, "column", {0, 0}, {200, 10});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 10, 10};
    v->spacing = 5;
    v->childForceExpandHeight = false;
    // The fitter takes the height that the layout group on the same object asks for, and leaves
    // the width of 200 alone.
    column->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) MakeRect(column, "r" + std::to_string(i), {0, 0}, {100, 50});
    // A label that takes the width of its text on one line.
    GameObject* label = MakeRect(canvas, "label", {0, 0}, {10, 10});
    auto* t = label->AddComponent<Text>();
    t->text = "Tap to start";
    t->fontSize = 40;
    auto* fit = label->AddComponent<ContentSizeFitter>();
    // Both axes are fitted, so nothing of the 10 x 10 starting size may remain.
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::RebuildAll();
    // Padding 20, rows 200 and three gaps of 5 come to 235.
    EXPECT_NEAR(column->rectTransform()->rect().height, 20 + 4 * 50 + 3 * 5, 0.01f);
    float w = label->rectTransform()->rect().width;
    // The exact width depends on the font's glyphs, so a range is checked: for 12 characters it
    // allows 12.5 to 25 units each at size 40.
    EXPECT_GT(w, 150.f);
    EXPECT_LT(w, 300.f);
    EXPECT_GT(label->rectTransform()->rect().height, 40.f);
    EXPECT_LT(label->rectTransform()->rect().height, 70.f);
    EXPECT_EQ(t->Lines().size(), 1u);  // it fits on one line in the size it was given
}

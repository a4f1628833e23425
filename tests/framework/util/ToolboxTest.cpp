// The toolbox: the change helpers' "keep" arguments, the weighted draw, angles, parsing and
// joining, grids, the texture helpers' placement and edges, files, and the removal of
// components.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "framework/data/DataEnums.h"
#include "framework/util/FileUltil.h"
#include "framework/util/GameobjectExtension.h"
#include "framework/util/OtherExtension.h"
#include "framework/util/RectTransformExtension.h"
#include "framework/util/TilemapExtensions.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "framework/util/VectorExtension.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/tilemap/Tilemap.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/ui/TextAnchor.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace BeatFramework;
using engine::GameObject;
using engine::Texture;

namespace {

// Passed to the change helpers to mean "leave this component as it is", which works for floats
// because no real coordinate, scale or angle is NaN.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t kRed = 0xFF0000FF, kWhite = 0xFFFFFFFF, kClear = 0;

std::shared_ptr<Texture> Filled(int w, int h, uint32_t rgba) {
    auto t = Texture::Create(w, h, "filled");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, rgba);
    return t;
}

// The pixels of a texture that are `rgba`, as (x, y) pairs in row order.
std::vector<engine::Vec2Int> PixelsOf(const Texture& t, uint32_t rgba) {
    std::vector<engine::Vec2Int> out;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel(x, y) == rgba) out.push_back({x, y});
    return out;
}

}  // namespace

using ToolboxTest = EngineTest;

TEST(ToolboxValues, ChangeMemberKeepsWhatIsOutOfRangeOrNaN) {
    const engine::Color32 c{10, 20, 30, 40};
    // 300 lies above a byte and -1 below it, so both channels keep their value, and the omitted
    // blue and alpha are kept too. The next check shows that the ends of the range, 0 and 255, are
    // accepted.
    EXPECT_EQ(OtherExtension::ChangeMember(c, 300, -1), (engine::Color32{10, 20, 30, 40}));
    EXPECT_EQ(OtherExtension::ChangeMember(c, 300, -1, 0, 255), (engine::Color32{10, 20, 0, 255}));
    const engine::Color f{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(OtherExtension::ChangeMember(f, 1.5f, NaN, 0.f, 1.f),
              (engine::Color{0.1f, 0.2f, 0.f, 1.f}));
    EXPECT_EQ(VectorExtension::ChangeMember(engine::Vec2{1, 2}, NaN, 5), (engine::Vec2{1, 5}));
    EXPECT_EQ(VectorExtension::ChangeMember(engine::Vec3{1, 2, 3}, 7), (engine::Vec3{7, 2, 3}));
}

TEST(ToolboxValues, RandomItemPicksByRunningSumAndMayPickNothing) {
    int firstCalls = 0;
    // The weights are percentages of a 0 to 100 draw and add up to 50, so about half the draws
    // pick nothing. The callback is optional: the second item has none.
    const std::vector<RandomData> data{{std::string("first"), 30.f, [&] { ++firstCalls; }},
                                       {std::string("second"), 20.f}};
    int seen[3] = {0, 0, 0};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // The seed is set twice so that RandomItem() repeats the draw taken here. This holds as
        // long as its first use of the generator is the same Range(0, 100) call.
        engine::Random::InitState(seed);
        const float draw = engine::Random::Range(0.f, 100.f);
        engine::Random::InitState(seed);
        const RandomData* item = UltilsFuntion::RandomItem(data);
        // A draw of 42 passes the first item's 30 but stays below 30 + 20 = 50, so it picks the
        // second; a draw of 60 picks none.
        const int expect = draw < 30.f ? 0 : (draw < 50.f ? 1 : 2);
        ++seen[expect];
        // The addresses are compared: the result points into the caller's vector, so it is valid
        // no longer than that vector's elements are.
        EXPECT_EQ(item, expect == 2 ? nullptr : &data[static_cast<size_t>(expect)]) << draw;
    }
    // RandomItem() itself runs the picked item's callback, once for each pick.
    EXPECT_EQ(firstCalls, seen[0]);
    // Makes sure the 200 seeds reached all three outcomes, so that none of them went untested.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_EQ(UltilsFuntion::RandomItem({}), nullptr);
}

TEST(ToolboxValues, NormalizeAngleTakesOffWholeTurnsTowardZero) {
    // 725 loses two turns and gives 5, and -30 lies below the range and gains one turn to give
    // 330. 540 loses one turn and stops at 180, so the upper end of the range belongs to it and
    // does not wrap to -180.
    struct Case {
        float angle, minRange, maxRange, expect;
    } cases[] = {
        {725, 0, 360, 5},       {-30, 0, 360, 330},    {370, -180, 180, 10},
        {190, -180, 180, -170}, {-725, -180, 180, -5}, {540, -180, 180, 180},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(c.angle, c.minRange, c.maxRange), c.expect)
            << c.angle;
        // The form without an upper limit takes the range to be one full turn from minRange, so it
        // must agree whenever the case's own range is that wide.
        if (c.maxRange == c.minRange + 360) {
            EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(c.angle, c.minRange), c.expect)
                << c.angle;
        }
    }
}

TEST(ToolboxValues, ParsingKeepsEmptyPiecesAndNamesWhatItCannotRead) {
    EXPECT_EQ(UltilsFuntion::ParseVector3("(1.5, -2, 3e1)"), (engine::Vec3{1.5f, -2.f, 30.f}));
    // The separator between vectors must differ from the comma inside them, or the vectors
    // themselves would be cut up.
    EXPECT_EQ(UltilsFuntion::ParseArrayVector3("(1,2,3);(4,5,6)", ';'),
              (std::vector<engine::Vec3>{{1, 2, 3}, {4, 5, 6}}));
    // Too few numbers, too many, letters and missing parts are all refused by an exception; no
    // partly read vector comes back.
    for (const char* bad : {"", "(", "(1,2)", "(a,b,c)", "(1,2,3,4)"})
        EXPECT_THROW(UltilsFuntion::ParseVector3(bad), std::invalid_argument) << bad;
    // An empty piece is a valid string and is kept. For numbers the same gap throws, as "1,,3"
    // shows below.
    EXPECT_EQ(UltilsFuntion::ParseArray<std::string>("a,,b", ','),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(UltilsFuntion::ParseList<int>("1;-2;3", ';'), (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(UltilsFuntion::ParseArray<BeatMode>("Gym,Ghost", ','),
              (std::vector<BeatMode>{BeatMode::Gym, BeatMode::Ghost}));
    // A member is named, never given by number.
    EXPECT_EQ(UltilsFuntion::ParseArray<BeatMode>("Gym,2", ','),
              (std::vector<BeatMode>{BeatMode::Gym, static_cast<BeatMode>(2)}));
    // A number passes when it is accepted as a value of the enum, as 2 is above; 99 is not and
    // throws.
    EXPECT_THROW(UltilsFuntion::ParseArray<BeatMode>("Gym,99", ','), std::invalid_argument);
    // Wholly empty text means no elements, not one empty element, so it does not throw although an
    // int cannot be read from "".
    EXPECT_TRUE(UltilsFuntion::ParseArray<int>("", ',').empty());
    EXPECT_THROW(UltilsFuntion::ParseArray<int>("1,,3", ','), std::invalid_argument);
    EXPECT_THROW(UltilsFuntion::ParseArray<float>("1,x", ','), std::invalid_argument);
    EXPECT_EQ(UltilsFuntion::ConvertArrayToString(std::vector<int>{1, 2, 3}, " - "), "1 - 2 - 3");
    // Enum values are written by name, so the text can be read back with ParseArray().
    EXPECT_EQ(UltilsFuntion::ConvertListToString(std::vector<BeatMode>{BeatMode::Gym}, ","), "Gym");
    EXPECT_EQ(UltilsFuntion::ConvertArrayToString(std::vector<int>{}, ","), "");
}

TEST(ToolboxValues, MatricesAndGridPoints) {
    const std::vector<std::vector<int>> rows{{1, 2}, {3, 4}, {5, 6, 7}};
    // The first row sets the number of columns. The third row is longer, so its 7 is dropped, and
    // converting back gives {5, 6}.
    const Array2D<int> grid = UltilsFuntion::ConvertMatrix(rows);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.columns(), 2);
    EXPECT_EQ(grid.at(2, 1), 6);
    EXPECT_EQ(UltilsFuntion::ConvertMatrix(grid),
              (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 6}}));
    // A row shorter than the first cannot fill its columns and throws instead of being padded.
    EXPECT_THROW(UltilsFuntion::ConvertMatrix(std::vector<std::vector<int>>{{1, 2}, {3}}),
                 std::invalid_argument);
    // Indices run from 0 to size - 1: 4 is the last one inside a side of 5, and 5 is already out.
    EXPECT_TRUE(UltilsFuntion::IsInsideMatrix(0, 4, 5, 5));
    EXPECT_FALSE(UltilsFuntion::IsInsideMatrix(5, 0, 5, 5));
    EXPECT_FALSE(UltilsFuntion::IsInsideMatrix(-1, 0, 5, 5));
    EXPECT_TRUE(UltilsFuntion::IsPointInBorderMatrix(4, 2, 5, 5));
    EXPECT_FALSE(UltilsFuntion::IsPointInBorderMatrix(2, 2, 5, 5));
    // Each index is clamped by itself to 0 to 4: -3 becomes 0 and 9 becomes 4.
    EXPECT_EQ(UltilsFuntion::ClaimInsideMaxtrix(-3, 9, 5, 5), (engine::Vec2Int{0, 4}));
    // Strictly inside the grown rectangle: the edge itself is out.
    EXPECT_TRUE(UltilsFuntion::IsPosInRange({1.9f, 0, 0}, {0, 0, 1, 1}, 1.f));
    EXPECT_FALSE(UltilsFuntion::IsPosInRange({2.f, 0, 0}, {0, 0, 1, 1}, 1.f));
}

TEST_F(ToolboxTest, TransformHelpersKeepNaNComponentsAndFindAncestors) {
    GameObject* top = GameObject::Create("Top");
    GameObject* parent = GameObject::Create("Parent", top->transform());
    GameObject* child = GameObject::Create("Target", parent->transform());
    EXPECT_EQ(UltilsFuntion::GetChildHierachyPath(child->transform()), "Top/Parent/Target");
    EXPECT_EQ(UltilsFuntion::GetChildHierachyPath(top->transform()), "Top");
    EXPECT_EQ(TransformExtension::FindParentRecursive(child->transform(), "Top"), top->transform());
    EXPECT_EQ(TransformExtension::FindParentRecursive(child->transform(), "Target"),
              nullptr);  // never itself

    parent->transform()->SetLocalScale({2, 4, 1});
    child->transform()->SetLocalPosition({1, 2, 3});
    TransformExtension::ChangeLocalPosition(child->transform(), NaN, 5);
    EXPECT_EQ(child->transform()->localPosition(), (engine::Vec3{1, 5, 3}));
    // The local scale is the wanted world scale divided by the parent's: 1 / 2 = 0.5 for x and 2 /
    // 1 = 2 for z. The NaN leaves the local y at 1.
    TransformExtension::ChangeWorldScale(child->transform(), 1, NaN, 2);
    EXPECT_EQ(child->transform()->localScale(), (engine::Vec3{0.5f, 1, 2}));
    TransformExtension::ChangeLocalEulerAngle(child->transform(), NaN, NaN, 30);  // a flat turn
    EXPECT_EQ(child->transform()->localRotation(), 30);
    // Omitted angles are kept like NaN ones, so the earlier 30 degrees about z must survive the
    // tilt about x.
    TransformExtension::ChangeLocalEulerAngle(child->transform(), 45);  // tilts it, z kept
    const engine::Vec3 euler = child->transform()->localEulerAngles();
    EXPECT_NEAR(euler.x, 45, 1e-3);
    EXPECT_NEAR(euler.y, 0, 1e-3);
    EXPECT_NEAR(euler.z, 30, 1e-3);
}

TEST_F(ToolboxTest, LookAtTurnsTheRightUpOrForwardAxisToTheTarget) {
    auto near = [](engine::Vec3 a, engine::Vec3 b) { return (a - b).Length() < 1e-5f; };
    GameObject* pointer = GameObject::Create("Pointer");
    engine::Transform* t = pointer->transform();
    t->SetPosition({1, 1, 0});
    struct Case {
        const char* name;
        // The pivot functions also have forms that take a Vec2. The type of this member selects
        // the Vec3 form when their address is taken in the table.
        void (*look)(engine::Transform*, engine::Vec3);
        engine::Vec3 (engine::Transform::*axis)() const;
        engine::Vec3 target;
        engine::Vec3 direction;
        float angle2D;  // the 2D angle the look leaves
    };
    // The part stands at (1, 1, 0), so the target (1, 4, 0) lies 3 units straight up and the
    // direction is (0, 1, 0). Turning right to point up takes 90 degrees; turning up to point left
    // takes 90 as well. Looks that leave the plane are expected to read as 0.
    const Case cases[] = {
        {"right up the plane",
         &TransformExtension::LookAtPivotX,
         &engine::Transform::right,
         {1, 4, 0},
         {0, 1, 0},
         90},
        {"up to the left",
         &TransformExtension::LookAtPivotY,
         &engine::Transform::up,
         {-2, 1, 0},
         {-1, 0, 0},
         90},
        {"right out of the screen",
         &TransformExtension::LookAtPivotX,
         &engine::Transform::right,
         {1, 1, 5},
         {0, 0, 1},
         0},
        {"forward along x",
         &TransformExtension::LookAtPivotZ,
         &engine::Transform::forward,
         {4, 1, 0},
         {1, 0, 0},
         0},
        {"forward down",
         &TransformExtension::LookAtPivotZ,
         &engine::Transform::forward,
         {1, -3, 0},
         {0, -1, 0},
         0},
        // Turned about y: the picture would be a mirror image, which a 2D angle cannot show.
        {"forward into the screen",
         &TransformExtension::LookAtPivotZ,
         &engine::Transform::forward,
         {1, 1, -2},
         {0, 0, -1},
         0},
    };
    // The same transform is used throughout, so each look starts from the rotation the previous
    // one left and must not depend on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.look(t, c.target);
        const engine::Vec3 got = (t->*c.axis)();
        EXPECT_TRUE(near(got, c.direction)) << got.x << ", " << got.y << ", " << got.z;
        // The remainder folds away whole turns, so -270 or 450 counts as equal to 90.
        EXPECT_NEAR(std::fabs(std::remainder(t->rotation() - c.angle2D, 360.f)), 0, 1e-3);
    }
    // Looking forward along x keeps the part's up toward the world's up.
    TransformExtension::LookAtPivotZ(t, {4, 1, 0});
    EXPECT_TRUE(near(t->up(), {0, 1, 0}));

    // A target on the part itself turns nothing.
    TransformExtension::LookAtPivotX(t, {1, 4, 0});
    // The target is a millionth of a unit away, too close to give a direction. The right axis must
    // still point up from the look before it.
    TransformExtension::LookAtPivotZ(t, {1, 1, 0.000001f});
    EXPECT_TRUE(near(t->right(), {0, 1, 0}));

    // The 2D forms look in the plane and leave no tilt.
    TransformExtension::LookAtPivotZ(t, {1, 1, 5});
    TransformExtension::LookAtPivotX(t, engine::Vec2{1, 4});
    EXPECT_TRUE(near(t->right(), {0, 1, 0}));
    EXPECT_TRUE(near(t->forward(), {0, 0, 1}));
    TransformExtension::LookAtPivotY(t, engine::Vec2{4, 1});
    EXPECT_TRUE(near(t->up(), {1, 0, 0}));
    // From (1, 1) to (4, 1) is along +x, and turning up to the right is a clockwise quarter turn,
    // hence the minus sign.
    EXPECT_NEAR(t->rotation(), -90, 1e-4);
}

TEST_F(ToolboxTest, RectTransformChangeHelpersKeepWhatIsNaN) {
    // The flag asks for a UI object, whose transform is a RectTransform; the static_cast below
    // depends on that and is not checked at run time.
    GameObject* ui = GameObject::Create("Panel", true);
    auto* rt = static_cast<engine::RectTransform*>(ui->transform());
    rt->anchoredPosition = {10, 20};
    RectTransformExtension::ChangeAnchorPos(rt, NaN, 7);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{10, 7}));
    RectTransformExtension::ChangeSizeDelta(rt, 300);
    // Just the width is given. The 100 is the height the panel was created with.
    EXPECT_EQ(rt->sizeDelta, (engine::Vec2{300, 100}));
}

TEST_F(ToolboxTest, RemovingComponentsInChildrenSkipsInactiveParts) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<engine::SpriteRenderer>();
    root->AddComponent<engine::SpriteRenderer>();
    GameObject* on = GameObject::Create("on", root->transform());
    on->AddComponent<engine::SpriteRenderer>();
    GameObject* off = GameObject::Create("off", root->transform());
    off->AddComponent<engine::SpriteRenderer>();
    off->SetActive(false);
    // Takes away one component and not every one of its type: the root had two and keeps one,
    // already without a frame in between.
    GameobjectExtension::RemoveComponent<engine::SpriteRenderer>(root);
    EXPECT_EQ(root->GetComponents<engine::SpriteRenderer>().size(), 1u);
    // The search starts at the root itself, so its remaining renderer goes together with the one
    // on the active child.
    GameobjectExtension::RemoveComponentsInchildren<engine::SpriteRenderer>(root);
    Step();
    EXPECT_TRUE(root->GetComponents<engine::SpriteRenderer>().empty());
    EXPECT_EQ(on->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(off->GetComponent<engine::SpriteRenderer>(), nullptr);
}

TEST_F(ToolboxTest, AWatermarkGoesToItsAnchorAndIsCutAtTheEdges) {
    const auto base = Filled(4, 4, kRed);
    const auto mark = Filled(2, 2, kWhite);
    using engine::TextAnchor;
    struct Case {
        TextAnchor anchor;
        std::vector<engine::Vec2Int> white;  // top-left origin
    } cases[] = {
        {TextAnchor::UpperLeft, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {TextAnchor::UpperRight, {{2, 0}, {3, 0}, {2, 1}, {3, 1}}},
        {TextAnchor::MiddleCenter, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {TextAnchor::LowerLeft, {{0, 2}, {1, 2}, {0, 3}, {1, 3}}},
        {TextAnchor::LowerRight, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        const auto out = UltilsFuntion::AddWaterMark(*base, *mark, c.anchor);
        EXPECT_EQ(PixelsOf(*out, kWhite), c.white) << static_cast<int>(c.anchor);
    }
    EXPECT_EQ(base->GetPixel(0, 0), kRed);  // the original is untouched
    // A watermark larger than the picture covers it and stops at its edges.
    const auto big =
        UltilsFuntion::AddWaterMark(*base, *Filled(7, 5, kWhite), TextAnchor::MiddleCenter);
    EXPECT_EQ(PixelsOf(*big, kWhite).size(), 16u);
    // A clear watermark changes nothing.
    EXPECT_EQ(
        PixelsOf(*UltilsFuntion::AddWaterMark(*base, *Filled(2, 2, kClear), TextAnchor::UpperLeft),
                 kRed)
            .size(),
        16u);
}

TEST_F(ToolboxTest, SpritesFromShapesAndOverlaysFollowTheOpaquePixels) {
    // One opaque pixel at the top right of a 2 x 2 picture makes any flip or mix-up of x and y
    // visible in the results below.
    auto source = Filled(2, 2, kClear);
    source->SetPixel(1, 0, kRed);
    const auto sprite = UltilsFuntion::CreateSpriteFromTexture(source, 10.f, {0.25f, 0.75f});
    ASSERT_NE(sprite, nullptr);
    const auto overlay = UltilsFuntion::CreateSpriteOverlay(*sprite, engine::Color::White(), 20.f);
    // The overlay is white exactly where the source was opaque and takes its pivot from the
    // sprite.
    EXPECT_EQ(PixelsOf(*overlay->texture, kWhite), (std::vector<engine::Vec2Int>{{1, 0}}));
    EXPECT_EQ(overlay->pivot, sprite->pivot);
    EXPECT_EQ(overlay->texture->filterMode(), engine::FilterMode::Point);
    // The scale of 2 turns each source pixel into a 2 x 2 block, so the pixel at (1, 0) fills
    // columns 2 and 3 of rows 0 and 1. The shape picture supplies the colour there.
    const auto shape = UltilsFuntion::CreateSpriteFromShape(*sprite, *Filled(4, 4, kWhite), 2);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->texture->width(), 4);
    EXPECT_EQ(PixelsOf(*shape->texture, kWhite),
              (std::vector<engine::Vec2Int>{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
    // Four pixels now cover the 0.2 units that two covered before, so the pixels per unit have to
    // double from 10 to 20.
    EXPECT_EQ(shape->worldSize(), sprite->worldSize());
    EXPECT_EQ(UltilsFuntion::CreateSpriteFromShape(*sprite, *source, 0), nullptr);
    // (0, 1) touches the red pixel at (1, 0) by a corner alone, so diagonal neighbours count.
    EXPECT_TRUE(UltilsFuntion::isHasNearPixelColor(0, 1, 2, 2, *source));
    EXPECT_FALSE(
        UltilsFuntion::isHasNearPixelColor(1, 0, 2, 2, *source));  // itself is no neighbour
    // Round trip through PNG bytes.
    const std::vector<uint8_t> png = source->EncodeToPNG();
    // The size passed in does not decide the result: the decoded texture is 2 pixels wide, as
    // stored in the PNG data, and not 64.
    const auto decoded = UltilsFuntion::CreateSpriteFromByteArray(png, engine::Vec2Int{64, 64});
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->texture->width(), 2);
    EXPECT_EQ(decoded->texture->GetPixel(1, 0), kRed);
    // Bytes that are not a picture give null, so callers have to check before using the sprite.
    EXPECT_EQ(UltilsFuntion::CreateSpriteFromByteArray(std::vector<uint8_t>{1, 2, 3},
                                                       engine::Vec2Int{1, 1}),
              nullptr);
}

TEST_F(ToolboxTest, GetTilesWalksTheRowsUpwardAndKeepsOnlyTheAskedKind) {
    struct WallTile : engine::Tile {
        using Tile::Tile;
    };
    // Three columns from x -1, two rows from y 0: "a" at (-1, 0) and (1, 0), "b" at (0, 1).
    auto grid = std::make_shared<engine::TileGrid>();
    grid->origin = {-1, 0};
    grid->size = {3, 2};
    grid->palette = {std::make_shared<engine::Tile>("a", nullptr),
                     std::make_shared<engine::Tile>("b", nullptr)};
    // Indices into the palette, stored row by row from the lowest row, with -1 for an empty cell.
    // The fifth entry is the middle of the upper row, which puts "b" at (0, 1).
    grid->cells = {0, -1, 0, -1, 1, -1};
    GameObject* go = GameObject::Create("map");
    auto* map = go->AddComponent<engine::Tilemap>();
    map->map = grid;
    auto wall = std::make_shared<WallTile>("wall", nullptr);
    // Set on the component at run time, in a cell the grid leaves empty. GetTiles() must see tiles
    // from both sources.
    map->SetTile({1, 1}, wall);

    std::vector<std::string> names;
    for (const engine::Tile* t : TilemapExtensions::GetTiles(*map)) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "b", "wall"}));
    // Tiles are chosen by their real type, and the result holds the same object that was placed,
    // not a copy.
    EXPECT_EQ(TilemapExtensions::GetTiles<WallTile>(*map),
              (std::vector<const WallTile*>{wall.get()}));
    // A null tile empties the cell again.
    map->SetTile({1, 1}, std::shared_ptr<const engine::Tile>{});
    EXPECT_TRUE(TilemapExtensions::GetTiles<WallTile>(*map).empty());
}

TEST(ToolboxValues, TheTotalImpulseSumsTheNormalAndTangentImpulsesOfEveryPoint) {
    struct Case {
        const char* name;
        std::vector<engine::ContactPoint2D> points;
        engine::Vec2 total;
    };
    // Each point gives its position, normal, normal impulse and tangent impulse. The tangent is
    // the normal turned clockwise, so (1, 0) gives (0, -1). In the last case the first point adds
    // (1, -0.5) and the second (1, 1.5), which makes (2, 1).
    const Case cases[] = {
        {"no points", {}, {0, 0}},
        {"straight up", {{{0, 0}, {0, 1}, 2.f, 0.f}}, {0, 2}},
        // The tangent of (0, 1) is (1, 0): the tangent impulse pushes along +x.
        {"with friction", {{{0, 0}, {0, 1}, 2.f, 3.f}}, {3, 2}},
        {"two points", {{{0, 0}, {1, 0}, 1.f, 0.5f}, {{1, 0}, {1, 0}, 1.f, -1.5f}}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Collision2D collision;
        collision.contacts = c.points;
        EXPECT_EQ(UltilsFuntion::ComputeTotalImpulse(collision), c.total);
    }
}

namespace {
// Copies each landing report so that its contacts can still be read after the step that delivered
// it.
struct LandingLog : engine::Component {
    std::vector<engine::Collision2D> enters;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { enters.push_back(c); }
};
}  // namespace

TEST_F(ToolboxTest, TheTotalImpulseOfALandingIsTheChangeOfTheBallsMomentum) {
    // A ball slides into the ground: the landing step stops its fall and friction slows it.
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({20.f, 1.f});
    GameObject* ball = GameObject::Create("ball");
    // The ground's top is at 0.5 and the ball's lowest point at 0.75, so the ball falls for a few
    // steps before it lands.
    ball->transform()->SetPosition({0.f, 1.f, 0.f});
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->SetMass(2.f);
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    auto* log = ball->AddComponent<LandingLog>();
    body->SetVelocity({4.f, -3.f});
    engine::Vec2 before = body->velocity();
    // The velocity is saved just before each step, so when the loop ends it is the one from before
    // the landing step. The limit of 240 steps, two seconds, keeps a missed landing from looping
    // forever.
    for (int i = 0; i < 240 && log->enters.empty(); ++i) {
        before = body->velocity();
        Step();
    }
    ASSERT_EQ(log->enters.size(), 1u);
    // One step of 1/120 s: m dv = contact impulse + m g dt.
    const engine::Vec2 dv = body->velocity() - before;
    // Gravity took 9.81 / 120 = 0.08175 from the vertical speed during the same step. It is added
    // back so that the contact's share alone is left, times the mass of 2.
    const engine::Vec2 expected{2.f * dv.x, 2.f * (dv.y + 9.81f / 120.f)};
    const engine::Vec2 total = UltilsFuntion::ComputeTotalImpulse(log->enters[0]);
    EXPECT_NEAR(total.x, expected.x, 1e-3f);
    EXPECT_NEAR(total.y, expected.y, 1e-3f);
    EXPECT_LT(total.x, 0.f) << "friction against the slide";
    EXPECT_GT(total.y, 0.f);
}

TEST_F(ToolboxTest, ResizeAndTheOpaqueBoundsOfASprite) {
    auto t = Filled(2, 2, kRed);
    t->SetPixel(1, 1, kWhite);
    t->SetFilterMode(engine::FilterMode::Point);
    // The white pixel grows into a sharp 2 x 2 block, with the texture in Point mode before the
    // call. The mode passed here is the one the texture is left with.
    ASSERT_TRUE(UltilsFuntion::Resize(*t, 4, 4, false, engine::FilterMode::Bilinear));
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(PixelsOf(*t, kWhite), (std::vector<engine::Vec2Int>{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
    EXPECT_EQ(t->filterMode(), engine::FilterMode::Bilinear);
    // A refused size returns false and leaves the texture as it was, still 4 wide.
    EXPECT_FALSE(UltilsFuntion::Resize(*t, 0, 4, false, engine::FilterMode::Point));
    EXPECT_EQ(t->width(), 4);
    EXPECT_TRUE(engine::Log::Contains("Resize of texture 'filled' to 0 x 4 refused"));
    // A texture without pixels to read back is refused with the line developers look for.
    auto empty = Texture::Create(0, 0, "blank");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(UltilsFuntion::Resize(*empty, 4, 4, false, engine::FilterMode::Point));
    EXPECT_EQ(engine::Log::Count("Read/Write is not enabled on texture blank"), 1u);
    EXPECT_EQ(empty->width(), 0);

    // Opaque columns 2-4 and rows 6-8 from the top (1-3 from the bottom) of a 10 x 10 sprite,
    // one world unit wide, centred on the origin.
    auto picture = Filled(10, 10, kClear);
    for (int y = 6; y <= 8; ++y)
        for (int x = 2; x <= 4; ++x) picture->SetPixel(x, y, kRed);
    GameObject* go = GameObject::Create("shape");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = UltilsFuntion::CreateSpriteFromTexture(picture, 10.f);
    const auto corners = UltilsFuntion::GetBoundsSpriteRenderWithoutAlpha(*r, 0.5f);
    ASSERT_TRUE(corners.has_value());
    // The sprite reaches from -0.5 to 0.5 at 0.1 per pixel. Columns 2 to 4 span pixel edges 2 to
    // 5, which gives -0.3 to 0.0; rows 1 to 3 from the bottom span edges 1 to 4, which gives -0.4
    // to -0.1.
    EXPECT_NEAR(corners->first.x, -0.3f, 1e-5);
    EXPECT_NEAR(corners->first.y, -0.4f, 1e-5);
    EXPECT_NEAR(corners->second.x, 0.0f, 1e-5);
    EXPECT_NEAR(corners->second.y, -0.1f, 1e-5);
    r->sprite = UltilsFuntion::CreateSpriteFromTexture(Filled(4, 4, kClear));
    // Even with a threshold of 0 a fully clear sprite has no bounds, so alpha must be above the
    // threshold to count.
    EXPECT_FALSE(UltilsFuntion::GetBoundsSpriteRenderWithoutAlpha(*r, 0.f).has_value());
    // The group's bounds use the whole sprite, clear pixels included: 4 pixels at the default 100
    // per unit are 0.04 wide, centred on the origin.
    EXPECT_EQ(UltilsFuntion::CalculateBoundGroupModel(go),
              (engine::Rect{-0.02f, -0.02f, 0.04f, 0.04f}));
}

TEST_F(ToolboxTest, BannerHeightFollowsTheScreenDensity) {
    engine::Screen::SetSize(1080, 2520);
    engine::Screen::SetDpi(420);
    // 420 / 160 gives a density of 2.625. The screen is then 2520 / 2.625 = 960 units high, tall
    // enough for the 92 unit banner.
    EXPECT_FLOAT_EQ(UltilsFuntion::AdHeight(), 2.625f * 92);
    engine::Screen::SetSize(1080, 1500);  // 571 density-independent pixels high
    EXPECT_FLOAT_EQ(UltilsFuntion::AdHeight(), 2.625f * 50);
    engine::Screen::SetDpi(0);  // unknown: counted as 160
    // At a density of 1 the 1500 pixels count as 1500 units, so the tall banner returns, now
    // unscaled.
    EXPECT_FLOAT_EQ(UltilsFuntion::AdHeight(), 92);
}

TEST(ToolboxFiles, ReadDeleteAndTheNamesThatStayInsideAFolder) {
    testsupport::TempFolder dir;
    const std::string file = (dir.path() / "notes/today.txt").string();
    // The notes folder does not exist yet, so the write has to make it first.
    FileUltil::WriteFile(file, std::string_view("beats"), true);
    EXPECT_TRUE(FileUltil::IsFileExists(file));
    EXPECT_EQ(FileUltil::ReadFile(file), "beats");
    EXPECT_EQ(FileUltil::ReadFileByte(file), (std::vector<unsigned char>{'b', 'e', 'a', 't', 's'}));
    FileUltil::DeleteFile(file);
    EXPECT_FALSE(FileUltil::IsFileExists(file));
    EXPECT_NO_THROW(FileUltil::DeleteFile(file));  // already gone
    // Unlike deleting, reading a missing file is an error, so it cannot be mistaken for an empty
    // one.
    EXPECT_THROW(FileUltil::ReadFile(file), std::runtime_error);
    // DeleteFile() refuses a folder and leaves it in place; the DeleteFolder() call after it does
    // the removal.
    EXPECT_THROW(FileUltil::DeleteFile((dir.path() / "notes").string()),
                 std::runtime_error);  // a folder
    FileUltil::DeleteFolder((dir.path() / "notes").string());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "notes"));
    EXPECT_NO_THROW(FileUltil::DeleteFolder((dir.path() / "notes").string()));
    // Dots inside or in front of a longer name are fine, so "..x" passes, and so do letters
    // outside ASCII.
    for (const char* good : {"hero", "level_01", "a.b", "..x", "Été"})
        EXPECT_TRUE(FileUltil::IsSafeFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:", "line\nbreak"})
        EXPECT_FALSE(FileUltil::IsSafeFileName(bad)) << bad;
}

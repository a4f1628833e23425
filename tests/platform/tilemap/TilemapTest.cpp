// Tile maps: the grid file, cell lookups and coordinates, drawing.

#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Value.h"
#include "platform/engine/tilemap/Tilemap.h"
#include "platform/engine/tilemap/TilemapRenderer.h"
#include "support/EngineFixture.h"
#include "support/FileFaults.h"
#include "support/ScreenCapture.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// Writes a tile sheet and a grid file into temporary content, loads the grid into Tilemap
// components and checks what they answer and draw. The fixture prepares the files before each
// test, and a helper builds a map object from them at a chosen position. The tests then go through
// lookups by cell, conversion between cells and world points, edits to one map, the pixels drawn,
// and the messages for malformed grids. Cell coordinates start at the grid's origin, which may be
// negative, while the file lists its rows from the top down.
class TilemapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::Reset();
        // Three 8 x 8 tiles: two grounds (green, teal) and a wall (grey).
        content.WritePng("MiniGameSnake/tiles.png", 24, 8, [](int x, int) {
            // The column alone picks the colour: x 0 to 7 is d1, 8 to 15 is d2, 16 to 23 is the
            // wall. The rects in the sheet below must keep to the same borders.
            if (x < 8) return Color{0, 0.8f, 0, 1};
            if (x < 16) return Color{0, 0.6f, 0.6f, 1};
            return Color{0.5f, 0.5f, 0.5f, 1};
        });
        // With 8 pixels per unit, an 8 x 8 sprite is one world unit wide, which matches the map's
        // cellSize of 1, so a tile exactly fills its cell.
        content.WriteText("MiniGameSnake/tiles.sheet", R"({ "pixelsPerUnit": 8, "sprites": [
            { "name": "d1", "rect": [0, 0, 8, 8] }, { "name": "d2", "rect": [8, 0, 8, 8] },
            { "name": "wall", "rect": [16, 0, 8, 8] } ] })");
        // Origin (-2, -1) and size 4 x 3 give x from -2 to 1 and y from -1 to 1. The first row is
        // the top one: "wall, d1, , d2" is y = 0, so its third name, an empty one, belongs to cell
        // (0, 0).
        content.WriteText("Maps/level1.map", R"({ "origin": [-2, -1], "size": [4, 3], "cellSize": 1,
            "sheet": "MiniGameSnake/tiles",
            "rows": [ "wall, wall, wall, wall",
                      "wall, d1, , d2",
                      "d1,d1,d2,wall" ] })");
        content.Index();
    }
    Tilemap* MakeMap(Vec2 at = {}) {
        GameObject* go = GameObject::Create("map");
        go->transform()->SetPosition(at);
        auto* tm = go->AddComponent<Tilemap>();
        tm->map = Resources::Load<TileGrid>("Maps/level1");
        go->AddComponent<TilemapRenderer>();
        return tm;
    }
    // Turns a null tile into "(none)", so empty cells and cells outside the map can be compared as
    // plain strings in the same table.
    static std::string NameAt(const Tilemap* tm, int x, int y) {
        const Tile* t = tm->GetTile(x, y);
        return t ? t->name : "(none)";
    }
    TempContent content;
};

}  // namespace

TEST_F(TilemapTest, GetTileAnswersByCellCoordinates) {
    Tilemap* tm = MakeMap();
    ASSERT_TRUE(tm->map);
    BoundsInt b = tm->cellBounds();
    EXPECT_EQ(b.position, (Vec2Int{-2, -1}));
    EXPECT_EQ(b.size, (Vec2Int{4, 3}));
    struct Cell {
        int x, y;
        const char* name;
    };
    for (const Cell& c :
         {Cell{-2, 1, "wall"},                      // top row, first column
          Cell{-1, 0, "d1"}, Cell{0, 0, "(none)"},  // an empty name is no tile
          Cell{1, 0, "d2"}, Cell{-2, -1, "d1"},     // bottom row
          Cell{0, -1, "d2"}, Cell{1, -1, "wall"}, Cell{-3, 0, "(none)"}, Cell{2, 0, "(none)"},
          Cell{0, 2, "(none)"}, Cell{0, -2, "(none)"}})  // outside
        EXPECT_EQ(NameAt(tm, c.x, c.y), c.name) << c.x << ", " << c.y;
}

TEST_F(TilemapTest, CellAndWorldCoordinates) {
    Tilemap* tm = MakeMap({10.f, 0.f});
    EXPECT_EQ(tm->CellToWorld({0, 0}), Vec3(10.f, 0.f, 0.f));
    EXPECT_EQ(tm->CellToWorld({-2, -1}), Vec3(8.f, -1.f, 0.f));
    // The centre is half a cell in from the corner that CellToWorld gives: 10 + 1 + 0.5 = 11.5.
    EXPECT_EQ(tm->GetCellCenterWorld({1, 0}), Vec3(11.5f, 0.5f, 0.f));
    EXPECT_EQ(tm->WorldToCell({10.5f, -0.5f, 0.f}), (Vec2Int{0, -1}));
    // Cells are found by rounding down, not towards zero: 9.99 - 10 = -0.01 belongs to cell -1.
    // Truncation would put it in cell 0.
    EXPECT_EQ(tm->WorldToCell({9.99f, 0.f, 0.f}), (Vec2Int{-1, 0}));
    for (int x = -2; x < 2; ++x)
        for (int y = -1; y < 2; ++y)
            EXPECT_EQ(tm->WorldToCell(tm->GetCellCenterWorld({x, y})), (Vec2Int{x, y}));
}

TEST_F(TilemapTest, SetTileChangesOneInstanceOnly) {
    Tilemap* a = MakeMap();
    Tilemap* b = MakeMap();
    // Both maps load the same path, so an edit that reached the loaded grid would show up in b as
    // well.
    a->SetTile({0, 0}, "wall");
    a->SetTile({-1, 0}, "");
    EXPECT_EQ(NameAt(a, 0, 0), "wall");
    EXPECT_EQ(NameAt(a, -1, 0), "(none)");
    EXPECT_EQ(NameAt(b, 0, 0), "(none)");
    EXPECT_EQ(NameAt(b, -1, 0), "d1");
    a->SetTile({5, 5}, "d1");
    EXPECT_TRUE(Log::Contains("cell (5, 5) lies outside the map"));
    // A refused name leaves the cell as it was, so (0, 0) still holds the "wall" set above.
    a->SetTile({0, 0}, "lava");
    EXPECT_TRUE(Log::Contains("tile 'lava' is not a sprite"));
    EXPECT_EQ(NameAt(a, 0, 0), "wall");
}

TEST_F(TilemapTest, TilesAreDrawnOverTheirCells) {
    Camera* cam = MakeMainCamera();
    MakeMap();
    auto shot = CaptureScreen();
    // The points are cell centres in world units: (-1.5, 1.5) is the middle of cell (-2, 1).
    EXPECT_EQ(PixelAt(*shot, *cam, {-1.5f, 1.5f}), Color(0.5f, 0.5f, 0.5f, 1).ToRGBA8());  // wall
    EXPECT_EQ(PixelAt(*shot, *cam, {-0.5f, 0.5f}), Color(0, 0.8f, 0, 1).ToRGBA8());        // d1
    EXPECT_EQ(PixelAt(*shot, *cam, {0.5f, 0.5f}), 0x000000FFu);                            // empty
    EXPECT_EQ(PixelAt(*shot, *cam, {1.5f, 0.5f}), Color(0, 0.6f, 0.6f, 1).ToRGBA8());      // d2
}

TEST_F(TilemapTest, BrokenMapsNameTheirFault) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Rows and columns are counted from 1 in the messages, so "lava" as the second name of the
    // first row is "row 1, column 2". The last document has no rows for a height of 1 either, yet
    // the message expected is the one about 'size'.
    const Case cases[] = {
        {R"({"origin": [0, 0], "size": [2, 2], "sheet": "MiniGameSnake/tiles", "rows": ["d1,d1"]})",
         "'rows' must list 2 rows"},
        {R"({"origin": [0, 0], "size": [2, 1], "sheet": "MiniGameSnake/tiles", "rows": ["d1,d1,d1"]})",
         "row 1: 3 names for 2 columns"},
        {R"({"origin": [0, 0], "size": [2, 1], "sheet": "MiniGameSnake/tiles", "rows": ["d1,lava"]})",
         "row 1, column 2: tile 'lava' is not a sprite of 'MiniGameSnake/tiles'"},
        {R"({"origin": [0, 0], "size": [1, 1], "sheet": "Nowhere/tiles", "rows": ["d1"]})",
         "sprite sheet 'Nowhere/tiles' was not found"},
        {R"({"origin": [0.5, 0], "size": [1, 1], "sheet": "MiniGameSnake/tiles", "rows": ["d1"]})",
         "'origin' must be [xMin, yMin] in whole cells"},
        {R"({"origin": [0, 0], "size": [0, 1], "sheet": "MiniGameSnake/tiles", "rows": []})",
         "'size' must be"},
    };
    for (const Case& c : cases) {
        ExpectRefused(c.doc, c.message,
                      [](const Value& doc) { return TileGrid::FromValue(doc, "Maps/broken"); });
        EXPECT_TRUE(Log::Contains("tile map 'Maps/broken'"));
    }
}

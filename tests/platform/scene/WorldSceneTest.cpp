// A sample world scene built from a prefab that uses every world component: a rigged
// character mid-animation, orbits drawn as tubes with a ball on one, a small tile board, a
// frame-animated placeholder and a particle burst. The screenshot is kept under the build
// folder (screenshots/world_sample.png) for a person to look at.

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "platform/engine/animation/FrameAnimator.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/spline/SplineContainer.h"
#include "platform/engine/spline/SplineTube.h"
#include "platform/engine/tilemap/Tilemap.h"
#include "support/EngineFixture.h"
#include "support/ScreenCapture.h"
#include "support/Screenshots.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// --- a little painter for the test's sprite sheets (pixel centres, top-left origin) ---

struct Painter {
    int x0, y0, w, h;  // the sprite's rect in the sheet
    // The right and bottom edges are exclusive, so neighbouring rects can share a border without
    // both claiming a pixel: x = 64 belongs to the head, not to the body that ends there.
    bool Inside(int x, int y) const { return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h; }
    // Normalised coordinates in the rect: -1..1 both ways, y up.
    Vec2 Local(int x, int y) const {
        // The half-pixel shift samples at the pixel's centre, so the values stop just short of the
        // ends: in a 64-wide rect the first column gives 0.5 / 64 * 2 - 1 = -0.984. Width and
        // height are scaled separately, so a circle in these coordinates becomes an ellipse in a
        // rect that isn't square.
        return {((x - x0) + 0.5f) / w * 2.f - 1.f, 1.f - ((y - y0) + 0.5f) / h * 2.f};
    }
};

// Signed distance from p to a rounded rectangle centred on the origin, with half-sizes rx and ry
// and corner radius r. The square root measures the distance beyond the inner rectangle that is
// left after taking r off each side, and the min term supplies the depth when p lies within it.
// With half-sizes 1 and r = 0.45, the centre gives -0.55 - 0.45 = -1.
float RoundRect(Vec2 p, float rx, float ry, float r) {
    float qx = std::fabs(p.x) - (rx - r), qy = std::fabs(p.y) - (ry - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;  // < 0 inside
}

// Alpha is left alone, so a darkened outline stays as opaque as the fill it borders.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

const Color kSkin = Color::FromBytes(242, 199, 155);
// The screenshot test compares a pixel with this exact colour, so the body's interior has to stay
// flat and unshaded.
const Color kShirt = Color::FromBytes(58, 110, 232);
const Color kCap = Color::FromBytes(226, 64, 64);
const Color kMouth = Color::FromBytes(120, 20, 40);

// Colour of one pixel of the 256x80 character sheet. The rects repeat those in kGuySheet and the
// two must change together, or the sprites would cut through the wrong artwork. They don't
// overlap, so the order of the tests below doesn't affect the result.
Color GuyPixel(int x, int y) {
    const Painter body{0, 0, 64, 80}, head{64, 0, 64, 64}, eye{128, 0, 16, 16},
        mouthC{144, 0, 24, 8}, mouthO{144, 8, 24, 16}, arm{176, 0, 16, 56}, cap{192, 0, 64, 32};
    if (body.Inside(x, y)) {
        float d = RoundRect(body.Local(x, y), 1.f, 1.f, 0.45f);
        if (d > 0) return Color::Clear();
        // The outline is a band 0.08 deep in normalised units, which is about 2.6 pixels at the
        // sides (half-width 32) and 3.2 at the top and bottom (half-height 40).
        return d > -0.08f ? Shade(kShirt, 0.6f) : kShirt;
    }
    if (head.Inside(x, y)) {
        float r = head.Local(x, y).Length();
        if (r > 1.f) return Color::Clear();
        return r > 0.92f ? Shade(kSkin, 0.7f) : kSkin;
    }
    if (eye.Inside(x, y)) {
        float r = eye.Local(x, y).Length();
        if (r > 1.f) return Color::Clear();
        return r < 0.45f ? Color::Black() : Color::White();
    }
    if (mouthC.Inside(x, y))
        return RoundRect(mouthC.Local(x, y), 1.f, 1.f, 0.9f) < 0 ? kMouth : Color::Clear();
    if (mouthO.Inside(x, y)) {
        Vec2 p = mouthO.Local(x, y);
        if (p.Length() > 1.f) return Color::Clear();
        // The lower part of the open mouth is pink: rows 10 to 15 of its 16 have a centre below
        // -0.3.
        return p.y < -0.3f ? Color::FromBytes(240, 110, 130) : kMouth;
    }
    if (arm.Inside(x, y)) {
        float d = RoundRect(arm.Local(x, y), 1.f, 1.f, 0.9f);
        if (d > 0) return Color::Clear();
        Vec2 p = arm.Local(x, y);
        // The last 11 of the 56 rows are bare skin, as the hand below the sleeve.
        return p.y < -0.6f ? kSkin : Shade(kShirt, 0.85f);
    }
    if (cap.Inside(x, y)) {
        Vec2 p = cap.Local(x, y);
        if (p.y < -0.6f) return std::fabs(p.x) < 1.f ? Shade(kCap, 0.75f) : Color::Clear();  // brim
        // Stretches the part above the brim, from -0.6 to 1, onto 0 to 1, so the unit-circle test
        // draws a half ellipse whose flat side rests on the brim.
        Vec2 dome{p.x, (p.y + 0.6f) / 1.6f};
        return dome.Length() <= 1.f ? kCap : Color::Clear();
    }
    // Gaps between the rects, such as columns 168 to 175, stay transparent.
    return Color::Clear();
}

// The rig refers to these sprites as "Rigs/Sample/guy,<name>", so renaming one here means changing
// kGuyRig too. At 64 pixels per unit the body is 1 unit wide and 1.25 high.
constexpr const char* kGuySheet = R"({ "pixelsPerUnit": 64, "sprites": [
    { "name": "body", "rect": [0, 0, 64, 80], "pivot": [0.5, 0.1] },
    { "name": "head", "rect": [64, 0, 64, 64], "pivot": [0.5, 0.1] },
    { "name": "eye", "rect": [128, 0, 16, 16] },
    { "name": "mouth_closed", "rect": [144, 0, 24, 8] },
    { "name": "mouth_open", "rect": [144, 8, 24, 16] },
    { "name": "arm", "rect": [176, 0, 16, 56], "pivot": [0.5, 0.9] },
    { "name": "cap", "rect": [192, 0, 64, 32], "pivot": [0.5, 0.2] } ] })";

// The "Play" clip lasts one second and its bone tracks finish on the values they started with, so
// the loop closes without a jump. The mouth is keyed open from 0.2 to 0.6, and the test relies on
// that span when it sets the track time to 0.3 and expects "mouth_open".
constexpr const char* kGuyRig = R"({
  "bones": [ { "name": "root" },
             { "name": "body", "parent": "root", "y": 0.1 },
             { "name": "head", "parent": "body", "y": 1.05 },
             { "name": "armL", "parent": "body", "x": -0.52, "y": 0.95, "rotation": -12 },
             { "name": "armR", "parent": "body", "x": 0.52, "y": 0.95, "rotation": 12 } ],
  "slots": [ { "name": "armL", "bone": "armL", "attachment": "arm" },
             { "name": "armR", "bone": "armR", "attachment": "arm" },
             { "name": "body", "bone": "body", "attachment": "body" },
             { "name": "head", "bone": "head", "attachment": "head" },
             { "name": "eyeL", "bone": "head", "attachment": "eyeL" },
             { "name": "eyeR", "bone": "head", "attachment": "eyeR" },
             { "name": "mouth", "bone": "head", "attachment": "mouth_closed" },
             { "name": "cap", "bone": "head", "attachment": "cap" } ],
  "attachments": {
    "body": { "sprite": "Rigs/Sample/guy,body" },
    "head": { "sprite": "Rigs/Sample/guy,head" },
    "eyeL": { "sprite": "Rigs/Sample/guy,eye", "x": -0.18, "y": 0.52 },
    "eyeR": { "sprite": "Rigs/Sample/guy,eye", "x": 0.18, "y": 0.52 },
    "mouth_closed": { "sprite": "Rigs/Sample/guy,mouth_closed", "y": 0.25 },
    "mouth_open": { "sprite": "Rigs/Sample/guy,mouth_open", "y": 0.25 },
    "arm": { "sprite": "Rigs/Sample/guy,arm" },
    "cap": { "sprite": "Rigs/Sample/guy,cap", "y": 0.78, "rotation": 8 } },
  "animations": {
    "Play": { "duration": 1.0,
      "bones": {
        "head": { "rotate": [ { "time": 0, "value": -10, "curve": "smooth" }, { "time": 0.5, "value": 10, "curve": "smooth" },
                              { "time": 1.0, "value": -10 } ] },
        "body": { "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "smooth" }, { "time": 0.25, "x": 0, "y": 0.12, "curve": "smooth" },
                                 { "time": 0.5, "x": 0, "y": 0 } ],
                  "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 0.5, "x": 1.04, "y": 0.96 }, { "time": 1.0, "x": 1, "y": 1 } ] },
        "armL": { "rotate": [ { "time": 0, "value": 0, "curve": "smooth" }, { "time": 0.5, "value": -70, "curve": "smooth" },
                              { "time": 1.0, "value": 0 } ] },
        "armR": { "rotate": [ { "time": 0, "value": 0, "curve": "smooth" }, { "time": 0.5, "value": 70, "curve": "smooth" },
                              { "time": 1.0, "value": 0 } ] } },
      "slots": { "mouth": { "attachment": [ { "time": 0, "name": "mouth_closed" }, { "time": 0.2, "name": "mouth_open" },
                                            { "time": 0.6, "name": "mouth_closed" } ] } } } }
})";

// Colour of one pixel of the 48x16 tile sheet, three 16-pixel tiles side by side: a checker of two
// greens in 4-pixel squares, a flat light green, and bricks.
Color TilePixel(int x, int y) {
    int t = x / 16, lx = x % 16, ly = y % 16;
    if (t == 0)
        return ((lx / 4 + ly / 4) % 2) ? Color::FromBytes(92, 170, 80)
                                       : Color::FromBytes(104, 184, 90);
    // Kept to a single colour because the test samples the centre of a "d2" cell and expects
    // exactly this value.
    if (t == 1) return Color::FromBytes(140, 200, 110);
    // Mortar fills rows 0 and 8 and one column per course, shifted by half a tile between courses:
    // at ly = 3 it is column 0, at ly = 11 it is column 8, since (8 + 8) % 16 is 0.
    bool mortar = ly % 8 == 0 || (lx + (ly / 8) * 8) % 16 == 0;
    return mortar ? Color::FromBytes(90, 60, 40) : Color::FromBytes(150, 96, 60);
}

// Writes the inside of a JSON knot list: count points evenly spaced counter-clockwise from
// (radius, 0). The starting point isn't repeated at the end, because the prefab marks these
// splines as closed. A count of 0 gives an empty string.
std::string CircleKnots(float radius, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        float a = 6.2831853f * i / count;
        // The separator goes before each knot except the first, which keeps the list valid JSON
        // without a trailing comma.
        out += fmt::format("{}[{:.4f}, {:.4f}]", i ? ", " : "", radius * std::cos(a),
                           radius * std::sin(a));
    }
    return out;
}

// The text passes through fmt, so literal JSON braces are doubled and just {outer} and {inner} are
// filled in; a single brace added here would be taken for a placeholder. The child names are what
// the test looks up, and the asset paths must match the files that SetUp writes.
std::string ScenePrefab() {
    return fmt::format(R"({{
  "name": "SampleScene",
  "children": [
    {{ "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [ {{ "type": "Camera", "orthographicSize": 5, "backgroundColor": "#1b2238" }} ] }},
    {{ "name": "Board", "position": [-2, -4.8],
       "components": [ {{ "type": "Tilemap", "map": "Maps/Sample/board" }},
                       {{ "type": "TilemapRenderer", "sortingLayer": "Background" }} ] }},
    {{ "name": "OrbitOuter", "position": [0, 2.4], "scale": [1.2, 1, 1],
       "components": [ {{ "type": "SplineContainer", "closed": true, "knots": [{outer}] }},
                       {{ "type": "SplineTube", "radius": 0.05, "material": "Materials/DeactiveOrbit", "sortingLayer": "Stage" }} ] }},
    {{ "name": "OrbitInner", "position": [0, 2.4],
       "components": [ {{ "type": "SplineContainer", "closed": true, "knots": [{inner}] }},
                       {{ "type": "SplineTube", "radius": 0.06, "material": "Materials/ActiveOrbit", "sortingLayer": "Stage" }} ] }},
    {{ "name": "Ball",
       "components": [ {{ "type": "SpriteRenderer", "sprite": "Sprites/ball", "color": "#ff5fa8", "sortingLayer": "Stage", "order": 5 }},
                       {{ "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 2 }},
                       {{ "type": "CircleCollider2D", "isTrigger": true, "radius": 0.15 }} ] }},
    {{ "name": "Guy", "position": [-0.2, -1.9],
       "components": [ {{ "type": "SkeletonAnimation", "rig": "Rigs/Sample/guy", "animation": "Play", "loop": true,
                          "sortingLayer": "Characters" }},
                       {{ "type": "BoxCollider2D", "offset": [0, 0.9], "size": [1.2, 2] }} ] }},
    {{ "name": "Placeholder", "position": [1.5, -2.4], "scale": [1.3, 1.3, 1],
       "components": [ {{ "type": "SpriteRenderer", "sortingLayer": "Characters", "color": "#afafaf" }},
                       {{ "type": "FrameAnimator", "animation": "Characters/Sample/Idle", "state": "Idle_1" }} ] }},
    {{ "name": "Sparkle", "position": [1.1, -0.6],
       "components": [ {{ "type": "ParticleSystem", "duration": 0.5, "looping": false, "playOnAwake": true,
                          "rateOverTime": 0, "bursts": [ {{ "time": 0, "count": 48 }} ],
                          "startLifetime": [0.7, 1.0], "startSpeed": [1.2, 2.6], "startSize": [0.12, 0.24],
                          "startColor": "#ffe066", "gravityModifier": 0.25, "shapeRadius": 0.1, "endSize": 0.4,
                          "endAlpha": 0.2, "additive": true, "randomSeed": 7, "sortingLayer": "Effects" }} ] }}
  ]
}})",
                       fmt::arg("outer", CircleKnots(1.6f, 10)),
                       fmt::arg("inner", CircleKnots(0.95f, 8)));
}

// Fixture that writes the scene's sheets, rig, map, frames, materials and prefab as temporary
// content, so the test loads them by path through Resources.
class WorldSceneTest : public EngineTest {
protected:
    // The engine comes up first and Resources is reset before new content is written. The prefab
    // names the other assets by path, and indexing comes last so that the whole set is in place by
    // then.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::Reset();
        content.WritePng("Rigs/Sample/guy.png", 256, 80, GuyPixel);
        content.WriteText("Rigs/Sample/guy.sheet", kGuySheet);
        content.WriteText("Rigs/Sample/guy.rig", kGuyRig);
        content.WritePng("Maps/Sample/tiles.png", 48, 16, TilePixel);
        // 16 pixels at 32 per unit make a tile 0.5 units wide, the same as the board's cellSize,
        // so tiles meet without gaps or overlap.
        content.WriteText("Maps/Sample/tiles.sheet", R"({ "pixelsPerUnit": 32, "sprites": [
            { "name": "d1", "rect": [0, 0, 16, 16] }, { "name": "d2", "rect": [16, 0, 16, 16] },
            { "name": "wall", "rect": [32, 0, 16, 16] } ] })");
        // Column 0 is wall in all three rows, and column 2 of the middle row is "d2"; the test
        // checks both cells.
        content.WriteText("Maps/Sample/board.map",
                          R"({ "origin": [0, 0], "size": [8, 3], "cellSize": 0.5,
            "sheet": "Maps/Sample/tiles",
            "rows": [ "wall,wall,wall,wall,wall,wall,wall,wall",
                      "wall,d1,d2,d1,d2,d1,d2,wall",
                      "wall,d2,d1,d2,d1,d2,d1,wall" ] })");
        // 15.5 is the midpoint of pixel indices 0 to 31, so the disc is symmetrical. It is painted
        // white with a light grey rim, leaving the hue to the SpriteRenderer's colour in the
        // prefab.
        content.WritePng("Sprites/ball.png", 32, 32, [](int x, int y) {
            float dx = x - 15.5f, dy = y - 15.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > 15.5f) return Color::Clear();
            return r > 13.f ? Color{0.8f, 0.8f, 0.8f, 1} : Color::White();
        });
        // The placeholder: a grey silhouette in two idle frames.
        content.WritePng("Characters/Sample/Idle.png", 96, 96, [](int x, int y) {
            // Folds both 48-pixel frames onto one set of columns, so they share the same drawing
            // code.
            int lx = x % 48;
            // In the second frame the head and shoulders sit 3 pixels lower, as y grows downwards
            // here. The lower edge at row 92 doesn't move, so the figure dips without sliding.
            float bob = x < 48 ? 0.f : 3.f;
            float hx = lx - 23.5f, hy = y - (14.f + bob);
            if (hx * hx + hy * hy < 100.f) return Color::White();
            if (std::fabs(lx - 23.5f) < 12.f && y > 26 + bob && y < 92)
                return Color{0.85f, 0.85f, 0.85f, 1};
            return Color::Clear();
        });
        content.WriteText("Characters/Sample/Idle.sheet", R"({ "sprites": [
            { "name": "idle_0", "rect": [0, 0, 48, 96], "pivot": [0.5, 0] },
            { "name": "idle_1", "rect": [48, 0, 48, 96], "pivot": [0.5, 0] } ] })");
        // At 4 frames per second a frame lasts 0.25 s, so the quarter second that the test steps
        // brings up the second frame.
        content.WriteText("Characters/Sample/Idle.frames", R"({ "fps": 4, "states": {
            "Idle_1": { "frames": ["Characters/Sample/Idle,idle_0", "Characters/Sample/Idle,idle_1"] } } })");
        // #ffc93c is (255, 201, 60), the gold that the test expects along the inner orbit.
        content.WriteText("Materials/ActiveOrbit.mat", R"({ "color": "#ffc93c" })");
        content.WriteText("Materials/DeactiveOrbit.mat", R"({ "color": "#6d7894" })");
        content.WriteText("Prefabs/SampleScene.prefab", ScenePrefab());
        content.Index();
    }
    // Held by the fixture so that it outlives the test body, which loads from it.
    TempContent content;
};

}  // namespace

// Builds the scene, brings it to a known moment, captures it, then compares chosen pixels and
// component state with what the prefab and the painters above define.
TEST_F(WorldSceneTest, SampleSceneScreenshot) {
    GameObject* tmpl = Resources::LoadPrefab("Prefabs/SampleScene");
    ASSERT_NE(tmpl, nullptr);
    GameObject* scene = GameObject::Instantiate(tmpl);
    // Looks up a child of the scene by name. The result of Find is used unchecked, so the name has
    // to be one that ScenePrefab defines.
    auto find = [&](const char* name) { return scene->transform()->Find(name)->gameObject(); };

    // The ball rides the inner orbit; the character plays mid-animation.
    auto* orbit = find("OrbitInner")->GetComponent<SplineContainer>();
    GameObject* ball = find("Ball");
    // The prefab gives the ball no position of its own. At 0.15 of the way round it is well clear
    // of the point at 0.6 where the tube's colour is sampled later.
    ball->transform()->SetPosition(orbit->EvaluatePosition(0.15f));
    auto* guy = find("Guy")->GetComponent<SkeletonAnimation>();
    ASSERT_NE(guy->state().GetCurrent(0), nullptr);
    // The shortest particle lifetime is 0.7 s, so none of the 48 has expired yet.
    Step(30);  // a quarter second: the burst is in flight
    // Set after stepping, which moves the track on by itself. 0.3 lies well inside the open-mouth
    // span, whereas about 0.25 would be closer to its key at 0.2.
    guy->state().GetCurrent(0)->SetTrackTime(0.3f);

    std::filesystem::path file = testsupport::ScreenshotFile("world_sample.png");
    auto shot = CaptureScreen(file.string());
    ASSERT_TRUE(shot);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);

    // What the picture must show, where the scene puts it.
    EXPECT_EQ(guy->skeleton().AttachmentName("mouth"), "mouth_open");
    Rect guyBox = guy->bounds();
    EXPECT_EQ(PixelAt(*shot, *cam, guyBox.center() + Vec2{0.f, -0.3f}), kShirt.ToRGBA8());
    // Along its middle the tube shows its material's colour (its rim is shaded darker).
    uint32_t orbitPx = PixelAt(*shot, *cam, orbit->EvaluatePosition(0.6f).xy());
    uint32_t gold = Color::FromBytes(255, 201, 60).ToRGBA8();
    // Red, green and blue sit in the upper three bytes of the RGBA value; the alpha byte is left
    // out. The tolerance of 12 allows for the tube's shading.
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(static_cast<int>((orbitPx >> shift) & 0xFF),
                    static_cast<int>((gold >> shift) & 0xFF), 12);
    auto* board = find("Board")->GetComponent<Tilemap>();
    EXPECT_EQ(board->GetTile(0, 0)->name, "wall");
    // Cell (2, 1) holds "d2", the flat tile, so an exact match is possible wherever in the cell
    // the sample falls.
    EXPECT_EQ(PixelAt(*shot, *cam, board->GetCellCenterWorld({2, 1}).xy()),
              Color::FromBytes(140, 200, 110).ToRGBA8());
    auto* sparkle = find("Sparkle")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparkle->particleCount(), 48);
    EXPECT_EQ(find("Placeholder")->GetComponent<FrameAnimator>()->currentFrame(), 1);
    // The ball's trigger and the character's collider are in the physics world.
    EXPECT_EQ(Physics2D::OverlapPoint(ball->transform()->position().xy()),
              ball->GetComponent<CircleCollider2D>());
    EXPECT_TRUE(find("Ball")->GetComponent<Rigidbody2D>()->isKinematic());
    // The character's box is 1.2 by 2 around (-0.2, -1.0), so it spans y from -2 to 0, and the
    // middle of the drawn figure should fall within it.
    EXPECT_NE(Physics2D::OverlapPoint(guyBox.center()), nullptr);
    std::cout << "world sample screenshot: " << file.string() << "\n";
}

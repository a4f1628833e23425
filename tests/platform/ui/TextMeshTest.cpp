// A text drawn in the world: where its glyphs land for its anchor, and that it sorts with the
// sprites by its layer and order.

#include <memory>

#include "UIFixture.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/TextMesh.h"

using namespace engine;

namespace {

class TextMeshTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5.f;
        camera->backgroundColor = Color::Black();
    }
    TextMesh* MakeText(const std::string& text, Vec3 at, TextAnchor anchor) {
        GameObject* go = GameObject::Create("score");
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<TextMesh>();
        t->font = Resources::Load<Font>("Fonts/Quicksand-Bold");
        t->text = text;
        t->fontSize = 64;
        t->characterSize = 1.f;
        t->anchor = anchor;
        return t;
    }
    /// A red square sprite `side` world units wide centred at `at`, drawn at `order`.
    SpriteRenderer* MakeSquare(Vec3 at, float side, int order) {
        auto texture = Texture::Create(4, 4, "square");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, 0xFF0000FF);
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->pixelRect = {0, 0, 4, 4};
        sprite->pixelsPerUnit = 4.f / side;
        GameObject* go = GameObject::Create("square");
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }
    /// A world rectangle in screen pixels.
    Rect OnScreen(Rect world) const {
        const Vec3 a = camera->WorldToScreenPoint({world.xMin(), world.yMin(), 0});
        const Vec3 b = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    /// White-ish pixels (the glyphs; the red square and the black sky are not).
    static int WhiteIn(const Frame& f, Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                auto c = f.At({static_cast<float>(x), static_cast<float>(y)});
                if (c[0] > 150 && c[1] > 150 && c[2] > 150) ++n;
            }
        return n;
    }
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(TextMeshTest, TheGlyphsStandAtTheTransformByTheirAnchor) {
    struct Case {
        const char* name;
        TextAnchor anchor;
        // Where the transform lies in the glyphs' rectangle: 0 left or bottom, 1 right or top.
        float fx, fy;
    };
    const Case cases[] = {{"centre", TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {"upper left", TextAnchor::UpperLeft, 0.f, 1.f},
                          {"lower right", TextAnchor::LowerRight, 1.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMesh* t = MakeText("+25", {1, -2, 0}, c.anchor);
        const Rect b = t->bounds();
        ASSERT_GT(b.width, 0.5f);
        EXPECT_GT(b.height, 0.8f) << "a line is about characterSize units tall";
        EXPECT_LT(b.height, 1.5f);
        // Glyph bearings keep the ink a little inside the line box.
        EXPECT_NEAR(b.xMin() + c.fx * b.width, 1.f, 0.12f);
        EXPECT_NEAR(b.yMin() + c.fy * b.height, -2.f, 0.25f);
        Frame frame;
        EXPECT_GT(WhiteIn(frame, OnScreen(b)), 200) << "the glyphs are drawn where they stand";
        GameObject::DestroyImmediate(t->gameObject());
    }
    Frame empty;
    EXPECT_EQ(empty.LitAll(), 0);
}

TEST_F(TextMeshTest, ItSortsWithTheSpritesByItsOrder) {
    TextMesh* t = MakeText("88", {0, 0, 0}, TextAnchor::MiddleCenter);
    SpriteRenderer* square = MakeSquare({0, 0, 0}, 3.f, 1);
    const Rect area = OnScreen(t->bounds());
    {
        Frame covered;
        EXPECT_EQ(WhiteIn(covered, area), 0) << "the square of a higher order hides the text";
        EXPECT_TRUE(covered.IsRed(OnScreen({-1.4f, -1.4f, 0.1f, 0.1f}).center()));
    }
    square->sortingOrder = -1;
    Frame over;
    EXPECT_GT(WhiteIn(over, area), 200) << "a lower order draws beneath the text";

    t->text = "";
    Frame none;
    EXPECT_EQ(WhiteIn(none, area), 0);
}

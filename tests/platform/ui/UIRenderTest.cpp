// What the canvas pass draws: image fills, text inside its rect, and a sample screen.

#include <SDL.h>

#include <filesystem>
#include <functional>

#include "UIFixture.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "support/Screenshots.h"

using namespace engine;

namespace {

// Builds UI trees on a headless canvas, draws them and judges the result by the pixels read back.
// A Frame renders in its constructor, so a tree has to be complete before one is made, and a later
// change needs a new Frame. The first test runs a table of image fills with sample points that
// should or should not be red. The second compares the lines of a wrapped text with its rect, both
// as laid out and as drawn. The last composes a whole screen, saves it as a picture and checks a
// few of its pixels.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    // The meaning depends on the method: for horizontal fills 0 is left and 1 right, for vertical
    // ones 0 is bottom and 1 top, and for radial ones 0 is bottom and 2 top.
    int origin;
    bool clockwise;
    // The share of the image that is drawn. Values above 1 count as full, which the case with 1.5
    // covers.
    float amount;
    std::vector<std::pair<Vec2, bool>> samples;  // point as fractions of the rect, filled?
};

}  // namespace

TEST_F(UITest, FilledImagesDrawTheirFillAmount) {
    using M = Image::FillMethod;
    // Radial samples sit in the quadrants. Three quarters clockwise from the bottom pass the lower
    // left, upper left and upper right, which leaves the lower right empty. A quarter from the top
    // takes the upper right when clockwise and the upper left when not.
    const FillCase cases[] = {
        {"horizontal from the left, a quarter",
         M::Horizontal,
         0,
         true,
         0.25f,
         {{{0.1f, 0.5f}, true}, {{0.4f, 0.5f}, false}}},
        {"horizontal from the right, 60%",
         M::Horizontal,
         1,
         true,
         0.6f,
         {{{0.9f, 0.5f}, true}, {{0.3f, 0.5f}, false}}},
        {"vertical from the bottom, half",
         M::Vertical,
         0,
         true,
         0.5f,
         {{{0.5f, 0.2f}, true}, {{0.5f, 0.8f}, false}}},
        {"vertical from the top, 30%",
         M::Vertical,
         1,
         true,
         0.3f,
         {{{0.5f, 0.9f}, true}, {{0.5f, 0.5f}, false}}},
        {"radial from the top, clockwise, a quarter",
         M::Radial360,
         2,
         true,
         0.25f,
         {{{0.8f, 0.8f}, true}, {{0.2f, 0.8f}, false}, {{0.8f, 0.2f}, false}}},
        {"radial from the top, counter-clockwise, a quarter",
         M::Radial360,
         2,
         false,
         0.25f,
         {{{0.2f, 0.8f}, true}, {{0.8f, 0.8f}, false}}},
        {"radial from the bottom, clockwise, 3/4",
         M::Radial360,
         0,
         true,
         0.75f,
         {{{0.2f, 0.2f}, true}, {{0.2f, 0.8f}, true}, {{0.8f, 0.8f}, true}, {{0.8f, 0.2f}, false}}},
        {"radial, empty",
         M::Radial360,
         0,
         true,
         0.f,
         {{{0.2f, 0.2f}, false}, {{0.8f, 0.8f}, false}}},
        {"radial, full (clamped above 1)",
         M::Radial360,
         0,
         true,
         1.5f,
         {{{0.2f, 0.2f}, true}, {{0.8f, 0.2f}, true}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        Image* img = MakeImage(canvas, "bar", {0, 0}, {400, 400}, Color{1, 0, 0, 1});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        Rect r = Canvas::ScreenRectOf(img->rectTransform());
        Frame f;
        // Fractions become screen points inside the image. The 400-unit bar starts at x = 340, so
        // a quarter fill ends at 440: the sample at 0.1 is x = 380 and red, the one at 0.4 is x =
        // 500 and not.
        for (auto& [frac, filled] : c.samples)
            EXPECT_EQ(f.IsRed({r.x + frac.x * r.width, r.y + frac.y * r.height}), filled)
                << "at " << frac.x << ", " << frac.y;
        // No frame is stepped between cases, so the canvas is removed at once; otherwise its image
        // could still be drawn in the next case's Frame.
        GameObject::DestroyImmediate(canvas);
    }
}

TEST_F(UITest, WrappedTextStaysInsideItsRect) {
    const char* story =
        "Drag a beat from the bar onto a slot and the band plays along in time with every other "
        "beat.";
    for (const char* fontPath : {"Fonts/Quicksand-Bold", "Fonts/CherryBomb"}) {
        SCOPED_TRACE(fontPath);
        auto font = Resources::Load<Font>(fontPath);
        ASSERT_TRUE(font);
        GameObject* canvas = MakeCanvas();
        GameObject* box = MakeRect(canvas, "box", {0, 0}, {300, 330});
        auto* t = box->AddComponent<Text>();
        t->font = font;
        t->text = story;
        t->fontSize = 44;
        t->alignment = TextAnchor::MiddleCenter;
        // The line rects are compared with the box's own local rect, not with screen pixels. Half
        // a unit of slack absorbs rounding in the glyph measures.
        Rect local = box->rectTransform()->rect();
        auto lines = t->Lines();
        // More than three lines proves that the text did wrap. It also keeps the loop below from
        // passing over an empty list.
        ASSERT_GT(lines.size(), 3u);
        for (const TextLineInfo& l : lines) {
            EXPECT_GE(l.rect.xMin(), local.xMin() - 0.5f) << l.text;
            EXPECT_LE(l.rect.xMax(), local.xMax() + 0.5f) << l.text;
            EXPECT_GE(l.rect.yMin(), local.yMin() - 0.5f) << l.text;
            EXPECT_LE(l.rect.yMax(), local.yMax() + 0.5f) << l.text;
        }
        // Lines that do not fit are dropped; with overflow they all show.
        t->verticalOverflow = VerticalWrapMode::Overflow;
        // Here `lines` still holds the truncated result, so a larger count means that some lines
        // had been dropped for lack of height.
        EXPECT_GT(t->Lines().size(), lines.size());
        // Truncation has to be back on before best fit is tried, so that the box's height limits
        // the text again.
        t->verticalOverflow = VerticalWrapMode::Truncate;
        // Best fit shrinks the size until everything fits.
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 10;
        t->resizeTextMaxSize = 44;
        // At 44 some lines were dropped, so the fitted size has to be smaller, though not below
        // the minimum of 10.
        EXPECT_LT(t->usedFontSize(), 44);
        std::string shown;
        // Wrapping breaks the text at spaces and the lines come without them. Joining with one
        // space must therefore give back the whole story; a lost or split word would show as a
        // difference.
        for (const TextLineInfo& l : t->Lines()) shown += (shown.empty() ? "" : " ") + l.text;
        EXPECT_EQ(shown, story);

        // What is drawn lies inside the rect too (white text on black).
        Rect screen = Canvas::ScreenRectOf(box->rectTransform());
        Frame f;
        int inside = f.LitIn(screen);
        // Guards the next check: if nothing were drawn, both counts would be 0 and agree.
        EXPECT_GT(inside, 500);
        // LitAll counts the whole screen, so equal numbers mean that no lit pixel lies outside the
        // box.
        EXPECT_EQ(f.LitAll(), inside);
        GameObject::DestroyImmediate(canvas);
    }
}

TEST_F(UITest, SampleScreenshot) {
    auto rounded = RoundedSprite();
    GameObject* canvas = MakeCanvas();
    // The image sits on the canvas object itself, so it fills the screen behind the children added
    // later.
    auto* bg = canvas->AddComponent<Image>();
    bg->color = Color::FromBytes(32, 28, 64);

    // A panel with a title in each font.
    Image* panel = MakeImage(canvas, "panel", {0, 700}, {900, 700}, Color::FromBytes(70, 60, 140));
    panel->sprite = rounded;
    // Slicing keeps the sprite's 24-pixel borders as corners and edges and stretches only the
    // middle, so one 64 x 64 sprite serves panels, buttons and cards of different sizes.
    panel->type = Image::Type::Sliced;
    auto makeText = [](GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       const std::string& s, int px, const char* font, Color c) {
        auto* t = MakeRect(parent, name, pos, size)->AddComponent<Text>();
        t->text = s;
        t->fontSize = px;
        t->font = Resources::Load<Font>(font);
        t->color = c;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    };
    Text* title = makeText(panel->gameObject(), "title", {0, 230}, {800, 140}, "Beatmix", 110,
                           "Fonts/CherryBomb", Color::FromBytes(255, 214, 64));
    auto* outline = title->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::FromBytes(90, 30, 10);
    outline->effectDistance = {4, -4};
    Text* body = makeText(panel->gameObject(), "body", {0, 40}, {780, 200},
                          "Drag the beats onto the stage and make the band play together.", 44,
                          "Fonts/Quicksand-Bold", Color::White());
    body->gameObject()->AddComponent<Shadow>()->effectDistance = {3, -3};

    // A bar of sliced buttons.
    GameObject* bar = MakeRect(panel->gameObject(), "bar", {0, -200}, {820, 150});
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20;
    // The layout sets both dimensions of the buttons, so the 10 x 10 they are created with does
    // not last.
    h->childControlWidth = h->childControlHeight = true;
    const Color tints[] = {Color::FromBytes(255, 99, 132), Color::FromBytes(54, 162, 235),
                           Color::FromBytes(75, 192, 92)};
    const char* labels[] = {"Play", "Mix", "Home"};
    for (int i = 0; i < 3; ++i) {
        Button* b = MakeButton(bar, labels[i], {0, 0}, {10, 10}, nullptr);
        auto* img = b->GetComponent<Image>();
        img->sprite = rounded;
        img->type = Image::Type::Sliced;
        img->color = tints[i];
        Text* l = makeText(b->gameObject(), "label", {0, 0}, {0, 0}, labels[i], 56,
                           "Fonts/Quicksand-Bold", Color::White());
        // The label is created with size 0 and stretched over its button, so it stays centred at
        // whatever size the layout gives.
        l->rectTransform()->Stretch();
    }

    // A filled progress bar and a radial countdown.
    Image* track = MakeImage(canvas, "track", {-150, 150}, {600, 60}, Color::FromBytes(20, 20, 30));
    track->sprite = rounded;
    track->type = Image::Type::Sliced;
    Image* fill =
        MakeImage(track->gameObject(), "fill", {0, 0}, {600, 60}, Color::FromBytes(255, 170, 0));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The fill has the same size and centre as its track, so 0.65 ends it at 390 of 600 units. The
    // pixel checks at the end depend on this value.
    fill->fillAmount = 0.65f;
    Image* ring = MakeImage(canvas, "ring", {350, 150}, {180, 180}, Color::FromBytes(0, 220, 200));
    ring->type = Image::Type::Filled;
    // Origin 2 is the top, as in the radial cases of the fill test. The fill method itself is left
    // at its default.
    ring->fillOrigin = 2;
    ring->fillAmount = 0.7f;
    makeText(ring->gameObject(), "count", {0, 0}, {180, 180}, "3", 96, "Fonts/CherryBomb",
             Color::White());

    // A scroll list of theme cards, scrolled part-way, clipped by its viewport.
    Image* list = MakeImage(canvas, "list", {0, -700}, {900, 1000}, Color::FromBytes(50, 44, 90));
    list->sprite = rounded;
    list->type = Image::Type::Sliced;
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    GameObject* viewport = MakeRect(list->gameObject(), "viewport", {0, 0}, {-40, -40});
    viewport->rectTransform()->Stretch();
    // With stretched anchors sizeDelta is added to the parent's size: 900 x 1000 becomes 860 x
    // 960, a margin of 20 on each side. The last pixel check looks into that margin.
    viewport->rectTransform()->sizeDelta = {-40, -40};
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeRect(viewport, "content", {0, 0}, {0, 0});
    auto* crt = content->rectTransform();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->spacing = 24;
    v->padding = {0, 0, 10, 10};
    // The cards are created with width 0 and get it from the layout, while their height of 220
    // stays. Eight cards and seven gaps take 8 x 220 + 7 x 24 = 1928 units, about twice the
    // viewport, so there is something to scroll.
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    const char* themes[] = {"Gym",    "Wedding", "Ghost", "Squid Game",
                            "Office", "Baby",    "Fruit", "Meme"};
    for (int i = 0; i < 8; ++i) {
        // The tint shifts from card to card and stays within a byte: the last one, i = 7, has red
        // 90 + 140 = 230 and blue 220 - 105 = 115.
        Image* card = MakeImage(content, themes[i], {0, 0}, {0, 220},
                                Color::FromBytes(90 + 20 * i, 120, 220 - 15 * i));
        card->sprite = rounded;
        card->type = Image::Type::Sliced;
        card->gameObject()->AddComponent<Button>();
        makeText(card->gameObject(), "name", {0, 0}, {800, 200}, themes[i], 72,
                 i % 2 ? "Fonts/CherryBomb" : "Fonts/Quicksand-Bold", Color::White());
    }
    scroll->content = crt;
    scroll->viewport = viewport->rectTransform();
    scroll->horizontal = false;
    // The content must have been laid out before a fraction of its scroll range means anything, so
    // a frame runs before the position is set.
    harness->Step();
    // Since 1 is the top, 0.6 scrolls 40% of the way down. Cards are then cut off at the
    // viewport's edge, which makes the clipping visible.
    scroll->SetVerticalNormalizedPosition(0.6f);

    // A half-faded toast in a canvas group.
    Image* toast = MakeImage(canvas, "toast", {0, -1150}, {700, 110}, Color::Black());
    toast->sprite = rounded;
    toast->type = Image::Type::Sliced;
    // The group's alpha applies to the toast and to the text added under it, so both fade
    // together.
    toast->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.6f;
    makeText(toast->gameObject(), "msg", {0, 0}, {680, 100}, "Video Not Available!", 44,
             "Fonts/Quicksand-Bold", Color::White());

    std::filesystem::path file = testsupport::ScreenshotFile("ui_sample.png");
    ASSERT_TRUE(harness->Screenshot(file));
    std::cout << "screenshot: " << file.string() << "\n";

    // Spot checks: the fill stops at 65%, the list is clipped to its viewport.
    Frame f;
    Rect tr = Canvas::ScreenRectOf(track->rectTransform());
    // Half of the track's width lies within the 65% fill and 0.8 lies beyond it. The fill's red is
    // 255 and the track's is 20, so the limits of 200 and 60 tell them apart clearly.
    auto filled = f.At({tr.x + tr.width * 0.5f, tr.center().y});
    auto empty = f.At({tr.x + tr.width * 0.8f, tr.center().y});
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(empty[0], 60);
    Rect vr = Canvas::ScreenRectOf(viewport->rectTransform());
    Rect lr = Canvas::ScreenRectOf(list->rectTransform());
    auto gap =
        f.At({vr.center().x, (vr.yMax() + lr.yMax()) * 0.5f});  // between viewport and list edge
    // The list's own background has red 50 and blue 90. The cards start at red 90, so one drawn
    // past the viewport's edge would push the red value out of the tolerance.
    EXPECT_NEAR(gap[0], 50, 12);
    EXPECT_NEAR(gap[2], 90, 12);
}

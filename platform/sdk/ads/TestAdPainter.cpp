/*
 * Draws the test creatives by dividing the rectangle it is given into a marker, a picture, an icon
 * row and an action pill, with nearly every measure a fraction of that rectangle so one layout
 * serves different screen sizes. Rectangles have their origin at the lower left, so layouts stack
 * upwards from `y` and hang down from `yMax()`. Each creative paints its background first and then
 * the parts on top, through small shared helpers. The words come from TestAdCopyOf, and
 * AssetTexture separately copies sheet sprites into textures an ad can hand out.
 */
#include "platform/sdk/ads/TestAdPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/sdk/common/ScreenPaint.h"

namespace sdk {
namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

// The card sprite's white face starts this many of its pixels inside its edge (its shadow).
constexpr float kCardInset = 10.f;

constexpr Color kInk = Color::FromBytes(32, 33, 36);
constexpr Color kMuted = Color::FromBytes(95, 99, 104);
constexpr Color kLine = Color::FromBytes(218, 220, 224);
constexpr Color kAction = Color::FromBytes(26, 115, 232);
constexpr Color kMarker = Color::FromBytes(251, 188, 4);
constexpr Color kBackdrop = Color::FromBytes(32, 33, 36);
constexpr Color kPaper = Color::White();

void Shape(engine::DrawList& list, const std::string& sprite, Rect r, Color tint,
           float borderScale = 1.f) {
    AddScreenShape(list, sprite, r, tint, borderScale);
}

void Label(engine::DrawList& list, std::string_view text, Rect r, float pixelSize, Color color,
           TextAnchor alignment = TextAnchor::MiddleLeft) {
    AddScreenLabel(list, text, r, pixelSize, color, alignment);
}

// Negative amounts grow the rectangle, which is how Card makes room for its shadow. Nothing is
// clamped, so an inset above half the size gives a negative width or height.
Rect Inset(Rect r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// The white card whose face covers `r` exactly; its shadow falls outside.
void Card(engine::DrawList& list, Rect r, float scale) {
    // The same scale sizes the outset and the sprite's border, which keeps the white face on the
    // edge of `r`. At scale 1.6 the sprite reaches 16 pixels outside it on each side.
    const float out = kCardInset * scale;
    Shape(list, "ad_card", Inset(r, -out, -out), kPaper, scale);
}

// The "Test Ad" marker with its top-left corner at (x, top); returns its width.
float Marker(engine::DrawList& list, float x, float top, float height) {
    // The width follows the measured text plus 0.8 of the height, split evenly by the centred
    // label. A height of 20 gives 12 pixel text with 8 pixels of room at either end.
    const float text = height * 0.6f;
    const float width = ScreenTextWidth("Test Ad", text) + height * 0.8f;
    const Rect r{x, top - height, width, height};
    Shape(list, "ad_round", r, kMarker, height / 64.f);
    Label(list, "Test Ad", r, text, kInk, TextAnchor::MiddleCenter);
    return width;
}

void ActionPill(engine::DrawList& list, Rect r, const std::string& cta) {
    Shape(list, "ad_pill", r, kAction, r.height / 64.f);
    // The side inset of 0.3 of the height keeps the words off the pill's rounded ends.
    Label(list, cta, Inset(r, r.height * 0.3f, 0), r.height * 0.42f, kPaper,
          TextAnchor::MiddleCenter);
}

void Choices(engine::DrawList& list, float right, float top, float side) {
    Shape(list, "ad_choices", {right - side, top - side, side, side}, kPaper);
}

// The largest rectangle of the picture's aspect inside `box`, centred.
Rect PictureIn(Rect box) {
    // The full width is tried first, and the height limits it when the result is too tall. A 400 x
    // 168 box would need a height of 210, so the picture becomes 320 x 168 with 40 pixels free on
    // the left and right.
    constexpr float kAspect = 640.f / 336.f;
    float w = box.width, h = box.width / kAspect;
    if (h > box.height) {
        h = box.height;
        w = h * kAspect;
    }
    return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

// The icon with the headline and a second line beside it, in a row `r`.
void IconRow(engine::DrawList& list, Rect r, const std::string& headline,
             const std::string& second) {
    const float side = r.height;
    Shape(list, "ad_icon", {r.x, r.y, side, side}, kPaper);
    // The square icon is as wide as the row is high, and a gap of a fifth of that follows it. The
    // headline sits at the bottom of the upper half and the second line at the top of the lower 46
    // percent, so the two stay close together whatever the row's height.
    const float tx = r.x + side * 1.2f;
    const Rect text{tx, r.y, r.xMax() - tx, r.height};
    Label(list, headline, {text.x, text.y + text.height * 0.5f, text.width, text.height * 0.5f},
          text.height * 0.34f, kInk, TextAnchor::LowerLeft);
    Label(list, second, {text.x, text.y, text.width, text.height * 0.46f}, text.height * 0.26f,
          kMuted, TextAnchor::UpperLeft);
}

}  // namespace

// --- copy ---

TestAdCopy TestAdCopyOf(std::string_view network, AdFormat format) {
    // Any network name other than "max" gets the AdMob line. The native format does not use it and
    // names its own advertiser.
    const std::string advertiser =
        network == "max" ? "AppLovin MAX, simulated" : "Google AdMob, simulated";
    switch (format) {
        case AdFormat::Banner:
            return {"Test banner", "A test ad of the simulated network.", advertiser, "Open"};
        case AdFormat::MRec:
            return {"Test medium rectangle", "300 x 250 test ad. Nothing is sold here.", advertiser,
                    "Learn more"};
        case AdFormat::Interstitial:
            return {"Test interstitial", "A full-screen test ad. Close it to go back to the game.",
                    advertiser, "Open"};
        case AdFormat::Rewarded:
            return {"Test rewarded ad", "Close this test ad to get your reward.", advertiser,
                    "Open"};
        case AdFormat::AppOpen:
            return {"Test app-open ad", "Shown as you come back. Close it to play on.", advertiser,
                    "Open"};
        case AdFormat::Native:
            return {"Test Ad: Beatmix", "A native test ad. Nothing is sold here.",
                    "Test advertiser", "Open"};
    }
    // The switch has no default, so a format value outside its cases ends here with four empty
    // strings.
    return {};
}

// --- creatives ---

void TestAdPainter::Banner(engine::DrawList& list, Rect r, const TestAdCopy& copy) {
    // An empty or negative rectangle draws nothing.
    if (r.width <= 0 || r.height <= 0) return;
    const float h = r.height;
    AddScreenRect(list, r, kPaper);
    // Rounded to whole pixels and kept at one or more, so the line survives on a low banner: a
    // height of 50 gives 0.6, drawn as 1, and a height of 150 gives 2.
    const float line = std::max(1.f, std::round(h * 0.012f));
    AddScreenRect(list, {r.x, r.yMax() - line, r.width, line}, kLine);
    const float pad = h * 0.14f;
    const float icon = h - 2 * pad;
    Shape(list, "ad_icon", {r.x + pad, r.y + pad, icon, icon}, kPaper);
    const float pillH = h * 0.46f;
    // The share of the width limits the pill on a narrow strip and the height limits it on a wide
    // one. At 320 x 50 it is 76.8 wide, from 76.8 against 85; at 1080 x 150 it is 255, from 259.2
    // against 255.
    const float pillW = std::min(r.width * 0.24f, h * 1.7f);
    const Rect pill{r.xMax() - pad - pillW, r.y + (h - pillH) * 0.5f, pillW, pillH};
    ActionPill(list, pill, copy.cta);
    Choices(list, r.xMax() - h * 0.03f, r.yMax() - h * 0.05f, h * 0.16f);

    // Three lines beside the icon: the marker, the headline, the advertiser. Each text box is
    // taller than a line of its text, or the line would be cut away whole.
    const float tx = r.x + pad + icon + pad * 0.8f;
    // The texts get what is left between the icon and the pill. At 320 x 50 they start at 48.6 and
    // are 182 wide, ending 5.6 before the pill.
    const float tw = pill.x - pad * 0.8f - tx;
    const float markerH = h * 0.22f;
    // For a strip 100 high the marker spans 92 down to 70, the headline box 70 to 38 and the
    // advertiser box 32 to 6, so the three do not overlap. Changing one of these fractions means
    // checking the other two.
    const float top = r.yMax() - h * 0.08f;
    Marker(list, tx, top, markerH);
    const float headlineH = h * 0.32f;
    Label(list, copy.headline, {tx, top - markerH - headlineH, tw, headlineH}, h * 0.21f, kInk,
          TextAnchor::MiddleLeft);
    Label(list, copy.advertiser, {tx, r.y + h * 0.06f, tw, h * 0.26f}, h * 0.17f, kMuted,
          TextAnchor::LowerLeft);
}

void TestAdPainter::ExpandedBanner(engine::DrawList& list, Rect r, Rect collapse,
                                   const TestAdCopy& copy) {
    if (r.width <= 0 || r.height <= 0) return;
    // Fixed distances are given for a width of 1080 and scaled by this; a width of 720 makes 40
    // units about 27 pixels.
    const float unit = r.width / 1080.f;
    // A card wider than the screen and reaching below it: only its top edge shows.
    Card(list, {r.x - 40 * unit, r.y - 40 * unit, r.width + 80 * unit, r.height + 40 * unit},
         unit * 1.6f);
    const float pad = r.width * 0.045f;
    const float top = r.yMax() - pad * 0.8f;
    // Follows the collapse control's height but never falls below a twentieth of the card, so a
    // small control does not shrink the marker too far.
    const float markerH = std::max(collapse.height * 0.55f, r.height * 0.05f);
    // The marker is centred in a band as high as the collapse control that hangs from `top`, so
    // the two line up when the control's own top edge is there.
    Marker(list, r.x + pad, top - (collapse.height - markerH) * 0.5f, markerH);

    // The collapse control: a grey disc with a chevron pointing down.
    Shape(list, "ad_circle", collapse, Color::FromBytes(241, 243, 244));
    Shape(list, "ad_chevron", Inset(collapse, collapse.width * 0.16f, collapse.height * 0.16f),
          kMuted);

    // The layout is built from the bottom up: the pill, then the icon row, then the picture in the
    // space that remains. At 1080 x 1000 the pill ends at 168.6, the row at about 352.6, and the
    // picture's box starts at about 386.6.
    const float inner = r.width - 2 * pad;
    const float pillH = r.height * 0.12f;
    const Rect pill{r.x + pad, r.y + pad, inner, pillH};
    ActionPill(list, pill, copy.cta);
    const float rowH = r.height * 0.15f;
    const Rect row{r.x + pad, pill.yMax() + pad * 0.7f, inner, rowH};
    IconRow(list, row, copy.headline, copy.advertiser);
    // The picture's box ends below the collapse control, so the control's position decides how
    // tall the picture can be.
    const float picTop = collapse.y - pad * 0.4f;
    const Rect picture =
        PictureIn({r.x + pad, row.yMax() + pad * 0.7f, inner, picTop - (row.yMax() + pad * 0.7f)});
    Shape(list, "ad_image", picture, kPaper);
    // Placed from the fitted picture and not its box, so the mark stays in the picture's corner
    // when the picture is narrowed.
    Choices(list, picture.xMax() - pad * 0.2f, picture.yMax() - pad * 0.2f, r.width * 0.045f);
}

void TestAdPainter::MediumRectangle(engine::DrawList& list, Rect r, const TestAdCopy& copy) {
    if (r.width <= 0 || r.height <= 0) return;
    Card(list, r, r.width / 900.f);
    const float pad = r.width * 0.045f;
    const float inner = r.width - 2 * pad;
    // This picture skips PictureIn and takes the full inner width and half the height, whatever
    // aspect that gives.
    const Rect picture{r.x + pad, r.yMax() - pad - r.height * 0.5f, inner, r.height * 0.5f};
    Shape(list, "ad_image", picture, kPaper);
    AddScreenRect(list, {picture.x, picture.y - 1.f, picture.width, 1.f}, kLine);
    Marker(list, picture.x + pad * 0.4f, picture.yMax() - pad * 0.4f, r.height * 0.075f);
    Choices(list, picture.xMax() - pad * 0.3f, picture.yMax() - pad * 0.3f, r.height * 0.07f);
    const float pillH = r.height * 0.14f;
    const Rect pill{r.x + pad, r.y + pad, inner, pillH};
    ActionPill(list, pill, copy.cta);
    // The icon row takes 62 percent of the space between the pill and the picture and is centred
    // in it. At 300 x 250 the pill ends at 48.5 and the picture starts at 111.5, so the gap is 63
    // and the row about 39 high.
    const float gap = picture.y - pill.yMax();
    const float rowH = gap * 0.62f;
    IconRow(list, {r.x + pad, pill.yMax() + (gap - rowH) * 0.5f, inner, rowH}, copy.headline,
            copy.advertiser);
}

void TestAdPainter::FullScreen(engine::DrawList& list, Rect screen, Rect creative, Rect close,
                               const TestAdCopy& copy) {
    AddScreenRect(list, screen, kBackdrop);
    const float unit = screen.width / 1080.f;
    // Above the card: the marker and who serves the ad, on the backdrop.
    const float markerH = 56 * unit;
    // The marker's lower edge is 24 units above the card, more than the 16 units the card's shadow
    // reaches. The returned width places the advertiser's name just after it.
    const float mw = Marker(list, creative.x, creative.yMax() + markerH + 24 * unit, markerH);
    Label(list, copy.advertiser,
          {creative.x + mw + 20 * unit, creative.yMax() + 24 * unit, creative.width, markerH},
          34 * unit, Color::FromBytes(189, 193, 198), TextAnchor::MiddleLeft);

    Card(list, creative, unit * 1.6f);
    const float pad = creative.width * 0.06f;
    const float inner = creative.width - 2 * pad;
    const Rect picture =
        PictureIn({creative.x + pad, creative.yMax() - pad - creative.height * 0.42f, inner,
                   creative.height * 0.42f});
    Shape(list, "ad_image", picture, kPaper);
    Choices(list, picture.xMax() - pad * 0.25f, picture.yMax() - pad * 0.25f, 44 * unit);
    const float rowH = creative.height * 0.12f;
    // The row hangs from the fitted picture, so it moves up when the width makes the picture
    // shorter than its box. For a 1000 x 1400 card at the origin the box starts at 752, the
    // picture at 815 and the row at 587.
    const Rect row{creative.x + pad, picture.y - pad - rowH, inner, rowH};
    IconRow(list, row, copy.headline, copy.advertiser);
    const float pillH = creative.height * 0.1f;
    const Rect pill{creative.x + pad, creative.y + pad, inner, pillH};
    ActionPill(list, pill, copy.cta);
    // The body text gets the space left between the pill and the icon row, less half a pad at each
    // end. In the same 1000 x 1400 card that is from 230 to 557.
    Label(list, copy.body,
          {creative.x + pad, pill.yMax() + pad * 0.5f, inner,
           row.y - pad * 0.5f - (pill.yMax() + pad * 0.5f)},
          44 * unit, kMuted, TextAnchor::MiddleLeft);

    // The close control: a light disc with a dark cross.
    Shape(list, "ad_circle", close, Color{0.95f, 0.95f, 0.96f, 0.95f});
    // Drawn last, so the control stays on top if its rectangle overlaps the card.
    Shape(list, "ad_close", Inset(close, close.width * 0.18f, close.height * 0.18f), kInk);
}

void TestAdPainter::NativePart(engine::DrawList& list, Rect r, NativeAssetRole role,
                               const TestAdCopy& copy) {
    if (r.width <= 0 || r.height <= 0) return;
    switch (role) {
        case NativeAssetRole::Image:
            // Fills the whole part first, because PictureIn leaves bands at the sides or above and
            // below when the aspect differs.
            AddScreenRect(list, r, kPaper);
            Shape(list, "ad_image", PictureIn(r), kPaper);
            break;
        case NativeAssetRole::Icon:
            Shape(list, "ad_icon", r, kPaper);
            break;
        case NativeAssetRole::AdChoices:
            Shape(list, "ad_choices", r, kPaper);
            break;
        case NativeAssetRole::CallToAction:
            ActionPill(list, r, copy.cta);
            break;
        case NativeAssetRole::Headline:
            // The text follows the part's height up to a cap in pixels, so a tall part does not
            // get huge letters: a height of 60 gives 42 and a height of 100 gives 48. The body and
            // advertiser cases work the same way with smaller caps.
            Label(list, copy.headline, r, std::min(r.height * 0.7f, 48.f), kInk);
            break;
        case NativeAssetRole::Body:
            Label(list, copy.body, r, std::min(r.height * 0.5f, 36.f), kMuted);
            break;
        case NativeAssetRole::Advertiser:
            Label(list, copy.advertiser, r, std::min(r.height * 0.6f, 32.f), kMuted);
            break;
    }
}

// --- native assets ---

std::shared_ptr<engine::Texture> TestAdPainter::AssetTexture(const std::string& sprite,
                                                             uint32_t fallbackRgba) {
    const engine::Sprite* s = ScreenSheetSprite(sprite);
    if (s && s->texture) {
        // The sprite is one area of a larger sheet, so its rectangle gives both the size of the
        // copy and the offset to read from. Fractions of a pixel are cut off.
        const int w = static_cast<int>(s->pixelRect.width);
        const int h = static_cast<int>(s->pixelRect.height);
        const int x0 = static_cast<int>(s->pixelRect.x);
        const int y0 = static_cast<int>(s->pixelRect.y);
        // When no texture can be created, control falls through to the flat one below.
        if (auto texture = engine::Texture::Create(w, h, "test-ad-" + sprite)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    texture->SetPixel(x, y, s->texture->GetPixel(x0 + x, y0 + y));
            // Called once after the pixel loop, not for every pixel, as in the flat case.
            texture->Apply();
            return texture;
        }
    }
    // The flat texture has the same name as the real copy would, so the name does not tell them
    // apart. If this creation fails too, the result is null and the caller has to expect that.
    auto flat = engine::Texture::Create(8, 8, "test-ad-" + sprite);
    if (!flat) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) flat->SetPixel(x, y, fallbackRgba);
    flat->Apply();
    return flat;
}

}  // namespace sdk

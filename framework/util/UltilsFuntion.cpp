/*
 * Holds static helpers for loading text and sprites, weighted draws, parsing, clamping, angles,
 * and measurements of screen, scene and contacts. The parsers build on each other:
 * ParseArrayVector3 cuts its text with Split and gives each piece to ParseVector3, which uses
 * Split again for the three numbers. A missing text gives an empty string, while text that is no
 * vector throws std::invalid_argument.
 */
#include "framework/util/UltilsFuntion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/EventSystem.h"

namespace BeatFramework {
namespace {

// The smallest rectangle holding both.
engine::Rect Encapsulate(engine::Rect a, engine::Rect b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ContainsInclusive(engine::Rect r, engine::Vec2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace

// --- resources ---

std::string UltilsFuntion::LoadTextFile(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return {};
    // Tables saved by spreadsheet programs may start with a byte-order mark.
    if (text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return *text;
}

std::shared_ptr<engine::Sprite> UltilsFuntion::LoadSpriteFromPath(std::string_view path) {
    if (path.empty()) return nullptr;
    // "ui/atlas,star" loads the sub-sprite "star" of "ui/atlas". Only the first comma separates;
    // later ones stay in the sub-sprite's name.
    size_t comma = path.find(',');
    if (comma == std::string_view::npos) return engine::Sprite::Load(std::string(path));
    return LoadSubSprite(path.substr(0, comma), path.substr(comma + 1));
}

std::shared_ptr<engine::Sprite> UltilsFuntion::LoadSubSprite(std::string_view imagePath,
                                                             std::string_view spriteName) {
    if (imagePath.empty()) return nullptr;
    return engine::Sprite::LoadSub(std::string(imagePath), std::string(spriteName));
}

// --- enums and lists ---

const RandomData* UltilsFuntion::RandomItem(const std::vector<RandomData>& data) {
    const float draw = engine::Random::Range(0.f, 100.f);
    float sum = 0.f;
    for (const RandomData& item : data) {
        // The weights are stacked along the 0-100 range. With weights 20 and 30, a draw of 10
        // takes the first item, 35 the second, and 70 none, which gives nullptr. An item of weight
        // 0 is never drawn, and items stacked beyond 100 cannot be reached.
        sum += item.probability;
        if (sum > draw) {
            // The callback must not change the list: `item` refers into it, and so does the
            // returned pointer, which lasts only as long as the list stays as it is.
            if (item.callBack) item.callBack();
            return &item;
        }
    }
    return nullptr;
}

bool UltilsFuntion::isClickOverUI() {
    return isClickOverUITouch(0);
}

bool UltilsFuntion::isClickOverUITouch(int index) {
    engine::Touch t = engine::Input::GetTouch(index);
    return !engine::EventSystem::IsPointerOverGameObject(t.fingerId);
}

// --- values and grids ---

std::vector<std::string_view> UltilsFuntion::Split(std::string_view text, char separator) {
    // The pieces are views into `text`, which must outlive them. Empty pieces are kept: "a,,b"
    // gives three, and an empty text gives one empty piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

engine::Vec3 UltilsFuntion::ParseVector3(std::string_view s) {
    if (s.size() < 2) throw std::invalid_argument(fmt::format("'{0}' is no vector (x, y, z)", s));
    // Drops the first and last characters, whichever they are, before splitting: "(1,2,3)" becomes
    // "1,2,3".
    const std::vector<std::string_view> pieces = Split(s.substr(1, s.size() - 2), ',');
    if (pieces.size() != 3)
        throw std::invalid_argument(fmt::format("'{0}' is no vector (x, y, z)", s));
    // A bad number is rethrown as the same exception type as a wrong shape, so callers have one
    // type to handle.
    try {
        return {CsvConvert::ToFloat(pieces[0]), CsvConvert::ToFloat(pieces[1]),
                CsvConvert::ToFloat(pieces[2])};
    } catch (const CsvCellError& e) {
        throw std::invalid_argument(fmt::format("'{0}' is no vector (x, y, z): {1}", s, e.what()));
    }
}

std::vector<engine::Vec3> UltilsFuntion::ParseArrayVector3(std::string_view text, char separator) {
    std::vector<engine::Vec3> out;
    // An empty text still yields one empty piece, so it throws instead of giving an empty list.
    for (std::string_view piece : Split(text, separator)) out.push_back(ParseVector3(piece));
    return out;
}

engine::Vec2Int UltilsFuntion::ClaimInsideMaxtrix(int x, int y, int w, int h) {
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when the
    // upper bound lies below the lower. A grid of width 0 thus gives x = 0; with width 5, x = 7
    // becomes 4.
    return {std::clamp(x, 0, std::max(0, w - 1)), std::clamp(y, 0, std::max(0, h - 1))};
}

namespace {

// The angle less its whole turns, counted toward zero.
float LessWholeTurns(float angle) {
    // Truncation keeps the sign: 725 becomes 5 and -725 becomes -5.
    return angle - 360.f * std::trunc(angle / 360.f);
}

}  // namespace

float UltilsFuntion::NormalizeAngle(float angle, float minRange) {
    return NormalizeAngle(angle, minRange, minRange + 360.f);
}

float UltilsFuntion::NormalizeAngle(float angle, float minRange, float maxRange) {
    float a = LessWholeTurns(angle);
    // One turn at most is added or taken off: with a range from 0, -90 becomes 270. Both ends are
    // left as they are, so with a range from -180 to 180 each of these two stays.
    if (a < minRange) a += 360.f;
    if (a > maxRange) a -= 360.f;
    return a;
}

bool UltilsFuntion::IsPosInRange(engine::Vec3 pos, engine::Rect bounds, float offset) {
    // The edges themselves are outside: with xMax 10 and offset 2, x = 11.9 is in range and 12 is
    // not. z is ignored.
    return pos.x > bounds.xMin() - offset && pos.x < bounds.xMax() + offset &&
           pos.y > bounds.yMin() - offset && pos.y < bounds.yMax() + offset;
}

bool UltilsFuntion::IsOutScreen() {
    const engine::Vec2 p = engine::Input::mousePosition();
    return p.x == 0 || p.y == 0 || p.x >= static_cast<float>(engine::Screen::width() - 1) ||
           p.y >= static_cast<float>(engine::Screen::height() - 1);
}

std::string UltilsFuntion::GetChildHierachyPath(const engine::Transform* trTarget) {
    return trTarget ? trTarget->Path() : std::string();
}

// --- scene and physics ---

engine::Rect UltilsFuntion::CalculateBoundGroupModel(const engine::GameObject* go_root) {
    if (!go_root) return {};
    const engine::Vec3 origin = go_root->transform()->position();
    // Starts as an empty rectangle at the root's position, so the result contains that point even
    // when every picture lies elsewhere.
    engine::Rect bounds{origin.x, origin.y, 0.f, 0.f};
    for (engine::Renderer* r : go_root->GetComponentsInChildren<engine::Renderer>()) {
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r); sprite && sprite->sprite)
            bounds = Encapsulate(bounds, sprite->bounds());
        else if (auto* character = dynamic_cast<engine::SkeletonAnimation*>(r))
            bounds = Encapsulate(bounds, character->bounds());
    }
    return bounds;
}

bool UltilsFuntion::InsideCol(const engine::Collider2D& mycol, const engine::Collider2D& other) {
    const engine::Rect mine = mycol.bounds(), theirs = other.bounds();
    // Two opposite corners are enough for upright rectangles. The bounds are compared, not the
    // colliders' exact shapes, and touching edges count as inside.
    return ContainsInclusive(theirs, {mine.xMin(), mine.yMin()}) &&
           ContainsInclusive(theirs, {mine.xMax(), mine.yMax()});
}

void UltilsFuntion::SetRigibody2DTypeChilds(engine::Transform* trParent,
                                            engine::RigidbodyType2D bodytype2D) {
    if (!trParent) return;
    for (engine::Rigidbody2D* body :
         trParent->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>())
        body->SetBodyType(bodytype2D);
}

engine::Vec2 UltilsFuntion::ComputeTotalImpulse(const engine::Collision2D& collision) {
    engine::Vec2 impulse{};
    for (const engine::ContactPoint2D& point : collision.contacts) {
        const engine::Vec2 n = point.normal;
        // The normal turned a quarter turn clockwise: (0, 1) gives (1, 0). With normal impulse 3
        // and tangent impulse 2, that contact adds (2, 3).
        const engine::Vec2 tangent{n.y, -n.x};
        impulse = impulse + n * point.normalImpulse + tangent * point.tangentImpulse;
    }
    return impulse;
}

float UltilsFuntion::AdHeight() {
    const float dpi = engine::Screen::dpi();
    // A dpi of 0 or less counts as 160, which is scale 1. At 320 dpi a screen 1920 high has scale
    // 2 and h = 960, so the result is 2 * 92 = 184.
    const float scale = (dpi > 0 ? dpi : 160.f) / 160.f;
    const float h = static_cast<float>(engine::Screen::height()) / scale;
    if (h > 920) return scale * 92;
    if (h > 720) return scale * 62;
    if (h > 400) return scale * 50;
    return scale * 32;
}

}  // namespace BeatFramework

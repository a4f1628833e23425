#pragma once
// Helpers used everywhere: texts and sprites from the resources, enum parsing, shuffling,
// whether a touch is over the UI, and the toolbox of values, grids, textures, sprites and
// bodies.
//
// Pixel coordinates of textures are the engine's: from the top-left corner, y down. "Upper"
// and "lower" name the picture's top and bottom.
//
// Sections: resources | enums and lists | values and grids | textures and sprites |
// scene and physics

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/data/CsvConvert.h"
#include "framework/data/EnumNames.h"
#include "framework/util/Array2D.h"
#include "framework/util/RandomData.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/time/Random.h"

namespace engine {
enum class FilterMode;
enum class RigidbodyType2D;
enum class TextAnchor;
class Texture;
class Sprite;
class SpriteRenderer;
class RenderTexture;
class Transform;
class GameObject;
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace BeatFramework {

class UltilsFuntion {
public:
    /// Pixels per world unit of a sprite made without one.
    static constexpr float kDefaultPixelsPerUnit = 100.f;

    // --- resources ---
    /// The text of the text resource at `path`; "" when there is none.
    static std::string LoadTextFile(std::string_view path);
    /// A sprite path: nothing for an empty or missing path; a path with a comma is split at
    /// its first comma into a sheet and a sub-sprite name.
    static std::shared_ptr<engine::Sprite> LoadSpriteFromPath(std::string_view path);
    /// The first sprite of the sheet at `imagePath` named exactly `spriteName`, or nothing.
    static std::shared_ptr<engine::Sprite> LoadSubSprite(std::string_view imagePath,
                                                         std::string_view spriteName);

    // --- enums and lists ---
    /// The member of E named `value`, ignoring letter case. A name that is no member throws
    /// std::invalid_argument; callers that parse outside input catch it.
    template <NamedEnum E>
    static E ParseEnum(std::string_view value) {
        if (auto m = FindEnumMemberIgnoreCase<E>(value)) return *m;
        throw std::invalid_argument(fmt::format("'{}' is not a {}", value, EnumNames<E>::typeName));
    }

    /// One of the declared members of E, drawn uniformly with the engine's random.
    template <NamedEnum E>
    static E RandomEnumValue() {
        const auto& members = EnumNames<E>::members;
        return members[static_cast<size_t>(
                           engine::Random::Range(0, static_cast<int>(members.size())))]
            .value;
    }

    /// Shuffles in place: items are drawn one by one at a uniform index of what is left.
    template <class T>
    static void ShuffleList(std::vector<T>& inputList) {
        std::vector<T> temp;
        temp.reserve(inputList.size());
        while (!inputList.empty()) {
            int index = engine::Random::Range(0, static_cast<int>(inputList.size()));
            temp.push_back(std::move(inputList[static_cast<size_t>(index)]));
            inputList.erase(inputList.begin() + index);
        }
        for (auto& item : temp) inputList.push_back(std::move(item));
    }

    /// A weighted draw: a number drawn from 0 to 100 picks the first choice whose running sum of
    /// `probability` exceeds it; its callBack runs and the choice is returned. nullptr when the
    /// weights add up to less than the draw.
    static const RandomData* RandomItem(const std::vector<RandomData>& data);

    /// True when the first current touch is NOT over a UI element (callers proceed on true).
    static bool isClickOverUI();
    /// The same for the touch at `index`.
    static bool isClickOverUITouch(int index);

    // --- values and grids ---
    /// x * y * z.
    static float VolumeVector(engine::Vec3 v) { return v.x * v.y * v.z; }
    /// Reads "(x, y, z)": the first and last characters (the brackets) are dropped and the
    /// rest is three decimal numbers (a full stop as the point) split at ",". Throws
    /// std::invalid_argument naming the text when it is not that.
    static engine::Vec3 ParseVector3(std::string_view s);
    /// Splits `text` at `separator` (empty pieces kept) and reads each piece as a vector.
    static std::vector<engine::Vec3> ParseArrayVector3(std::string_view text, char separator);
    static std::vector<engine::Vec3> ParseListVector3(std::string_view text, char separator) {
        return ParseArrayVector3(text, separator);
    }

    /// An empty text gives no items; otherwise `text` is split at `separator` (empty pieces
    /// kept) and each piece is converted to T (a text as it is; numbers with a full stop as the
    /// point; true/false; an enum member's name or number). A piece that is not a T throws
    /// std::invalid_argument naming it.
    template <class T>
    static std::vector<T> ParseArray(std::string_view text, char separator) {
        std::vector<T> out;
        if (text.empty()) return out;
        for (std::string_view piece : Split(text, separator)) out.push_back(ConvertPiece<T>(piece));
        return out;
    }
    template <class T>
    static std::vector<T> ParseList(std::string_view text, char separator) {
        return ParseArray<T>(text, separator);
    }

    /// The items' text forms joined with `separator` (none after the last); "" for no items.
    template <class T>
    static std::string ConvertArrayToString(const std::vector<T>& items,
                                            std::string_view separator) {
        std::string out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out.append(separator);
            if constexpr (NamedEnum<T>)
                out += EnumName(items[i]);
            else
                out += fmt::format("{}", items[i]);
        }
        return out;
    }
    template <class T>
    static std::string ConvertListToString(const std::vector<T>& items,
                                           std::string_view separator) {
        return ConvertArrayToString(items, separator);
    }

    /// A grid as a list of its rows.
    template <class T>
    static std::vector<std::vector<T>> ConvertMatrix(const Array2D<T>& arrayinput) {
        std::vector<std::vector<T>> rows(static_cast<size_t>(arrayinput.rows()));
        for (int r = 0; r < arrayinput.rows(); ++r)
            for (int c = 0; c < arrayinput.columns(); ++c)
                rows[static_cast<size_t>(r)].push_back(arrayinput.at(r, c));
        return rows;
    }
    /// Rows as a grid as wide as the first row; a row shorter than the first throws
    /// std::invalid_argument naming it (longer rows are cut).
    template <class T>
    static Array2D<T> ConvertMatrix(const std::vector<std::vector<T>>& arrayinput) {
        if (arrayinput.empty()) return {};
        const int columns = static_cast<int>(arrayinput.front().size());
        Array2D<T> grid(static_cast<int>(arrayinput.size()), columns);
        for (int r = 0; r < grid.rows(); ++r) {
            const auto& row = arrayinput[static_cast<size_t>(r)];
            if (static_cast<int>(row.size()) < columns)
                throw std::invalid_argument(
                    fmt::format("row {0} has {1} items, fewer than the first row's {2}", r,
                                row.size(), columns));
            for (int c = 0; c < columns; ++c) grid.at(r, c) = row[static_cast<size_t>(c)];
        }
        return grid;
    }

    /// 0 <= x < w and 0 <= y < h.
    static bool IsInsideMatrix(int x, int y, int w, int h) {
        return x >= 0 && x < w && y >= 0 && y < h;
    }
    /// x or y on the first or last column or row.
    static bool IsPointInBorderMatrix(int x, int y, int w, int h) {
        return x == 0 || y == 0 || x == w - 1 || y == h - 1;
    }
    /// (x, y) clamped into the grid.
    static engine::Vec2Int ClaimInsideMaxtrix(int x, int y, int w, int h);
    /// The angle less its whole turns (toward zero), plus a turn when below `minRange`, then
    /// less a turn when above `minRange` + 360. Degrees.
    static float NormalizeAngle(float angle, float minRange);
    /// The same reduction, plus a turn when below `minRange`, then less a turn when above
    /// `maxRange`. Degrees.
    static float NormalizeAngle(float angle, float minRange, float maxRange);
    /// True when `pos` lies strictly inside `bounds` grown by `offset` on every side (x and y).
    static bool IsPosInRange(engine::Vec3 pos, engine::Rect bounds, float offset);
    /// True when the pointer is on the screen's edge: x or y is 0, or at the last pixel or
    /// beyond.
    static bool IsOutScreen();
    /// "Top/…/Parent/target": every ancestor's name followed by "/", then the target's own.
    /// "" without a target.
    static std::string GetChildHierachyPath(const engine::Transform* trTarget);

    // --- textures and sprites ---
    /// A sprite over the whole texture (nullptr without one); the pivot is normalised (0, 0
    /// is the lower-left corner).
    static std::shared_ptr<engine::Sprite> CreateSpriteFromTexture(
        std::shared_ptr<engine::Texture> texture, float pixelPerUnit = kDefaultPixelsPerUnit,
        engine::Vec2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<engine::Sprite> CreateSpriteFromTexture(
        std::shared_ptr<engine::Texture> texture, engine::Vec2 pivot) {
        return CreateSpriteFromTexture(std::move(texture), kDefaultPixelsPerUnit, pivot);
    }
    /// Decodes image bytes into a new texture with `filterMode` and a sprite over it; nullptr
    /// (logged) when the bytes are no image.
    static std::shared_ptr<engine::Sprite> CreateSpriteFromByteArray(std::span<const uint8_t> data,
                                                                     engine::FilterMode filterMode,
                                                                     float pixelperunit,
                                                                     engine::Vec2 pivot);
    /// The same with point filtering, the default pixels per unit and a centred pivot. The
    /// picture keeps its own size; `defSize` is only the size the texture starts at.
    static std::shared_ptr<engine::Sprite> CreateSpriteFromByteArray(std::span<const uint8_t> data,
                                                                     engine::Vec2Int defSize);
    /// A new texture of the sprite's rectangle with its pixels, point filtering.
    static std::shared_ptr<engine::Texture> ConvertSpriteToTexture(const engine::Sprite& sprite);
    /// A silhouette: every pixel of the sprite with alpha above 0 takes `colorResult`, every
    /// other one is clear; same size and pivot, point filtering.
    static std::shared_ptr<engine::Sprite> CreateSpriteOverlay(const engine::Sprite& spriteOrigin,
                                                               engine::Color colorResult,
                                                               float pixelPerUnit);
    /// A texture `cntPixelMapping` (n) times the sprite's texture in each side: every pixel of
    /// the sprite's texture with alpha above 0 becomes an n x n block copying `textureCut` at
    /// the block's own coordinates; the others are clear. The pivot stays on the same point of
    /// the picture and its world size stays (n times the pixels per unit). nullptr for n < 1.
    static std::shared_ptr<engine::Sprite> CreateSpriteFromShape(const engine::Sprite& spriteOrigin,
                                                                 const engine::Texture& textureCut,
                                                                 int cntPixelMapping);
    /// A copy of `texture` with `watermarkTexture` blended over it at `anchor` (by the
    /// watermark's alpha, on all four channels). A watermark larger than the texture is cut at
    /// the texture's edges.
    static std::shared_ptr<engine::Texture> AddWaterMark(const engine::Texture& texture,
                                                         const engine::Texture& watermarkTexture,
                                                         engine::TextAnchor anchor);
    /// Redraws `texture2D` at targetX x targetY pixels (sampled by its current filter) and then
    /// gives it `filter`. This engine keeps no mipmaps: `mipmap` is ignored. False, logged,
    /// and nothing changes, when a target side is below 1 or the texture has no pixels to
    /// read ("Read/Write is not enabled on texture " and its name).
    static bool Resize(engine::Texture& texture2D, int targetX, int targetY, bool mipmap,
                       engine::FilterMode filter);
    /// The world corners (lower-left, upper-right) of the part of the sprite whose alpha
    /// (0 to 1) is above `markAlphaRemove`, from the renderer's world bounds; nothing when no
    /// pixel is that opaque or the renderer shows no sprite.
    static std::optional<std::pair<engine::Vec2, engine::Vec2>> GetBoundsSpriteRenderWithoutAlpha(
        const engine::SpriteRenderer& targetSprite, float markAlphaRemove);
    /// Whether a neighbour of (x, y) in the order of GameConfig::IndexsAroundTile, inside the
    /// width x height area, has alpha above 0 in `textureOrigin`.
    static bool isHasNearPixelColor(int x, int y, int width, int height,
                                    const engine::Texture& textureOrigin);
    /// The picture `rTex` renders now, in a new texture of its size; nullptr (logged) when it
    /// cannot render.
    static std::shared_ptr<engine::Texture> ToTexture2D(engine::RenderTexture& rTex);

    // --- scene and physics ---
    /// World bounds that start as a point at the root's position and grow over the bounds of
    /// every sprite and character renderer of the root and its active descendants.
    static engine::Rect CalculateBoundGroupModel(const engine::GameObject* go_root);
    /// True when both corners of `mycol`'s bounds lie inside `other`'s bounds (edges count).
    static bool InsideCol(const engine::Collider2D& mycol, const engine::Collider2D& other);
    /// Sets the body type of every 2D body of `trParent` and its active descendants.
    static void SetRigibody2DTypeChilds(engine::Transform* trParent,
                                        engine::RigidbodyType2D bodytype2D);
    /// The impulse (newton seconds) the contact gave this side of `collision` in its step: the
    /// sum over its points of normal x normal impulse + tangent x tangent impulse, with the
    /// tangent (normal.y, -normal.x). Zero for a collision without points.
    static engine::Vec2 ComputeTotalImpulse(const engine::Collision2D& collision);
    /// A banner's height in pixels for this screen's size and density (a density the device
    /// does not report counts as 160 dots per inch).
    static float AdHeight();

private:
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    template <class T>
    static T ConvertPiece(std::string_view piece) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(piece);
        } else {
            if (piece.empty()) throw std::invalid_argument("an empty piece is no value");
            try {
                T value{};
                CsvConvert::SetValue(value, piece);
                return value;
            } catch (const CsvCellError& e) {
                throw std::invalid_argument(fmt::format("'{0}': {1}", piece, e.what()));
            }
        }
    }
};

}  // namespace BeatFramework

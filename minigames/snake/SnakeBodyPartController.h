#pragma once
// SnakeBodyPartController: one segment of the snake on the board. It knows the cell it stands
// on and the direction of the move that brought it there, shows the sprite of that direction,
// glides (or jumps) to its next cell, and carries a beat slot on its child "containBeat" whose
// character stands at the anchor of the direction (children of "trPoints").

#include <memory>
#include <string>
#include <vector>

#include "framework/core/DirectionType.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class SlotBeatController;

class SnakeBodyPartController : public engine::Component {
public:
    /// The direction of the move that brought the segment to its cell.
    DirectionType currrentDir = DirectionType::Up;
    /// Tile coordinates of the segment's cell.
    engine::Vec3Int currentLocalPos;
    /// Sprites indexed by DirectionType (Up, Down, Left, Right); set on the template.
    std::vector<std::shared_ptr<engine::Sprite>> spritesDirection;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
    /// The child "containBeat" with its beat slot; null on templates without a beat.
    engine::Ref<engine::Transform> trContainBeat;
    /// The child "trPoints": its children "Up", "Down", "Left", "Right" anchor the beat.
    engine::Ref<engine::Transform> trPointsPlaceBeat;

    /// Takes the sprite renderer and the direct children "containBeat" and "trPoints".
    void Awake() override;

    /// Moves to the cell at tile coordinates `targetPos`, arriving by `targetDir`: at once when
    /// the remote IsUseSnakeMoveTypeSnap is on, else a linear glide of one move interval. The
    /// cell is marked blocked on the board.
    virtual void MoveNext(engine::Vec3Int targetPos, DirectionType targetDir);
    /// Places the beat `idBeat` on the segment's slot (no ad). An id outside the beat table
    /// ("999" among them) leaves the segment silent.
    void ApplyBeat(const std::string& idBeat);
    /// Puts "containBeat" at the anchor of the current direction; nothing is rotated.
    void UpdateBeatRotation();
    /// The beat slot on "containBeat", or nullptr.
    SlotBeatController* slot() const;

    /// The local position of the centre of the cell at tile coordinates `cell`.
    static engine::Vec3 CellCentre(engine::Vec3Int cell);

protected:
    /// Shows the sprite of `dir` (kept as it is when the template has none for it).
    void ShowDirection(DirectionType dir);
};

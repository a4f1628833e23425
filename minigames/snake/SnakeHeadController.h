#pragma once
// SnakeHeadController: the head of the snake. Its move is the whole snake's step: it tests the
// target cell, shifts every segment one place along the body, and eats the food it lands on,
// which adds a segment at the tail that carries the food's beat.

#include <string>
#include <vector>

#include "minigames/snake/SnakeBodyPartController.h"

class SnakeHeadController : public SnakeBodyPartController {
public:
    /// The segments from the one right behind the head (index 0) to the tail.
    std::vector<engine::Ref<SnakeBodyPartController>> snakeBodyParts;

    /// The snake's step onto `targetPos` (tile coordinates) by `targetDir`: a blocked or
    /// outside cell loses the run and changes nothing; a food cell grows the snake.
    void MoveNext(engine::Vec3Int targetPos, DirectionType targetDir) override;
    /// Puts the head on its first cell at once, facing `targetDir` (used once per load).
    void SetToPos(engine::Vec3Int targetPos, DirectionType targetDir);
    /// Adds a segment behind the tail (behind the head when there is none) carrying `idBeat`.
    void AddBodyPart(const std::string& idBeat);
    /// Destroys every segment (their characters go back to the pool first) and empties the list.
    void DestroyBodyParts();
    /// The head and its segments.
    int GetSizeSnake() const { return static_cast<int>(snakeBodyParts.size()) + 1; }
    /// The cell offset of one step in `dir`; (0, 0, 0) for a value that is no direction.
    engine::Vec3Int GetOffsetPosAround(DirectionType dir) const { return DirectionOffset(dir); }

private:
    /// Forgets segments whose objects are gone.
    void DropFreedParts();
    /// Writes `value` on the cells of the head and of every segment.
    void MarkSnakeCells(const char* value) const;
};

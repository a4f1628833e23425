#pragma once
// The four directions of the minigames: a Snake move and an Audition arrow. Global, as the
// game names it (DirectionType::Up); stored as a 32-bit integer. With their cell offsets
// (x to the right, y up) and names.

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/data/EnumNames.h"
#include "platform/engine/core/Math.h"

enum class DirectionType : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

template <>
struct EnumNames<DirectionType> {
    static constexpr std::string_view typeName = "DirectionType";
    static constexpr std::array<EnumMember<DirectionType>, 4> members{{
        {"Up", DirectionType::Up},
        {"Down", DirectionType::Down},
        {"Left", DirectionType::Left},
        {"Right", DirectionType::Right},
    }};
};

/// The cell offset of one step in `dir`; (0, 0, 0) for a value that is no direction.
constexpr engine::Vec3Int DirectionOffset(DirectionType dir) {
    switch (dir) {
        case DirectionType::Up:
            return {0, 1, 0};
        case DirectionType::Down:
            return {0, -1, 0};
        case DirectionType::Left:
            return {-1, 0, 0};
        case DirectionType::Right:
            return {1, 0, 0};
    }
    return {0, 0, 0};
}

/// True when `b` reverses `a` (Up and Down, Left and Right); false for values that are no
/// direction.
constexpr bool IsOppositeDirection(DirectionType a, DirectionType b) {
    switch (a) {
        case DirectionType::Up:
            return b == DirectionType::Down;
        case DirectionType::Down:
            return b == DirectionType::Up;
        case DirectionType::Left:
            return b == DirectionType::Right;
        case DirectionType::Right:
            return b == DirectionType::Left;
    }
    return false;
}

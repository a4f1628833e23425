#pragma once
// The four directions of the minigames: a Snake move and an Audition arrow. Global, as the
// game names it (DirectionType::Up); stored as a 32-bit integer.

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/data/EnumNames.h"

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

/*
 * Maps the four directions to pad buttons and arrow keys, so that callers deal only in
 * DirectionType, whether the input is a click or a key press.
 */
#include "game/screens/ArrowPad.h"

#include <utility>

#include "game/screens/ScreenParts.h"
#include "platform/engine/input/Input.h"

namespace {

engine::KeyCode ArrowKey(DirectionType dir) {
    switch (dir) {
        case DirectionType::Up:
            return engine::KeyCode::UpArrow;
        case DirectionType::Down:
            return engine::KeyCode::DownArrow;
        case DirectionType::Left:
            return engine::KeyCode::LeftArrow;
        case DirectionType::Right:
            return engine::KeyCode::RightArrow;
    }
    return engine::KeyCode::None;
}

}  // namespace

void BindArrowPad(engine::Transform* pad, const std::function<void(DirectionType)>& onArrow) {
    const std::pair<const char*, DirectionType> buttons[] = {{"right", DirectionType::Right},
                                                             {"left", DirectionType::Left},
                                                             {"up", DirectionType::Up},
                                                             {"down", DirectionType::Down}};
    for (const auto& [name, dir] : buttons) {
        const DirectionType d = dir;
        // Each listener holds its own copy of onArrow, so the caller's function object need not
        // outlive this call.
        OnClick(pad, name, [onArrow, d] { onArrow(d); });
    }
}

std::optional<DirectionType> ArrowKeyDown(std::initializer_list<DirectionType> order) {
    // The order is a priority: with {Up, Left} and both keys going down in one frame, Up is
    // returned and Left is not reported.
    for (DirectionType dir : order)
        if (engine::Input::GetKeyDown(ArrowKey(dir))) return dir;
    return std::nullopt;
}

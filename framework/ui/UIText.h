#pragma once
// Writing the text of a UI text part, wherever the screen keeps it.

#include <string>

namespace engine {
class GameObject;
}

namespace BeatFramework {

/// Sets the text shown by `textObject`'s text component; false when it has none.
bool SetUIText(engine::GameObject* textObject, const std::string& text);

}  // namespace BeatFramework

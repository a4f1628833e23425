#pragma once
// Finding and switching the named parts of a screen.

#include <functional>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

/// The part named `name` below `t` (direct children first, then each subtree), or nullptr.
engine::GameObject* FindPart(engine::Transform* t, const char* name);
/// The button of the part named `name`; nullptr with a log line naming the screen when missing.
engine::Button* FindButton(engine::Transform* t, const char* name);
/// Adds `fn` to the click listeners of the button part `name` (logged when missing).
void OnClick(engine::Transform* t, const char* name, std::function<void()> fn);
/// Shows or hides a part; a missing part is ignored.
void SetShown(engine::GameObject* part, bool on);
bool Shown(const engine::GameObject* part);

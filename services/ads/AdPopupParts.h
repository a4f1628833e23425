#pragma once
// What the ad popups share: finding their named parts, their one-second countdowns, and
// returning themselves to the screen pool.

#include <functional>
#include <string_view>

#include "platform/engine/time/Tween.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Object;
class Transform;
}  // namespace engine

/// The object named exactly `name` below `root` (direct children first, then each subtree), or
/// nullptr; with `owner` given, a missing part is logged as an error of that screen.
engine::GameObject* FindAdPart(const engine::Transform* root, std::string_view name,
                               const char* owner = nullptr);

/// Ticks once a second of `clock` `seconds` times: `onTick` receives the seconds left after
/// each tick (seconds - 1 ... 0), then `onDone` runs. Fewer than 1 second runs `onDone` at
/// once. The countdown ends quietly with `owner`; `label` names it in the log.
engine::TweenHandle StartAdCountdown(const engine::Object* owner, engine::Clock clock,
                                     const char* label, int seconds,
                                     std::function<void(int)> onTick, std::function<void()> onDone);

/// The medium-rectangle frames' countdown on the game clock: shows `txt_coolDown` from
/// `seconds` and hides `bt_close`; each second the text counts down, and at the end the text
/// hides and the button shows. Either part may be missing. Ends quietly with `owner`.
engine::TweenHandle StartCloseCountdown(const engine::Object* owner,
                                        engine::GameObject* txt_coolDown, engine::Button* bt_close,
                                        int seconds);

/// Returns a popup's own object to the screen pool. While the pool is still making the
/// object (its very first showing), the return waits for the next tween pass of this frame.
void ReturnAdPopupToPool(engine::Component* popup);

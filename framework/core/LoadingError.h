#pragma once
// Shows a start-up failure on the loading screen (the window keeps it on screen).

#include <string>

namespace BeatFramework {

/// Writes `message` into the loading canvas's error text and shows it in place of the
/// "Loading..." line, which it hides; logs when the scene has no place for it.
void ShowLoadingError(const std::string& message);

}  // namespace BeatFramework

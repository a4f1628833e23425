#pragma once
// Start-up failures: shown on the loading screen (the window keeps it on screen), and the end
// of a headless run with exit code 1.

#include <string>

namespace BeatFramework {

/// Writes `message` into the error text of the loading screen (the root scene's, else the
/// loading scene's) and shows it in place of the "Loading..." line and the band, which it
/// hides; logs when neither screen is there to show it.
void ShowLoadingError(const std::string& message);

/// A start-up failure: logs `message`, shows it on the loading screen and, headless, ends the
/// run after this frame with exit code 1.
void ReportStartupFailure(const std::string& message);

}  // namespace BeatFramework

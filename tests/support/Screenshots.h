#pragma once
// Screenshots kept for a person to look at: every test program saves them in the build's
// "screenshots" folder.

#include <filesystem>
#include <string>

namespace testsupport {

/// The path of the screenshot `name` (a file name with its ".png"); the folder is made if needed.
inline std::filesystem::path ScreenshotFile(const std::string& name) {
    const std::filesystem::path folder = BEATMIX_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder / name;
}

}  // namespace testsupport

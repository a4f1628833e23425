#pragma once
// ServiceLogFile: the JSON-lines file in which a service stand-in keeps what it was sent, one
// JSON object per line, under the app's data folder (Application::persistentDataPath). With
// no data folder nothing is written. A file that cannot be written is reported once per file
// and the records stay in memory. Main thread only.

#include <string>
#include <string_view>

namespace sdk {

class ServiceLogFile {
public:
    /// Appends `jsonObject` (one line of serialized JSON, no line break) to `fileName` in the
    /// data folder.
    static void Append(std::string_view fileName, const std::string& jsonObject);
};

}  // namespace sdk

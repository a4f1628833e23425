/*
 * Appends one record per call, opening and closing the file each time, so no handle is held
 * between records.
 */
#include "platform/sdk/analytics/ServiceLogFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"

namespace sdk {

void ServiceLogFile::Append(std::string_view fileName, const std::string& jsonObject) {
    const std::filesystem::path& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return;
    const std::filesystem::path file = folder / fileName;
    // Binary mode keeps the line end a bare '\n' on Windows too.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << jsonObject << '\n';
    if (out) return;
    // Keyed by full path: insert succeeds just the first time, so later failures on the same file
    // stay quiet.
    static std::set<std::string> reported;
    if (reported.insert(file.string()).second)
        engine::Log::Error("'{0}' cannot be written ({1}); its records stay in memory only",
                           file.string(), std::strerror(errno));
}

}  // namespace sdk

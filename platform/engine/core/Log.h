#pragma once
// The engine's log: lines go to stderr and into a ring that tests and the harness read.
// Formatting uses fmt, so game texts read as they are written: Log::Info("Level {0}", n).

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Writes one line. Thread-safe; never call from the audio callback.
    static void Write(LogLevel level, std::string text);
    /// Every line kept so far (the ring holds the last 20000), oldest first. Thread-safe copy.
    static std::vector<LogLine> Lines();
    /// True when some kept line contains `needle`.
    static bool Contains(std::string_view needle);
    /// Number of kept lines that contain `needle`.
    static size_t Count(std::string_view needle);
    static void Clear();
    /// Lines below this level are kept but not printed to stderr (default Info; BEATMIX_LOG=debug).
    static void SetPrintLevel(LogLevel level);
};

}  // namespace engine

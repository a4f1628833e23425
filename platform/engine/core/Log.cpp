/*
 * Keeps log lines in one process-wide store and echoes those at or above a print level to stderr.
 * Writers append, and readers copy or scan, under the same non-recursive mutex, so code holding it
 * must not call back into Log. The print level filters stderr only; a quiet line can still be
 * found by Lines, Contains and Count.
 */
#include "platform/engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/engine/core/Assert.h"

namespace engine {
namespace {

constexpr size_t kMaxLines = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    LogLevel printLevel = LogLevel::Info;
    bool printLevelRead = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The environment is read once, on the first write. SetPrintLevel sets the same flag, so a
    // level chosen in code before that write is not overridden by BEATMIX_LOG.
    if (!s.printLevelRead) {
        s.printLevelRead = true;
        const char* env = std::getenv("BEATMIX_LOG");
        if (env && std::strcmp(env, "debug") == 0) s.printLevel = LogLevel::Debug;
        if (env && std::strcmp(env, "quiet") == 0) s.printLevel = LogLevel::Error;
    }
    if (level >= s.printLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    s.lines.push_back({level, std::move(text)});
    // Each call adds one line, so dropping one from the front is enough to hold the limit.
    if (s.lines.size() > kMaxLines) s.lines.pop_front();
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view needle) {
    return Count(needle) > 0;
}

size_t Log::Count(std::string_view needle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    size_t n = 0;
    // Counts lines, not occurrences: a line holding the needle twice adds one, and an empty needle
    // matches every line.
    for (const LogLine& l : s.lines)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetPrintLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.printLevel = level;
    s.printLevelRead = true;
}

namespace detail {
void AssertFailed(const char* expr, const char* file, int line, const char* msg) {
    // Prints directly instead of through Log::Write, so it needs no log lock.
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", expr, msg ? msg : "", file, line);
    std::fflush(stderr);
    std::abort();
}
}  // namespace detail

}  // namespace engine

#pragma once
// EngineAnalytics: the engine's own analytics service, simulated in the app beside the usage
// analytics. A custom event is a name and, optionally, a dictionary of named values. Every
// event is written to the log, kept in memory for tests and the harness, and appended to
// "engine-analytics.jsonl" in the data folder as {"event": name, "data": {key: value, ...}}
// with the keys in their sorted order. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

/// One value of a custom event: a text, a floating-point number, an integer or a flag.
using CustomEventValue = std::variant<std::string, double, int64_t, bool>;

struct CustomEventRecord {
    std::string name;
    std::map<std::string, CustomEventValue> data;
};

class EngineAnalytics {
public:
    static constexpr const char* kFileName = "engine-analytics.jsonl";

    /// Sends a custom event without data.
    static void CustomEvent(const std::string& name);
    /// Sends a custom event with `eventData` (an empty dictionary: no data).
    static void CustomEvent(const std::string& name,
                            const std::map<std::string, CustomEventValue>& eventData);

    /// Every custom event sent in this process, oldest first.
    static const std::vector<CustomEventRecord>& RecordedEvents();
    static void ClearRecorded();
};

}  // namespace sdk

#pragma once
// FirebaseAnalytics: the usage-analytics service, simulated in the app. Every event is
// written to the log, kept in memory for tests and the harness, and appended to
// "analytics.jsonl" in the data folder as {"event": name, "parameters": [{"name": n,
// "value": v}, ...]} with the parameters in the order given. Names are sent as they are.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

/// One event parameter: a text, a floating-point number or an integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class FirebaseAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Sends an event without parameters.
    static void LogEvent(const std::string& name);
    /// Sends an event with `parameters`, in their order (an empty list: no parameters).
    static void LogEvent(const std::string& name,
                         const std::vector<AnalyticsParameter>& parameters);

    /// Every event sent in this process, oldest first.
    static const std::vector<AnalyticsEvent>& RecordedEvents();
    /// Events named `name` sent so far.
    static size_t CountEvents(std::string_view name);
    static void ClearRecorded();
};

}  // namespace sdk

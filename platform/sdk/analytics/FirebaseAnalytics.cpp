/*
 * Serializes each usage event to a single JSON line for the log and the data-folder file, and
 * keeps the event itself in a list that the counting and reading methods share. Both ways of
 * sending end in the overload with parameters, so an event takes the same path with or without
 * them.
 */
#include "platform/sdk/analytics/FirebaseAnalytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/sdk/analytics/ServiceLogFile.h"

namespace sdk {
namespace {

std::vector<AnalyticsEvent>& Recorded() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

// The visitor keeps the stored type: the integer 3 is written as 3, the double 3 as 3.0.
nlohmann::ordered_json ValueJson(const AnalyticsParameter& p) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, p.value);
}

}  // namespace

void FirebaseAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void FirebaseAnalytics::LogEvent(const std::string& name,
                                 const std::vector<AnalyticsParameter>& parameters) {
    // Starting from an explicit array makes an event without parameters write [] instead of null.
    nlohmann::ordered_json line = {{"event", name},
                                   {"parameters", nlohmann::ordered_json::array()}};
    // Parameters are array entries, not keys, so two with the same name both survive.
    for (const AnalyticsParameter& p : parameters)
        line["parameters"].push_back({{"name", p.name}, {"value", ValueJson(p)}});
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Log::Info("analytics: {0}", text);
    Recorded().push_back({name, parameters});
    ServiceLogFile::Append(kFileName, text);
}

const std::vector<AnalyticsEvent>& FirebaseAnalytics::RecordedEvents() {
    return Recorded();
}

size_t FirebaseAnalytics::CountEvents(std::string_view name) {
    return static_cast<size_t>(
        std::count_if(Recorded().begin(), Recorded().end(),
                      [&](const AnalyticsEvent& e) { return e.name == name; }));
}

void FirebaseAnalytics::ClearRecorded() {
    Recorded().clear();
}

}  // namespace sdk

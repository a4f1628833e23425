/*
 * Turns each event into one JSON line for the log and the service's file, and keeps the typed
 * record in a list that lives as long as the process, so tests can compare values rather than
 * text.
 */
#include "platform/sdk/analytics/EngineAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/sdk/analytics/ServiceLogFile.h"

namespace sdk {
namespace {

std::vector<CustomEventRecord>& Recorded() {
    static std::vector<CustomEventRecord> events;
    return events;
}

}  // namespace

void EngineAnalytics::CustomEvent(const std::string& name) {
    CustomEvent(name, {});
}

void EngineAnalytics::CustomEvent(const std::string& name,
                                  const std::map<std::string, CustomEventValue>& eventData) {
    nlohmann::ordered_json line = {{"event", name}, {"data", nlohmann::ordered_json::object()}};
    for (const auto& [key, value] : eventData)
        line["data"][key] =
            std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    // Indent -1 keeps the object on one line, as the file needs; the replace handler substitutes
    // invalid UTF-8 where the default would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Log::Info("engine analytics: {0}", text);
    Recorded().push_back({name, eventData});
    ServiceLogFile::Append(kFileName, text);
}

const std::vector<CustomEventRecord>& EngineAnalytics::RecordedEvents() {
    return Recorded();
}

void EngineAnalytics::ClearRecorded() {
    Recorded().clear();
}

}  // namespace sdk

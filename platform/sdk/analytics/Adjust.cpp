/*
 * Turns each ad-revenue record into one line of JSON, then passes it to the log, a list in memory
 * and the data-folder file, in that order. Clearing the list leaves the file as it was.
 */
#include "platform/sdk/analytics/Adjust.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/sdk/analytics/ServiceLogFile.h"

namespace sdk {
namespace {

std::vector<AdjustAdRevenue>& Recorded() {
    static std::vector<AdjustAdRevenue> records;
    return records;
}

}  // namespace

void Adjust::trackAdRevenue(const AdjustAdRevenue& record) {
    nlohmann::ordered_json line = {{"source", record.source}};
    // Tests for presence, not size: an amount of 0 is still written, while without an amount the
    // currency is left out too.
    if (record.revenue) {
        line["revenue"] = *record.revenue;
        line["currency"] = record.currency;
    }
    if (!record.adRevenueNetwork.empty()) line["network"] = record.adRevenueNetwork;
    if (!record.adRevenueUnit.empty()) line["unit"] = record.adRevenueUnit;
    if (!record.adRevenuePlacement.empty()) line["placement"] = record.adRevenuePlacement;
    // Indent -1 keeps the record on one line, and the replace handler writes U+FFFD for invalid
    // UTF-8, where the default handler would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Log::Info("adjust: ad revenue {0}", text);
    Recorded().push_back(record);
    ServiceLogFile::Append(kFileName, text);
}

const std::vector<AdjustAdRevenue>& Adjust::RecordedRevenues() {
    return Recorded();
}

void Adjust::ClearRecorded() {
    Recorded().clear();
}

}  // namespace sdk

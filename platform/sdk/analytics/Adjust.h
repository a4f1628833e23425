#pragma once
// Adjust: the attribution service's ad-revenue records, simulated in the app. Each record sent
// is written to the log, kept in memory for tests and the harness, and appended to
// "adjust.jsonl" in the data folder. Main thread only.

#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// One ad-revenue record: the source SDK, the amount with its currency, and optionally the
/// network, unit and placement that earned it.
struct AdjustAdRevenue {
    explicit AdjustAdRevenue(std::string source) : source(std::move(source)) {}
    void setRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    std::string source;
    std::optional<double> revenue;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

class Adjust {
public:
    static constexpr const char* kFileName = "adjust.jsonl";

    /// Sends the record.
    static void trackAdRevenue(const AdjustAdRevenue& record);

    /// Every record sent in this process, oldest first.
    static const std::vector<AdjustAdRevenue>& RecordedRevenues();
    static void ClearRecorded();
};

}  // namespace sdk

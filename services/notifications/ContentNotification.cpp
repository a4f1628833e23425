/*
 * Maps the columns of the notification table to the fields of ContentNotification, so that the CSV
 * reader can fill a record by column name and knows which cells must not be empty.
 */
#include "services/notifications/ContentNotification.h"

namespace BeatFramework {

std::span<const CsvField<ContentNotification>> ContentNotification::CsvFields() {
    // The array is static because the returned span only points at it and must stay valid after
    // the call. Each entry ties a header name to a member, so renaming a column in the table means
    // changing the string here; adding one also means raising the count of 15.
    static constexpr std::array<CsvField<ContentNotification>, 15> fields{{
        CsvColumn<&ContentNotification::type>("type", CsvNeed::Required),
        CsvColumn<&ContentNotification::idChannel>("idChannel", CsvNeed::Required),
        CsvColumn<&ContentNotification::id>("id", CsvNeed::Required),
        CsvColumn<&ContentNotification::chanelName>("chanelName"),
        CsvColumn<&ContentNotification::chanelDescription>("chanelDescription"),
        CsvColumn<&ContentNotification::title>("title", CsvNeed::Required),
        CsvColumn<&ContentNotification::subtitle>("subtitle"),
        CsvColumn<&ContentNotification::content>("content", CsvNeed::Required),
        CsvColumn<&ContentNotification::isRepeat>("isRepeat"),
        CsvColumn<&ContentNotification::timeHours>("timeHours", CsvNeed::Required),
        CsvColumn<&ContentNotification::timeMinutes>("timeMinutes", CsvNeed::Required),
        CsvColumn<&ContentNotification::timeSeconds>("timeSeconds", CsvNeed::Required),
        CsvColumn<&ContentNotification::intervalTime>("intervalTime", CsvNeed::Required),
        CsvColumn<&ContentNotification::smallIcon>("smallIcon"),
        CsvColumn<&ContentNotification::largeIcon>("largeIcon"),
    }};
    return fields;
}

}  // namespace BeatFramework

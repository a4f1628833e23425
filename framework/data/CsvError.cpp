/*
 * Builds the place text of a table error piece by piece, leaving out whatever is unknown, and
 * joins it to the message; At only returns the exception, so the caller has to throw it.
 */
#include "framework/data/CsvError.h"

#include <fmt/format.h>

std::string CsvError::Where(std::string_view table, int row, int line, std::string_view column) {
    std::string text(table);
    if (row == 0) text += " header";
    if (row > 0) text += fmt::format(" row {0}", row);
    if (line > 0) text += fmt::format(" (line {0})", line);
    if (!column.empty()) text += fmt::format(", column {0}", column);
    return text;
}

CsvError CsvError::At(std::string_view table, int row, int line, std::string_view column,
                      std::string_view what) {
    return CsvError(fmt::format("{0}: {1}", Where(table, row, line, column), what));
}

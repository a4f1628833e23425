#pragma once
// The error of a data table that cannot be read: it names the table, the row, the column and
// what was expected ("dataBeats row 12 (line 13), column modeType: 'Gmy' is not a BeatMode").
// Thrown at start-up only; the root reports it and stops.

#include <stdexcept>
#include <string>
#include <string_view>

class CsvError : public std::runtime_error {
public:
    explicit CsvError(const std::string& message) : std::runtime_error(message) {}

    /// "table row R (line L), column C": row 1 is the first row after the header, row 0 reads
    /// "header"; a row below 0, a line of 0 or less and an empty column are left out.
    static std::string Where(std::string_view table, int row, int line, std::string_view column);

    /// Where(...) followed by ": " and `what`.
    static CsvError At(std::string_view table, int row, int line, std::string_view column,
                       std::string_view what);
};

/// A cell that its field's conversion refuses; the message says what was expected, without
/// the place. The reader turns it into a CsvError that names the place.
class CsvCellError : public std::runtime_error {
public:
    explicit CsvCellError(const std::string& message) : std::runtime_error(message) {}
};

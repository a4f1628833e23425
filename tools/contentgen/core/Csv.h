#pragma once
// A small comma-separated table reader for the generator's own tables (bands.csv,
// themes.csv) and for cross-checks against the game's tables. Quoted cells ("a,b") and
// doubled quotes inside them are understood; lines starting with '#' are comments.

#include <optional>
#include <string>
#include <vector>

namespace contentgen {

/// One table: a header row and the data rows, every row as wide as the header.
class CsvTable {
public:
    /// Parses `text`; `sourceName` names the table in error messages. Throws
    /// std::runtime_error naming the line on a row whose width differs from the header's;
    /// with `padShortRows` a shorter row is filled up with empty cells instead (the game's
    /// tables may end a row at its last filled cell).
    static CsvTable Parse(const std::string& text, const std::string& sourceName,
                          bool padShortRows = false);
    /// Reads and parses a file; throws std::runtime_error when it cannot be read.
    static CsvTable Load(const std::string& path, bool padShortRows = false);

    /// Index of a column by its header name, or nullopt.
    std::optional<size_t> FindColumn(const std::string& name) const;
    /// Index of a column; throws naming the table when the column is missing.
    size_t Column(const std::string& name) const;

    const std::vector<std::string>& Header() const { return header; }
    const std::vector<std::vector<std::string>>& Rows() const { return rows; }
    /// The file line of data row `row` (for messages).
    int LineOf(size_t row) const { return lines[row]; }
    const std::string& Name() const { return name; }

private:
    std::string name;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;
};

}  // namespace contentgen

/*
 * Turns table text into a header and rows of trimmed cells, each row as wide as the header and
 * paired with its line number in the source. Load reads a whole file and passes it to Parse, which
 * takes the first line that is neither blank nor a comment as the header and measures later rows
 * against it. Lookups then go by header name, so callers need not know the column order.
 */
#include "tools/contentgen/core/Csv.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace contentgen {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Commas split only outside quotes. The line x,"a,""b""", gives three cells: x, then a,"b" and an
// empty one.
std::vector<std::string> SplitLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it. Pushing it here means even an empty line yields one
    // cell, so in Parse an empty header can only mean that none was read yet.
    cells.push_back(Trim(cell));
    return cells;
}

}  // namespace

CsvTable CsvTable::Parse(const std::string& text, const std::string& sourceName,
                         bool padShortRows) {
    CsvTable table;
    table.name = sourceName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A UTF-8 byte order mark would otherwise stick to the first column's name, and looking
        // that column up would fail.
        if (lineNo == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line = line.substr(3);
        }
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        auto cells = SplitLine(line);
        if (table.header.empty()) {
            table.header = cells;
            continue;
        }
        // Padding comes before the width check, so a short row passes it while a row that is too
        // long still throws.
        if (padShortRows && cells.size() < table.header.size()) cells.resize(table.header.size());
        if (cells.size() != table.header.size()) {
            throw std::runtime_error(fmt::format("{0} line {1}: {2} cells, the header has {3}",
                                                 sourceName, lineNo, cells.size(),
                                                 table.header.size()));
        }
        table.rows.push_back(std::move(cells));
        table.lines.push_back(lineNo);
    }
    if (table.header.empty()) throw std::runtime_error(sourceName + ": no header row");
    return table;
}

CsvTable CsvTable::Load(const std::string& path, bool padShortRows) {
    // Binary mode may leave a carriage return at each line end; Trim removes it.
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(fmt::format("cannot read the table {0}", path));
    std::ostringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, padShortRows);
}

std::optional<size_t> CsvTable::FindColumn(const std::string& column) const {
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column) return i;
    }
    return std::nullopt;
}

size_t CsvTable::Column(const std::string& column) const {
    auto i = FindColumn(column);
    if (!i) throw std::runtime_error(fmt::format("{0}: no column '{1}'", name, column));
    return *i;
}

}  // namespace contentgen

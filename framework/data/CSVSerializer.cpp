#include "framework/data/CSVSerializer.h"

#include <fmt/format.h>

namespace {

// The state of one pass over the text: the cell being gathered, the row's cells, the rows.
struct Splitter {
    CsvRows rows;
    std::vector<int>* rowLines = nullptr;
    CsvRow cells;
    std::string buffer;
    int rowLine = 0;  // line of the row's first character, 0 while the row has none

    void CloseCell() {
        cells.push_back(std::move(buffer));
        // A moved-from string has an unspecified value, so it is cleared before the next cell is
        // gathered.
        buffer.clear();
    }
    // A row without cells (a blank line, the LF of a CR LF pair) is not a row.
    void CloseRow() {
        if (!cells.empty()) {
            rows.push_back(std::move(cells));
            cells.clear();
            if (rowLines) rowLines->push_back(rowLine);
        }
        rowLine = 0;
    }
};

// Whether the byte at `i` ends a line: CR LF, a lone CR and a lone LF each end one.
bool EndsLine(std::string_view text, size_t i) {
    const char c = text[i];
    return c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
}

}  // namespace

CsvRows CSVSerializer::ParseCSV(std::string_view text, char separator) {
    std::vector<int> lines;
    return ParseCSV(text, separator, lines);
}

CsvRows CSVSerializer::ParseCSV(std::string_view text, char separator, std::vector<int>& rowLines) {
    rowLines.clear();
    Splitter s;
    s.rowLines = &rowLines;
    bool quoted = false;
    int line = 1;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const bool lineEnd = c == '\r' || c == '\n';
        if (s.rowLine == 0 && (quoted || !lineEnd)) s.rowLine = line;
        if (EndsLine(text, i)) ++line;
        const bool hasNext = i + 1 < n;
        if (!quoted) {
            if (lineEnd) {
                if (!s.buffer.empty()) s.CloseCell();
                s.CloseRow();
            } else if (c == separator) {
                s.CloseCell();
            } else if (c == '"') {
                quoted = true;  // also in mid-cell: what was gathered stays
            } else {
                s.buffer += c;
            }
            continue;
        }
        if (c == '\\' && hasNext && text[i + 1] == '"') {
            s.buffer += '"';
            ++i;
        } else if (c == '"' && hasNext && text[i + 1] == '"') {
            s.buffer += '"';
            ++i;
        } else if (c == '\\' && hasNext && text[i + 1] == 'n') {
            s.buffer += '\n';
            ++i;
        } else if (c == '"') {
            // The closing quote ends the cell at once; a separator right after it goes with it,
            // anything else starts the next cell.
            s.CloseCell();
            quoted = false;
            if (hasNext && text[i + 1] == separator) ++i;
        } else {
            s.buffer += c;
        }
    }
    if (!s.buffer.empty()) s.CloseCell();
    s.CloseRow();
    return std::move(s.rows);
}

namespace {

// Length of the UTF-8 sequence at the start of `bytes`, or 0 when it is no valid sequence
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
size_t Utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

void CSVSerializer::CheckText(std::string_view text, std::string_view table) {
    if (text.size() >= 2 &&
        ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
        throw CsvError::At(table, -1, 1, "",
                           "the file is UTF-16 text (it starts with a UTF-16 byte-order mark); "
                           "tables are read as UTF-8");
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\0')
            throw CsvError::At(table, -1, line, "",
                               "a NUL byte: the file is binary or UTF-16, not UTF-8 text");
        const size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0)
            throw CsvError::At(table, -1, line, "",
                               fmt::format("byte 0x{0:02X} is not UTF-8 text: the file is "
                                           "binary or in another encoding",
                                           static_cast<unsigned char>(c)));
        if (EndsLine(text, i)) ++line;  // as the reader counts lines
        i += length;
    }
}

std::string CsvHeader::Alias(std::string_view cell) {
    std::string alias;
    alias.reserve(cell.size());
    for (char c : cell) {
        if (c >= 'A' && c <= 'Z')
            alias += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            alias += c;
    }
    return alias;
}

CsvHeader CsvHeader::Build(const CsvRow& header, std::string_view table, int line) {
    CsvHeader h;
    h.cells_ = header;
    h.line_ = line;
    for (size_t col = 0; col < header.size(); ++col) {
        const int column = static_cast<int>(col);
        // emplace leaves an existing entry alone and returns it, which supplies the earlier column
        // for the message. With "Icon Path" then "iconpath", the second cell meets the first one's
        // alias and throws; in the reverse order both pass, and "iconpath" stays with column 0.
        auto [it, added] = h.columns_.emplace(header[col], column);
        if (!added) {
            const int earlier = it->second;
            throw CsvError::At(
                table, 0, line, fmt::format("{0}", col + 1),
                fmt::format("'{0}' is already taken by column {1} ('{2}'); header cells and "
                            "their aliases must differ",
                            header[col], earlier + 1, header[earlier]));
        }
        h.columns_.emplace(Alias(header[col]), column);  // the first column to claim it keeps it
    }
    return h;
}

int CsvHeader::Find(std::string_view name) const {
    // The name is not folded to an alias here: under the header "Icon Path", "iconpath" is found
    // but "iconPath" is not.
    auto it = columns_.find(std::string(name));
    return it == columns_.end() ? -1 : it->second;
}

std::string_view CsvHeader::Cell(size_t column) const {
    return column < cells_.size() ? std::string_view(cells_[column]) : std::string_view();
}

std::unordered_map<std::string, int> CSVSerializer::IdRows(const CsvRows& rows, int id_col,
                                                           std::string_view table,
                                                           std::span<const int> rowLines) {
    std::unordered_map<std::string, int> ids;
    for (size_t r = 1; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        // The sign is tested first, since a negative id_col cast to size_t would become a huge
        // index.
        if (id_col < 0 || static_cast<size_t>(id_col) >= rows[r].size())
            throw CsvError::At(table, row, LineOf(rowLines, r), fmt::format("{0}", id_col + 1),
                               "the row has no id cell");
        const std::string& cell = rows[r][id_col];
        if (cell.empty()) continue;
        std::string_view id = cell;
        while (!id.empty() && (id.back() == ' ' || (id.back() >= '\t' && id.back() <= '\r')))
            id.remove_suffix(1);
        // Blanks are cut before the insert, so "Speed" and "Speed " count as the same id and the
        // second throws. Leading blanks remain part of the id.
        auto [it, added] = ids.emplace(std::string(id), row);
        if (!added)
            throw CsvError::At(table, row, LineOf(rowLines, r), fmt::format("{0}", id_col + 1),
                               fmt::format("id '{0}' repeats row {1}", id, it->second));
    }
    return ids;
}

#pragma once
// The reader of the game's comma-separated data tables. Two stages: ParseCSV splits a text into
// rows of cells in the tables' own dialect; CreateArray maps every row after the header (row 0)
// to one record by matching header cells against the record's field names.
//
// The dialect, outside quotes: CR or LF ends the row (an empty cell before it is dropped, so
// blank lines vanish), the separator ends a cell, a double quote opens a quoted section
// anywhere in a cell. Inside quotes: \" and "" give a quote, \n gives LF, a lone quote ends
// the cell at once (and swallows a separator right after it); everything else is kept.
// Cells are never trimmed. A header cell also answers to its alias: the cell with everything
// but ASCII letters and digits dropped, in lower case ("Icon Path" -> "iconpath").
//
// Every failure throws CsvError naming the table, the row, the column and what was expected.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/data/CsvError.h"
#include "framework/data/CsvField.h"
#include "platform/engine/core/Log.h"

using CsvRow = std::vector<std::string>;
using CsvRows = std::vector<CsvRow>;

/// A record type that the reader can map: it lists its fields (see CsvField.h).
template <class T>
concept CsvRecord = std::default_initializable<T> && requires {
    { T::CsvFields() } -> std::convertible_to<std::span<const CsvField<T>>>;
};

/// The header table: header cell texts and their aliases to column indexes (0-based).
class CsvHeader {
public:
    /// Builds the table from row 0; a text already present (equal cells, or a cell equal to
    /// an earlier cell's alias) throws CsvError. `line` is the header's line, for messages.
    static CsvHeader Build(const CsvRow& header, std::string_view table, int line);
    /// The column of `name` (exact text or alias), or -1.
    int Find(std::string_view name) const;
    /// The header cell of column `column` as written ("" past the end).
    std::string_view Cell(size_t column) const;
    /// Line of the header row in the text (0 when unknown).
    int Line() const { return line_; }
    /// `cell` without characters outside a-z, A-Z, 0-9, in lower case.
    static std::string Alias(std::string_view cell);

private:
    std::unordered_map<std::string, int> columns_;
    CsvRow cells_;
    int line_ = 0;
};

/// Where a row comes from, for messages: table name, row number (header = 0), line (0 unknown).
struct CsvPlace {
    std::string_view table;
    int row = 0;
    int line = 0;
};

class CSVSerializer {
public:
    /// Splits `text` into rows of cells (see the dialect above). An empty text gives no rows.
    static CsvRows ParseCSV(std::string_view text, char separator);
    /// As above; `rowLines` receives the 1-based line on which each row starts.
    static CsvRows ParseCSV(std::string_view text, char separator, std::vector<int>& rowLines);

    /// CheckText, ParseCSV(text, ',') then CreateArray. `table` names the table in error
    /// messages.
    template <CsvRecord T>
    static std::vector<T> Deserialize(std::string_view text, std::string_view table = "table") {
        std::vector<int> lines;
        return Deserialize<T>(text, table, lines);
    }

    /// As above; `rowLines` receives the line of every row (see ParseCSV), for the caller's own
    /// messages about a row.
    template <CsvRecord T>
    static std::vector<T> Deserialize(std::string_view text, std::string_view table,
                                      std::vector<int>& rowLines) {
        CheckText(text, table);
        CsvRows rows = ParseCSV(text, ',', rowLines);
        return CreateArray<T>(rows, table, rowLines);
    }

    /// A table is UTF-8 text. A NUL byte (a binary file, or UTF-16 text), a UTF-16 byte-order
    /// mark or bytes that are no UTF-8 throw CsvError naming the table and the line: read as
    /// cells, such a file would give a header that names no column and rows of defaults.
    static void CheckText(std::string_view text, std::string_view table);

    /// CreateArray on rows already split.
    template <CsvRecord T>
    static std::vector<T> Deserialize(const CsvRows& rows, std::string_view table = "table",
                                      std::span<const int> rowLines = {}) {
        return CreateArray<T>(rows, table, rowLines);
    }

    /// One record per row after the header, in order. No rows at all (an empty or missing
    /// table) and header problems throw CsvError; a header-only table gives no records.
    template <CsvRecord T>
    static std::vector<T> CreateArray(const CsvRows& rows, std::string_view table,
                                      std::span<const int> rowLines = {}) {
        if (rows.empty())
            throw CsvError(std::string(table) + ": no header row (the table is empty or missing)");
        const CsvHeader header = CsvHeader::Build(rows[0], table, LineOf(rowLines, 0));
        if (rows.size() > 1) CheckRequiredColumns<T>(header, table);
        std::vector<T> records;
        records.reserve(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r)
            records.push_back(Create<T>(rows[r], header,
                                        CsvPlace{table, static_cast<int>(r), LineOf(rowLines, r)}));
        return records;
    }

    /// One record from one row: every field whose exact name the header table holds is set
    /// from the row's cell at that column; fields without a column or a cell keep defaults.
    template <CsvRecord T>
    static T Create(const CsvRow& cols, const CsvHeader& header, const CsvPlace& place) {
        T record{};
        for (const CsvField<T>& field : T::CsvFields()) {
            const int column = header.Find(field.name);
            const bool hasCell = column >= 0 && static_cast<size_t>(column) < cols.size();
            if (field.need == CsvNeed::Required && (!hasCell || cols[column].empty()))
                throw CsvError::At(place.table, place.row, place.line, field.name,
                                   "empty, expected " + field.expected());
            if (hasCell) SetValue(record, field, cols[column], header.Cell(column), place);
        }
        return record;
    }

    /// Converts and stores one cell; an empty cell leaves the field untouched.
    template <class T>
    static void SetValue(T& record, const CsvField<T>& field, std::string_view value,
                         std::string_view column, const CsvPlace& place) {
        if (value.empty()) return;
        try {
            field.set(record, value);
        } catch (const CsvCellError& e) {
            throw CsvError::At(place.table, place.row, place.line, column, e.what());
        }
    }

    /// The id-value form: one record whose fields are listed down the table (nothing in the
    /// game uses it). Row r >= 1 maps its cell at `id_col` (trailing blanks removed) to r; a
    /// field named by an id takes that row's cell at `val_col`. Unnamed fields log "Miss ...".
    template <CsvRecord T>
    static T DeserializeIdValue(std::string_view text, int id_col, int val_col,
                                std::string_view table = "table") {
        std::vector<int> lines;
        CsvRows rows = ParseCSV(text, ',', lines);
        return CreateIdValue<T>(rows, id_col, val_col, table, lines);
    }

    template <CsvRecord T>
    static T DeserializeIdValue(const CsvRows& rows, int id_col, int val_col,
                                std::string_view table = "table") {
        return CreateIdValue<T>(rows, id_col, val_col, table);
    }

    template <CsvRecord T>
    static T CreateIdValue(const CsvRows& rows, int id_col, int val_col, std::string_view table,
                           std::span<const int> rowLines = {}) {
        const std::unordered_map<std::string, int> ids = IdRows(rows, id_col, table, rowLines);
        T record{};
        for (const CsvField<T>& field : T::CsvFields()) {
            auto it = ids.find(std::string(field.name));
            if (it == ids.end()) {
                engine::Log::Debug("Miss {0}", field.name);
                continue;
            }
            const CsvRow& row = rows[it->second];
            if (val_col >= 0 && static_cast<size_t>(val_col) < row.size())
                SetValue(record, field, row[val_col], field.name,
                         CsvPlace{table, it->second, LineOf(rowLines, it->second)});
        }
        return record;
    }

    /// The line on which row `row` (header = 0) starts, from ParseCSV's `rowLines`; 0 when
    /// unknown.
    static int LineOf(std::span<const int> rowLines, size_t row) {
        return row < rowLines.size() ? rowLines[row] : 0;
    }

private:
    template <CsvRecord T>
    static void CheckRequiredColumns(const CsvHeader& header, std::string_view table) {
        for (const CsvField<T>& field : T::CsvFields()) {
            if (field.need == CsvNeed::Optional || header.Find(field.name) >= 0) continue;
            throw CsvError::At(table, 0, header.Line(), "",
                               field.need == CsvNeed::Required
                                   ? "no column " + std::string(field.name) +
                                         ", which every row must fill with " + field.expected()
                                   : "no column " + std::string(field.name) + " (" +
                                         field.expected() +
                                         ", empty cells allowed); without it every row would "
                                         "take the default");
        }
    }

    static std::unordered_map<std::string, int> IdRows(const CsvRows& rows, int id_col,
                                                       std::string_view table,
                                                       std::span<const int> rowLines);
};

#pragma once
// The field table of a record type: for every field, in declaration order, its exact name, how
// a cell is stored into it, and whether the table must have its column and fill it. A record
// type T that the reader maps declares
//
//   static std::span<const CsvField<T>> CsvFields();
//
// and builds the table from CsvColumn<&T::field>("field") entries (and CsvDerived for fields
// that are filled while loading and that no column may fill).

#include <span>
#include <string>
#include <string_view>

#include "framework/data/CsvConvert.h"

/// What a table must give for a field.
enum class CsvNeed {
    /// Column and cell may be missing or empty: the field keeps its default.
    Optional,
    /// The header must name the column, since a table without it would give every row the
    /// default (every beat without its character, every locked item free); a cell may be
    /// empty and keeps the default.
    Column,
    /// The column, and a non-empty cell in every row.
    Required,
};

template <class T>
struct CsvField {
    /// Exact field name; a header cell fills it when it equals the name or its alias does.
    std::string_view name;
    /// Converts a non-empty cell into the record's field; throws CsvCellError when it cannot.
    void (*set)(T& record, std::string_view cell);
    /// What the cell must hold, for messages.
    std::string (*expected)();
    /// Whether the column, and a cell in every row, must be there (see CsvNeed).
    CsvNeed need;
};

namespace csv_detail {
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Field = F;
};
inline std::string NoConversion() {
    return "nothing: this field is filled while loading";
}
}  // namespace csv_detail

/// A field that a column fills with the conversion of its type (see CsvConvert::SetValue).
template <auto Member>
constexpr CsvField<typename csv_detail::MemberOf<decltype(Member)>::Class> CsvColumn(
    std::string_view name, CsvNeed need = CsvNeed::Optional) {
    using Class = typename csv_detail::MemberOf<decltype(Member)>::Class;
    using Field = typename csv_detail::MemberOf<decltype(Member)>::Field;
    return {
        name,
        [](Class& record, std::string_view cell) { CsvConvert::SetValue(record.*Member, cell); },
        &CsvConvert::Expected<Field>, need};
}

/// A field of a type that no conversion produces (a template object, a list filled while
/// loading): a column of that name with a non-empty cell is an error.
template <auto Member>
constexpr CsvField<typename csv_detail::MemberOf<decltype(Member)>::Class> CsvDerived(
    std::string_view name) {
    using Class = typename csv_detail::MemberOf<decltype(Member)>::Class;
    return {name,
            [](Class&, std::string_view) {
                throw CsvCellError("this field is filled while loading; no cell can set it");
            },
            &csv_detail::NoConversion, CsvNeed::Optional};
}

#pragma once
// Conversions of one table cell to a field, in the invariant format whatever the process
// locale: a full stop is the decimal point, "true"/"false" are the booleans, an enumeration
// cell names a member (a number is refused). Every refusal throws CsvCellError saying what was
// expected; the reader adds the place.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/data/CsvError.h"
#include "framework/data/EnumNames.h"

class CsvConvert {
public:
    /// Optional sign and decimal digits, ASCII blanks around allowed, in the 32-bit range.
    static int32_t ToInt32(std::string_view text);
    /// As ToInt32, in the 16-bit range.
    static int16_t ToInt16(std::string_view text);
    /// As ToInt32, in the 64-bit range.
    static int64_t ToInt64(std::string_view text);
    /// Decimal number: optional sign, digits with a full stop, optional exponent; digit-group
    /// commas in the integer part are skipped; blanks around allowed. Infinite or NaN: refused.
    static float ToFloat(std::string_view text);
    /// "true" or "false" in any letter case, blanks around allowed; digits are refused.
    static bool ToBool(std::string_view text);
    /// The text with ASCII blanks (space, tab, CR, LF, VT, FF) removed at both ends.
    static std::string_view TrimBlanks(std::string_view text);

    /// The member named exactly `text` (blanks around ignored), or, for an integer text, the
    /// member of that value. An integer that is no member's value is refused: it would be
    /// stored as a value no code expects.
    template <NamedEnum E>
    static E ToEnum(std::string_view text) {
        std::string_view t = TrimBlanks(text);
        if (auto member = FindEnumMember<E>(t)) return *member;
        const std::string typeName(EnumNames<E>::typeName);
        if (IsIntegerText(t)) {
            std::optional<E> value;
            try {
                value = static_cast<E>(ToInt32(t));
            } catch (const CsvCellError&) {
            }
            if (value && IsEnumMember(*value)) return *value;
            throw CsvCellError("'" + std::string(text) + "' is the value of no " + typeName +
                               " member");
        }
        throw CsvCellError("'" + std::string(text) + "' is not a " + typeName);
    }

    /// Stores the cell in `field` by the field's type; an empty cell leaves the field as it is.
    /// Arrays (std::vector) split the cell at every comma, keeping empty pieces.
    template <class F>
    static void SetValue(F& field, std::string_view cell) {
        if (cell.empty()) return;
        if constexpr (IsVector<F>::value) {
            F pieces;
            size_t start = 0;
            while (true) {
                size_t comma = cell.find(',', start);
                std::string_view piece =
                    cell.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                       : comma - start);
                pieces.push_back(ToPiece<typename F::value_type>(piece));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
            field = std::move(pieces);
        } else if constexpr (std::is_enum_v<F>) {
            field = ToEnum<F>(cell);
        } else if constexpr (std::is_same_v<F, float>) {
            field = ToFloat(cell);
        } else if constexpr (std::is_same_v<F, int32_t>) {
            field = ToInt32(cell);
        } else if constexpr (std::is_same_v<F, int64_t> || std::is_same_v<F, int16_t>) {
            // A full stop makes the cell a float, rounded to the nearest integer (halves to even).
            field = cell.find('.') != std::string_view::npos ? RoundToInteger<F>(cell)
                                                             : ToPiece<F>(cell);
        } else if constexpr (std::is_same_v<F, std::string>) {
            field.assign(cell);
        } else if constexpr (std::is_same_v<F, bool>) {
            field = ToBool(cell);
        } else {
            static_assert(sizeof(F) == 0, "no cell conversion for this field type: use CsvDerived");
        }
    }

    /// What a cell of type F must hold, for messages ("an integer", "a BeatMode").
    template <class F>
    static std::string Expected() {
        if constexpr (IsVector<F>::value)
            return "a list separated by commas";
        else if constexpr (std::is_enum_v<F>)
            return "a " + std::string(EnumNames<F>::typeName);
        else if constexpr (std::is_same_v<F, float>)
            return "a number";
        else if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>)
            return "an integer";
        else if constexpr (std::is_same_v<F, bool>)
            return "true or false";
        else
            return "a text";
    }

private:
    template <class F>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    static bool IsIntegerText(std::string_view trimmed);

    // One piece of an array cell, and the 16/64-bit integers without a full stop.
    template <class E>
    static E ToPiece(std::string_view piece) {
        if constexpr (std::is_same_v<E, std::string>)
            return std::string(piece);
        else if constexpr (std::is_same_v<E, bool>)
            return ToBool(piece);
        else if constexpr (std::is_same_v<E, float>)
            return ToFloat(piece);
        else if constexpr (std::is_same_v<E, int32_t>)
            return ToInt32(piece);
        else if constexpr (std::is_same_v<E, int16_t>)
            return ToInt16(piece);
        else if constexpr (std::is_same_v<E, int64_t>)
            return ToInt64(piece);
        else
            static_assert(sizeof(E) == 0, "no conversion for this array element type");
    }

    // The integer a cell such as "16777217.0" spells (sign and digits, group commas dropped),
    // when the full stop is followed by zeros only; nullopt for any other text.
    static std::optional<std::string> WholeNumberText(std::string_view cell);

    template <class I>
    static I RoundToInteger(std::string_view cell) {
        const std::string outOfRange = "'" + std::string(cell) + "' is outside the range of a " +
                                       std::to_string(sizeof(I) * 8) + "-bit integer";
        // A whole number written with a point is read as the integer it is: a 32-bit float
        // would round away digits past 2^24 ("16777217.0" would read 16777216).
        if (const std::optional<std::string> whole = WholeNumberText(cell)) {
            try {
                return ToPiece<I>(*whole);
            } catch (const CsvCellError&) {
                throw CsvCellError(outOfRange);  // the digits are valid, so only the range fails
            }
        }
        const float value = ToFloat(cell);
        const float rounded = std::nearbyint(value);  // default rounding: halves to even
        // -2^(bits-1) is exact in float; 2^(bits-1) is the first value out of range.
        const float low = static_cast<float>(std::numeric_limits<I>::min());
        const float high = -low;
        if (!(rounded >= low && rounded < high)) throw CsvCellError(outOfRange);
        return static_cast<I>(rounded);
    }
};

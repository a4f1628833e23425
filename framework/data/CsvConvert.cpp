/*
 * Turns the text of one table cell into a number or a bool, or throws CsvCellError quoting the
 * cell as it was written. The numeric and bool conversions first trim blanks, then demand that the
 * whole remaining text fits the grammar, so a valid start with leftovers is refused. Integers
 * share one template that differs only in range, while floats are first copied into a form that
 * std::from_chars accepts. Two helpers classify text without throwing. An empty cell is an error
 * in every throwing conversion.
 */
#include "framework/data/CsvConvert.h"

#include <charconv>
#include <system_error>

namespace {

// The range from tab to CR also covers LF, vertical tab and form feed.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

template <class I>
I ParseInteger(std::string_view text) {
    std::string_view t = CsvConvert::TrimBlanks(text);
    // from_chars takes a minus but no plus; a sign must be followed by a digit.
    std::string_view digits = t;
    // Index in `digits` where the first digit must stand: 1 after a minus, which stays for
    // from_chars, else 0.
    size_t first = 0;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    else if (!digits.empty() && digits.front() == '-')
        first = 1;
    // Stops "", "-" and also "+-5", which from_chars would otherwise read as -5 once the plus is
    // gone.
    if (digits.size() <= first || !IsDigit(digits[first]))
        throw CsvCellError(Quoted(text) + " is not an integer");
    I value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The width in the message comes from the type: "40000" read as int16_t reports a 16-bit
    // integer.
    if (ec == std::errc::result_out_of_range)
        throw CsvCellError(Quoted(text) + " is outside the range of a " +
                           std::to_string(sizeof(I) * 8) + "-bit integer");
    // Text left after the digits, as in "12a" or "1.5", makes `end` stop short.
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw CsvCellError(Quoted(text) + " is not an integer");
    return value;
}

}  // namespace

std::string_view CsvConvert::TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Checks the form only: blanks are not trimmed, so " 7" fails, and a number too large for any
// integer type still passes.
bool CsvConvert::IsIntegerText(std::string_view t) {
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    if (t.empty()) return false;
    for (char c : t)
        if (!IsDigit(c)) return false;
    return true;
}

// Gives the integer part, sign kept and commas dropped, of a number written with a zero fraction:
// "1,234.00" gives "1234", while "1.50" gives nothing.
std::optional<std::string> CsvConvert::WholeNumberText(std::string_view cell) {
    const std::string_view t = TrimBlanks(cell);
    std::string digits;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) digits += t[i++];
    const size_t signLength = digits.size();
    // Group commas as ToFloat takes them: anywhere after the first digit of the integer part.
    for (; i < t.size() && (IsDigit(t[i]) || (t[i] == ',' && digits.size() > signLength)); ++i)
        if (t[i] != ',') digits += t[i];
    // A digit before the point and the point itself are both required: "12" and ".0" give nothing,
    // "12." gives "12".
    if (digits.size() == signLength || i == t.size() || t[i] != '.') return std::nullopt;
    for (++i; i < t.size(); ++i)
        if (t[i] != '0') return std::nullopt;
    return digits;
}

int32_t CsvConvert::ToInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
int16_t CsvConvert::ToInt16(std::string_view text) {
    return ParseInteger<int16_t>(text);
}
int64_t CsvConvert::ToInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

float CsvConvert::ToFloat(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    const std::string notNumber = Quoted(text) + " is not a number";
    // Copy the number without its group commas, checking the grammar on the way:
    // [sign] digits [, digits]... [. digits] [e [sign] digits]
    std::string clean;
    clean.reserve(t.size());
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // A plus is left out of the copy, since from_chars would reject it.
        if (t[i] == '-') clean += '-';
        ++i;
    }
    size_t intDigits = 0, fracDigits = 0;
    int leadingZeros = 0;  // zeros before the first significant digit (decimal magnitude below)
    bool significant = false;
    int intSignificant = 0;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            clean += t[i];
            ++intDigits;
            if (t[i] != '0') significant = true;
            if (significant) ++intSignificant;
        } else if (t[i] == ',' && intDigits > 0) {
            // Group widths are not checked: "1,2,3" reads as 123.
            continue;  // digit-group comma
        } else {
            break;
        }
    }
    if (i < t.size() && t[i] == '.') {
        clean += '.';
        for (++i; i < t.size() && IsDigit(t[i]); ++i) {
            clean += t[i];
            ++fracDigits;
            if (!significant) {
                if (t[i] == '0')
                    ++leadingZeros;
                else
                    significant = true;
            }
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass; "inf" and "nan" stop
    // here.
    if (intDigits + fracDigits == 0) throw CsvCellError(notNumber);
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) negative = t[j++] == '-';
        // Without a digit after it the "e" is not consumed, so "1e" fails the check for leftovers
        // below.
        if (j < t.size() && IsDigit(t[j])) {
            clean += 'e';
            if (negative) clean += '-';
            for (; j < t.size() && IsDigit(t[j]); ++j) {
                clean += t[j];
                // The cap keeps a very long exponent from overflowing; the result only has to show
                // whether the number is huge or tiny.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (t[j] - '0');
            }
            if (negative) exponent = -exponent;
            i = j;
        }
    }
    if (i != t.size()) throw CsvCellError(notNumber);

    float value = 0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves `value` unchanged,
    // so the counts gathered above must tell them apart. "1e39" gives 0 + 39 = 39 and throws;
    // "0.001e-50" gives -3 - 50 = -53 and becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides: too large, or so small
        // that the value is zero.
        const long long magnitude =
            (intSignificant > 0 ? intSignificant - 1 : -(leadingZeros + 1)) + exponent;
        if (magnitude > 0)
            throw CsvCellError(Quoted(text) + " is outside the range of a 32-bit float");
        // Underflow keeps the sign of the cell.
        return clean.front() == '-' ? -0.0f : 0.0f;
    }
    if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value))
        throw CsvCellError(notNumber);
    return value;
}

bool CsvConvert::ToBool(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    // Only the cell's letters are lowered, so `word` must be passed in lower case.
    auto equalsIgnoreCase = [t](std::string_view word) {
        if (t.size() != word.size()) return false;
        for (size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase("true")) return true;
    if (equalsIgnoreCase("false")) return false;
    throw CsvCellError(Quoted(text) + " is not true or false");
}

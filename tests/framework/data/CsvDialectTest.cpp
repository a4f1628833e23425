// The tables' dialect: how a text splits into rows and cells.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/data/CSVSerializer.h"
#include "support/CaseName.h"

namespace {

// Feeds texts to CSVSerializer::ParseCSV and compares the rows it gives, cell by cell, with the
// expected ones. Each DialectCase in kCases becomes one run of the parameterised test, which logs
// the case's label when rows differ. Two plain tests share the suite name without using the
// fixture: one passes another separator, the other calls the overload that also reports the line
// on which each row starts.
struct DialectCase {
    const char* what;
    std::string text;
    CsvRows rows;
};
// A failing row names itself in the log, not its bytes.
void PrintTo(const DialectCase& c, std::ostream* os) {
    *os << c.what;
}

class CsvDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(CsvDialect, SplitsIntoRowsAndCells) {
    const DialectCase& c = GetParam();
    EXPECT_EQ(CSVSerializer::ParseCSV(c.text, ','), c.rows) << c.what;
}

// A comma closes a cell even when it is empty, but an empty remainder at a line end adds none:
// ",," gives two cells, not three. In the case of two backslashes and a quote, the first backslash
// is kept, the second turns the quote into text, and the cell is still open when the text ends.
const DialectCase kCases[] = {
    {"CR LF pairs and a blank line add nothing", "a,b\r\n1,2\r\n\r\n", {{"a", "b"}, {"1", "2"}}},
    {"an empty last cell before a line end vanishes", "x,y,\n", {{"x", "y"}}},
    {"two commas and LF give two empty cells", ",,\n", {{"", ""}}},
    {"a lone CR ends a row", "a\rb", {{"a"}, {"b"}}},
    {"blank lines between rows vanish", "a,b\n\n\n\nc", {{"a", "b"}, {"c"}}},
    {"cells are never trimmed", " a , b ", {{" a ", " b "}}},
    {"a backslash outside quotes is kept", "a\\nb", {{"a\\nb"}}},
    {"a quoted comma stays in the cell", "\"a,b\",c", {{"a,b", "c"}}},
    {"two quotes inside quotes give one", "\"a\"\"b\"", {{"a\"b"}}},
    {"backslash quote inside quotes gives one quote", "\"a\\\"b\"", {{"a\"b"}}},
    {"backslash n inside quotes gives LF", "\"a\\nb\"", {{"a\nb"}}},
    {"another backslash inside quotes is kept", "\"a\\tb\"", {{"a\\tb"}}},
    {"backslash backslash quote: the second pair escapes the quote", "\"a\\\\\"", {{"a\\\""}}},
    {"line ends and commas inside quotes are kept", "\"a\r\nb,c\"", {{"a\r\nb,c"}}},
    {"a quote opens in mid-cell and the closing quote ends the cell",
     "ab\"cd\"ef,g",
     {{"abcd", "ef", "g"}}},
    {"a blank after a closing quote is a cell of its own", "\"a\" ,b", {{"a", " ", "b"}}},
    {"text right after a closing quote starts a new cell", "\"a\"b", {{"a", "b"}}},
    {"an empty quoted cell counts", "\"\",x", {{"", "x"}}},
    {"an empty quoted cell counts at a line end", "x,\"\"\nq", {{"x", ""}, {"q"}}},
    {"the closing quote takes one separator only", "\"a\",,b", {{"a", "", "b"}}},
    {"an escaped quote before a comma stays inside", "\"a\"\",b\"", {{"a\",b"}}},
    {"an unclosed quote swallows the rest of the text", "a,\"b\nc,d\ne", {{"a", "b\nc,d\ne"}}},
    {"an empty text gives no rows", "", {}},
    {"only blank lines give no rows", "\n\r\n\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CsvDialect, testing::ValuesIn(kCases), testsupport::NameByWhat{});

TEST(CsvDialect, OtherSeparator) {
    // With ';' as separator the comma is plain text, while quotes still protect a ';' inside a
    // cell.
    EXPECT_EQ(CSVSerializer::ParseCSV("a;b,c;\"d;e\";f", ';'), (CsvRows{{"a", "b,c", "d;e", "f"}}));
}

TEST(CsvDialect, RowsKnowTheirFirstLine) {
    std::vector<int> lines;
    const CsvRows rows = CSVSerializer::ParseCSV("\n\na,b\r\n\"x\ny\",z\r\rq\n\"\n\"", ',', lines);
    ASSERT_EQ(rows, (CsvRows{{"a", "b"}, {"x\ny", "z"}, {"q"}, {"\n"}}));
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 7, 8}));
}

}  // namespace

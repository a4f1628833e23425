// Mapping rows to records: header matching with aliases, short rows, and the conversion of
// every field type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

#include "framework/data/CSVSerializer.h"
#include "framework/data/DataEnums.h"

namespace {

using testing::HasSubstr;

// Turns small CSV texts into records through CSVSerializer and checks the converted values and the
// wording of the errors. Probe has a member for each kind of conversion tested, and its CsvFields
// table ties column names to those members. Most tests go through Read, which parses a whole text,
// ReadCell, which builds a table of one cell, or ErrorOf, which returns the message of a refused
// text. Keyed and Locked cover fields whose column or cell may not be missing. The locale test
// changes state of the whole process and puts it back at its end.
struct Probe {
    std::string id;
    // The capital P matters: a lower-cased header alias can't equal this name, so the column is
    // found only when the header spells it exactly.
    std::string iconPath;
    // Starts non-empty so that a kept default can be told from an empty text written over it.
    std::string name = "default";
    int32_t count = 0;
    float ratio = 0;
    bool flag = false;
    BeatMode mode = BeatMode::Gym;
    int16_t small = 0;
    int64_t big = 0;
    std::vector<std::string> tags;
    std::vector<int32_t> numbers;
    // Registered with CsvDerived rather than CsvColumn: the name is known to the mapping, but a
    // cell with text under it is an error.
    std::vector<std::string> derived;

    static std::span<const CsvField<Probe>> CsvFields() {
        // Static because the returned span points into this array and is used after the call ends.
        // The array's size is written by hand, so a new column must raise it too.
        static constexpr std::array<CsvField<Probe>, 12> fields{{
            CsvColumn<&Probe::id>("id"),
            CsvColumn<&Probe::iconPath>("iconPath"),
            CsvColumn<&Probe::name>("name"),
            CsvColumn<&Probe::count>("count"),
            CsvColumn<&Probe::ratio>("ratio"),
            CsvColumn<&Probe::flag>("flag"),
            CsvColumn<&Probe::mode>("mode"),
            CsvColumn<&Probe::small>("small"),
            CsvColumn<&Probe::big>("big"),
            CsvColumn<&Probe::tags>("tags"),
            CsvColumn<&Probe::numbers>("numbers"),
            CsvDerived<&Probe::derived>("derived"),
        }};
        return fields;
    }
};

// A record whose key column is Required: once the table has a row, both the column and a non-empty
// cell in it must be there. The value column is optional.
struct Keyed {
    std::string key;
    int32_t value = 0;
    static std::span<const CsvField<Keyed>> CsvFields() {
        static constexpr std::array<CsvField<Keyed>, 2> fields{{
            CsvColumn<&Keyed::key>("key", CsvNeed::Required),
            CsvColumn<&Keyed::value>("value"),
        }};
        return fields;
    }
};

std::vector<Probe> Read(const std::string& text) {
    // The second argument is the table name that opens each error message, which is why the
    // expected texts below start with "probe".
    return CSVSerializer::Deserialize<Probe>(text, "probe");
}

// One cell under one header column; the record it makes.
Probe ReadCell(const std::string& column, const std::string& cell) {
    // Both parts are pasted in as they are, so a cell that holds a comma must bring its own
    // quotes, and a caller may pass several columns at once, as in "id,derived" with "x,".
    std::vector<Probe> rows = Read(column + "\n" + cell + "\n");
    // ASSERT_EQ can't be used in a function that returns a value. The check therefore only records
    // the failure, and the next line hands back a default Probe instead of indexing an empty
    // vector.
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? Probe{} : rows[0];
}

// Only CsvError is turned into text; another exception type leaves the helper and fails the test.
// A text that is accepted gives "(no error)", so a failed match shows plainly that nothing was
// thrown.
std::string ErrorOf(const std::string& text) {
    try {
        Read(text);
    } catch (const CsvError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(CsvMapping, HeaderAliasesFillLowerCaseFieldsOnly) {
    const std::vector<Probe> rows = Read("ID,Icon Path,Name\nb1,icons/b1,Bob\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "b1");      // alias "id" equals the field name
    EXPECT_EQ(rows[0].iconPath, "");  // alias "iconpath" is not "iconPath"
    EXPECT_EQ(rows[0].name, "Bob");
    // These two lines differ in one letter: "iconPath" is an exact match, while "IconPath" offers
    // its own spelling and the alias "iconpath", and neither is the field's name.
    EXPECT_EQ(Read("iconPath\nx\n")[0].iconPath, "x");
    EXPECT_EQ(Read("IconPath\nx\n")[0].iconPath, "");
}

TEST(CsvMapping, RepeatedHeaderTexts) {
    // id first: ID's alias is already taken, which is allowed; the first column keeps "id".
    EXPECT_EQ(Read("id,ID\nfirst,second\n")[0].id, "first");
    // The order decides. Here ID has already claimed the alias "id", so the second column's own
    // text collides with it; a column's own text must be free, whereas a taken alias is simply not
    // added.
    EXPECT_THAT(ErrorOf("ID,id\na,b\n"), HasSubstr("probe header (line 1), column 2: 'id'"));
    EXPECT_THAT(ErrorOf("name,name\na,b\n"), HasSubstr("column 2: 'name' is already taken"));
    // Columns 2 and 3 both have an empty header. The first empty name is accepted and the second
    // is a repeat, so a table can have one unnamed column at most.
    EXPECT_THAT(ErrorOf("a,,,b\n1,2,3,4\n"), HasSubstr("column 3: '' is already taken"));
    // The message points back to the column that holds the name and quotes its header as written,
    // 'Count', although the clash is with its alias "count".
    EXPECT_THAT(ErrorOf("Count,count\n1,2\n"), HasSubstr("column 1 ('Count')"));
}

TEST(CsvMapping, ShortRowsEmptyCellsAndExtraCellsKeepDefaults) {
    // The row "empty,," parses to two cells, since the empty one at the line end vanishes: name
    // meets an empty cell and count meets none, and both keep their defaults. The last row has
    // five cells for three columns, and the extra two are dropped.
    const std::vector<Probe> rows = Read("id,name,count\nshort\nempty,,\nlong,n,3,extra,cells\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, "short");
    EXPECT_EQ(rows[0].name, "default");
    EXPECT_EQ(rows[1].name, "default");
    EXPECT_EQ(rows[1].count, 0);
    EXPECT_EQ(rows[2].name, "n");
    EXPECT_EQ(rows[2].count, 3);
}

TEST(CsvMapping, HeaderOnlyGivesNoRecordsAndNoRowsFails) {
    EXPECT_TRUE(Read("id,name\n").empty());
    // Blank lines before the header don't count as rows, so the first line with a cell is the
    // header.
    EXPECT_TRUE(Read("\n\nid,name").empty());
    EXPECT_THAT(ErrorOf(""), HasSubstr("probe: no header row"));
    EXPECT_THAT(ErrorOf("\r\n\n"), HasSubstr("no header row"));
}

TEST(CsvMapping, UnknownColumnsAreIgnored) {
    EXPECT_EQ(Read("whatever,id\nx,y\n")[0].id, "y");
}

TEST(CsvMapping, Booleans) {
    EXPECT_TRUE(ReadCell("flag", "TRUE").flag);
    EXPECT_FALSE(ReadCell("flag", "false").flag);
    // Blanks and tabs around the word go during conversion; ParseCSV itself leaves cells
    // untrimmed.
    EXPECT_TRUE(ReadCell("flag", "  True \t").flag);
    EXPECT_THAT(ErrorOf("flag\n1\n"), HasSubstr("'1' is not true or false"));
    EXPECT_THAT(ErrorOf("flag\nyes\n"), HasSubstr("'yes' is not true or false"));
}

TEST(CsvMapping, Integers) {
    EXPECT_EQ(ReadCell("count", " -12 ").count, -12);
    EXPECT_EQ(ReadCell("count", "+7").count, 7);
    EXPECT_EQ(ReadCell("count", "2147483647").count, 2147483647);
    // The lowest value has no positive counterpart in 32 bits, so reading the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(ReadCell("count", "-2147483648").count, INT32_MIN);
    // A 32-bit field takes plain digits with an optional sign: no full stop, exponent, hexadecimal
    // or digit-group commas. "3.0" is refused here, although the 16- and 64-bit fields accept such
    // a cell.
    for (const char* bad : {"3.0", "1e3", "12a", "+-1", "- 1", "0x10", "\"1,000\""})
        EXPECT_THAT(ErrorOf(std::string("count\n") + bad + "\n"), HasSubstr("is not an integer"))
            << bad;
    // One more than the largest value. It is a well-formed integer, so it gets the range message
    // rather than "is not an integer".
    EXPECT_THAT(ErrorOf("count\n2147483648\n"), HasSubstr("outside the range of a 32-bit"));
}

TEST(CsvMapping, FloatsInTheInvariantFormat) {
    EXPECT_FLOAT_EQ(ReadCell("ratio", "0.5").ratio, 0.5f);
    EXPECT_FLOAT_EQ(ReadCell("ratio", " -.25 ").ratio, -0.25f);
    EXPECT_FLOAT_EQ(ReadCell("ratio", "+2.5e1").ratio, 25.0f);
    EXPECT_FLOAT_EQ(ReadCell("ratio", "3").ratio, 3.0f);
    EXPECT_FLOAT_EQ(ReadCell("ratio", "7.").ratio, 7.0f);
    EXPECT_FLOAT_EQ(ReadCell("ratio", "\"1,000.5\"").ratio, 1000.5f);  // group commas skipped
    EXPECT_FLOAT_EQ(ReadCell("ratio", "1e-60").ratio, 0.0f);           // too small: zero
    // Group commas are skipped only between the first digit and the point, so ",5" and "1.5,0"
    // fail. Those cells carry quotes to keep the comma from splitting them before conversion.
    for (const char* bad :
         {"abc", "1.2.3", ".", "NaN", "Infinity", "inf", "1e", "\",5\"", "\"1.5,0\"", "0x1p3"})
        EXPECT_THAT(ErrorOf(std::string("ratio\n") + bad + "\n"), HasSubstr("is not a number"))
            << bad;
    // The largest 32-bit float is about 3.4e38. A number too large is an error, while one too
    // small, such as 1e-60 above, becomes zero.
    EXPECT_THAT(ErrorOf("ratio\n1e39\n"), HasSubstr("outside the range of a 32-bit float"));
}

// The device's language must not change how a table reads.
TEST(CsvMapping, FloatsIgnoreACommaDecimalLocale) {
    const char* found = nullptr;
    // setlocale returns null and changes nothing when a name isn't installed, so the loop tries
    // several spellings and stops at the first that takes effect.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    if (!found)
        GTEST_SKIP() << "no comma-decimal locale installed (scripts/setup adds locales-all)";
    // Switches the C++ global locale as well, so that newly made streams would also use the
    // decimal comma and a conversion built on either library would show up.
    std::locale::global(std::locale(found));
    // These two checks prove that the locale really took hold; without them the expectations below
    // could pass with nothing tested.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);  // the C library now stops at the full stop

    EXPECT_FLOAT_EQ(ReadCell("ratio", "0.5").ratio, 0.5f);
    EXPECT_FLOAT_EQ(ReadCell("ratio", "\"1,250.75\"").ratio, 1250.75f);
    EXPECT_EQ(ReadCell("small", "2.5").small, 2);
    // A comma is a digit-group mark, never a decimal point: "0,5" reads as 5.
    EXPECT_FLOAT_EQ(ReadCell("ratio", "\"0,5\"").ratio, 5.0f);
    // The locale belongs to the whole process, so tests that run later would otherwise read and
    // print numbers with a comma.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

TEST(CsvMapping, SixteenAndSixtyFourBitIntegersRoundAFullStopHalfToEven) {
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding half up would give 3
    // for the first, and cutting off the fraction would give 3 for the second.
    EXPECT_EQ(ReadCell("small", "2.5").small, 2);
    EXPECT_EQ(ReadCell("small", "3.5").small, 4);
    EXPECT_EQ(ReadCell("small", "-1.5").small, -2);
    EXPECT_EQ(ReadCell("small", "-32768").small, INT16_MIN);
    EXPECT_EQ(ReadCell("big", "12.5").big, 12);
    // This is 2^53 + 1, which a double can't hold, so the value survives only if the digits are
    // read as an integer.
    EXPECT_EQ(ReadCell("big", "9007199254740993").big, 9007199254740993LL);  // exact, no float
    // A whole number with a point and zeros is exact too, past the 24 bits of a float.
    EXPECT_EQ(ReadCell("big", "16777217.0").big, 16777217);
    EXPECT_EQ(ReadCell("big", " -9007199254740993.00 ").big, -9007199254740993LL);
    EXPECT_EQ(ReadCell("big", "\"1,000,001.\"").big, 1000001);
    EXPECT_EQ(ReadCell("small", "-32768.0").small, INT16_MIN);
    EXPECT_EQ(ReadCell("big", "4.50").big, 4);  // not whole: through the float, half to even
    // The full stop is what opens the float path: "1.0e3" gives 1000, while "1e3" without one is
    // refused at the end of this test.
    EXPECT_EQ(ReadCell("big", "1.0e3").big, 1000);
    EXPECT_THAT(ErrorOf("small\n40000\n"), HasSubstr("outside the range of a 16-bit"));
    EXPECT_THAT(ErrorOf("small\n40000.0\n"),
                HasSubstr("'40000.0' is outside the range of a 16-bit"));
    // This is 2^63, one past the largest 64-bit value. The point and zero don't soften the range
    // check.
    EXPECT_THAT(ErrorOf("big\n9223372036854775808.0\n"),
                HasSubstr("outside the range of a 64-bit"));
    EXPECT_THAT(ErrorOf("small\n1e3\n"), HasSubstr("is not an integer"));
}

TEST(CsvMapping, EnumerationsByNameOrMemberValue) {
    EXPECT_EQ(ReadCell("mode", "Wedding").mode, BeatMode::Wedding);
    EXPECT_EQ(ReadCell("mode", " Ghost ").mode, BeatMode::Ghost);
    // Names are matched with their case, unlike true and false, which are accepted in any case.
    EXPECT_THAT(ErrorOf("mode\nwedding\n"), HasSubstr("'wedding' is not a BeatMode"));
    EXPECT_THAT(ErrorOf("mode\n3.0\n"), HasSubstr("'3.0' is not a BeatMode"));
    // An integer names the member of that value; one that is no member's value is refused.
    EXPECT_EQ(ReadCell("mode", "3").mode, BeatMode::SquidGame);
    EXPECT_EQ(ReadCell("mode", "+13").mode, BeatMode::Meme);
    EXPECT_EQ(ReadCell("mode", " 0 ").mode, BeatMode::Gym);
    // The last value doesn't fit in 32 bits. It must be refused as no member's value and not wrap
    // round to a number that might be one.
    for (const char* cell : {"99", "-1", "99999999999"}) {
        EXPECT_THAT(ErrorOf(std::string("mode\n") + cell + "\n"),
                    HasSubstr(std::string("'") + cell + "' is the value of no BeatMode member"))
            << cell;
    }
}

TEST(CsvMapping, ArraysSplitAQuotedCellAtEveryComma) {
    // The cell is split twice: the quotes keep it whole in ParseCSV, then the field breaks it at
    // each comma. Text elements stay as written, so "b " keeps its blank and the gap between two
    // commas gives an empty element.
    EXPECT_EQ(ReadCell("tags", "\"a,,b \"").tags, (std::vector<std::string>{"a", "", "b "}));
    EXPECT_EQ(ReadCell("tags", "one").tags, (std::vector<std::string>{"one"}));
    EXPECT_EQ(ReadCell("numbers", "\"1, 2,-3\"").numbers, (std::vector<int32_t>{1, 2, -3}));
    // An empty element is converted like the others, and an empty text is no integer, so a gap
    // that a text list accepts is an error here.
    EXPECT_THAT(ErrorOf("numbers\n\"1,,3\"\n"), HasSubstr("'' is not an integer"));
}

TEST(CsvMapping, ErrorsNameTableRowLineAndColumn) {
    EXPECT_EQ(ErrorOf("id,mode\nb1,Gym\n\nb2,Gmy\n"),
              "probe row 2 (line 4), column mode: 'Gmy' is not a BeatMode");
    // The column is named as the header writes it.
    EXPECT_EQ(ErrorOf("ID,Count\nb1,x\n"),
              "probe row 1 (line 2), column Count: 'x' is not an integer");
}

TEST(CsvMapping, DerivedFieldsTakeNoCell) {
    const std::vector<Probe> rows = Read("derived\n\n,\n");  // one row of one empty cell
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].derived.empty());
    // The row "x," parses to the single cell "x", so the derived column has no cell at all and
    // nothing is refused.
    EXPECT_TRUE(ReadCell("id,derived", "x,").derived.empty());
    EXPECT_THAT(ErrorOf("derived\nx\n"), HasSubstr("column derived: this field is filled while"));
}

TEST(CsvMapping, RequiredFieldsRefuseEmptyAndMissingCells) {
    const std::vector<Keyed> rows = CSVSerializer::Deserialize<Keyed>("KEY,value\na,1\n", "keyed");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "a");
    // Does for Keyed what ErrorOf does for Probe, whose Read is tied to the one record type.
    auto error = [](const std::string& text) {
        try {
            CSVSerializer::Deserialize<Keyed>(text, "keyed");
        } catch (const CsvError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // The key cell is present but empty here, and missing altogether in the next text. Both give
    // the same message, so a short row can't slip past the rule.
    EXPECT_EQ(error("key,value\n,1\n"), "keyed row 1 (line 2), column key: empty, expected a text");
    EXPECT_EQ(error("value,key\n1\n"), "keyed row 1 (line 2), column key: empty, expected a text");
    EXPECT_THAT(error("value\n1\n"), HasSubstr("keyed header (line 1): no column key"));
    // The missing column is reported only when there are rows to fill; a header alone gives an
    // empty list.
    EXPECT_TRUE(CSVSerializer::Deserialize<Keyed>("value\n", "keyed").empty());
}

TEST(CsvMapping, ColumnFieldsNeedTheirColumnButNoCell) {
    // CsvNeed::Column lies between the two other kinds of field: the column must be in the header
    // once there are rows, but a cell may be empty or missing and then keeps the default.
    struct Locked {
        std::string id;
        bool isLock = false;
        static std::span<const CsvField<Locked>> CsvFields() {
            static constexpr std::array<CsvField<Locked>, 2> fields{{
                CsvColumn<&Locked::id>("id"),
                CsvColumn<&Locked::isLock>("isLock", CsvNeed::Column),
            }};
            return fields;
        }
    };
    const std::vector<Locked> rows =
        CSVSerializer::Deserialize<Locked>("id,isLock\nfree,\nshort\nlocked,true\n", "locks");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].isLock);  // an empty cell, and a row without the cell, keep the default
    EXPECT_FALSE(rows[1].isLock);
    EXPECT_TRUE(rows[2].isLock);
    EXPECT_TRUE(CSVSerializer::Deserialize<Locked>("id\n", "locks").empty());  // no rows to lose
    try {
        CSVSerializer::Deserialize<Locked>("id\nlocked\n", "locks");
        FAIL() << "a table without the column would make every item free";
    } catch (const CsvError& e) {
        EXPECT_STREQ(e.what(),
                     "locks header (line 1): no column isLock (true or false, empty cells "
                     "allowed); without it every row would take the default");
    }
}

TEST(CsvMapping, TablesAreUtf8Text) {
    using namespace std::string_literals;
    // Letters of any script are kept; a byte-order mark of UTF-8 is the loader's to drop.
    EXPECT_EQ(ReadCell("name", "Caf\xC3\xA9 \xE2\x99\xAA \xF0\x9F\x8E\xB5").name,
              "Caf\xC3\xA9 \xE2\x99\xAA \xF0\x9F\x8E\xB5");
    // A lone tail byte, a cut sequence, a surrogate, a code past U+10FFFF, an overlong form.
    const std::pair<std::string, const char*> refused[] = {
        {"name\nab\0c\n"s, "probe (line 2): a NUL byte: the file is binary or UTF-16"},
        {"\xFE\xFF\0n\0a"s, "probe (line 1): the file is UTF-16 text"},
        {"name\r\nx\r\n\x80\n"s, "probe (line 3): byte 0x80 is not UTF-8 text"},
        {"name\n\xC3\n"s, "probe (line 2): byte 0xC3 is not UTF-8"},
        {"name\n\xED\xA0\x80\n"s, "byte 0xED is not UTF-8"},
        {"name\n\xF4\x90\x80\x80\n"s, "byte 0xF4 is not UTF-8"},
        {"name\n\xE0\x80\xAF\n"s, "byte 0xE0 is not UTF-8"},
    };
    // The texts use the s suffix because several hold NUL bytes; built from a plain literal, a
    // string would end at the first NUL and the bad bytes would never reach the reader.
    for (const auto& [text, message] : refused) EXPECT_THAT(ErrorOf(text), HasSubstr(message));
}

TEST(CsvMapping, IdValueFormListsFieldsDownTheTable) {
    // The two numbers are the columns, counted from 0, that hold the field names and the values.
    // The first row is skipped as a header, blanks around "id  " are trimmed, and rows with an
    // unknown or empty name are passed over.
    const Probe p = CSVSerializer::DeserializeIdValue<Probe>(
        "field,value\nid  ,x1\ncount,42\nmode,Office\nunused,1\n,skipped\n", 0, 1);
    EXPECT_EQ(p.id, "x1");
    EXPECT_EQ(p.count, 42);
    EXPECT_EQ(p.mode, BeatMode::Office);
    EXPECT_EQ(p.name, "default");
    // A field listed twice is refused instead of letting the later row win. The next line asks for
    // names in column 2 of a table that has only columns 0 and 1.
    EXPECT_THROW(CSVSerializer::DeserializeIdValue<Probe>("h\nid,1\nid,2\n", 0, 1), CsvError);
    EXPECT_THROW(CSVSerializer::DeserializeIdValue<Probe>("h,v\nid,1\n", 2, 1), CsvError);
}

}  // namespace

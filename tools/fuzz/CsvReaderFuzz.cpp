// libFuzzer target for the CSV reader (built and run by scripts/test.d/fuzz-csv). Any input
// must either read or fail with CsvError; nothing else may come out of the reader. On the way
// it checks properties that hold for every text:
//  - the UTF-8 check of a table's text accepts nothing with a NUL byte;
//  - no row is empty, and rows start on increasing lines;
//  - splitting with and without line numbers gives the same rows;
//  - rows whose cells hold no backslash survive writing every cell quoted and reading back;
//  - a cell that a conversion accepts gives a value of its kind (finite floats, integers that
//    print back to a text that reads as the same value).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/data/CSVSerializer.h"
#include "framework/data/DataBackground.h"
#include "framework/data/DataBallLooper.h"
#include "framework/data/DataBeat.h"
#include "framework/data/DataEvoluateBeat.h"
#include "framework/data/DataLevelAudition.h"
#include "framework/data/DataLevelLooper.h"
#include "framework/data/DataLevelSnake.h"
#include "framework/data/DataMiniGameAudition.h"
#include "framework/data/DataMode.h"

namespace {

// Every field kind the reader converts, under short column names a mutation finds quickly.
struct AllKinds {
    std::string s;
    int32_t i = 0;
    float f = 0;
    bool b = false;
    BeatMode e = BeatMode::Gym;
    int16_t h = 0;
    int64_t l = 0;
    std::vector<std::string> vs;
    std::vector<int32_t> vi;
    std::vector<float> vf;
    std::vector<bool> vb;
    std::string k;
    std::vector<std::string> d;

    static std::span<const CsvField<AllKinds>> CsvFields() {
        static constexpr std::array<CsvField<AllKinds>, 13> fields{{
            CsvColumn<&AllKinds::s>("s"),
            CsvColumn<&AllKinds::i>("i"),
            CsvColumn<&AllKinds::f>("f"),
            CsvColumn<&AllKinds::b>("b"),
            CsvColumn<&AllKinds::e>("e"),
            CsvColumn<&AllKinds::h>("h"),
            CsvColumn<&AllKinds::l>("l"),
            CsvColumn<&AllKinds::vs>("vs"),
            CsvColumn<&AllKinds::vi>("vi"),
            CsvColumn<&AllKinds::vf>("vf"),
            CsvColumn<&AllKinds::vb>("vb"),
            CsvColumn<&AllKinds::k>("k", CsvNeed::Required),
            CsvDerived<&AllKinds::d>("d"),
        }};
        return fields;
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string WriteQuoted(const CsvRows& rows) {
    std::string text;
    for (const CsvRow& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c) text += ',';
            text += '"';
            for (char ch : row[c]) {
                if (ch == '"') text += '"';
                text += ch;
            }
            text += '"';
        }
        text += '\n';
    }
    return text;
}

template <class T>
void Map(const CsvRows& rows, std::span<const int> lines) {
    try {
        const std::vector<T> records = CSVSerializer::Deserialize<T>(rows, "fuzz", lines);
        Check(records.size() + 1 == rows.size());
    } catch (const CsvError&) {
    }
    try {
        CSVSerializer::DeserializeIdValue<T>(rows, 0, 1, "fuzz");
    } catch (const CsvError&) {
    }
}

template <class F>
void Convert(std::string_view cell) {
    try {
        F value = F();
        CsvConvert::SetValue(value, cell);
        if constexpr (std::is_same_v<F, float>) Check(std::isfinite(value));
        if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
            F again = F();
            CsvConvert::SetValue(again, std::to_string(value));
            Check(again == value);
        }
    } catch (const CsvCellError&) {
    }
}

}  // namespace

// The log keeps the id-value form's "Miss" lines; emptying it after every input keeps the
// fuzzer's malloc/free balance (and so its leak check) meaningful.
struct ClearLogAtExit {
    ~ClearLogAtExit() { engine::Log::Clear(); }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ClearLogAtExit clearLog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The text check accepts or throws CsvError; nothing it accepts holds a NUL byte.
    try {
        CSVSerializer::CheckText(text, "fuzz");
        Check(text.find('\0') == std::string_view::npos);
    } catch (const CsvError&) {
    }

    std::vector<int> lines;
    const CsvRows rows = CSVSerializer::ParseCSV(text, ',', lines);
    Check(rows == CSVSerializer::ParseCSV(text, ','));
    Check(lines.size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        Check(!rows[r].empty());
        Check(lines[r] >= 1 && (r == 0 || lines[r] > lines[r - 1]));
    }

    bool backslash = false;
    for (const CsvRow& row : rows)
        for (const std::string& cell : row) backslash |= cell.find('\\') != std::string::npos;
    if (!backslash) Check(CSVSerializer::ParseCSV(WriteQuoted(rows), ',') == rows);

    // Another separator walks the same code with other cell boundaries.
    if (size > 0) CSVSerializer::ParseCSV(text.substr(1), static_cast<char>(data[0]));

    Map<AllKinds>(rows, lines);
    Map<BeatFramework::DataBeat>(rows, lines);
    Map<BeatFramework::DataMode>(rows, lines);
    Map<BeatFramework::DataMiniGameAudition>(rows, lines);
    Map<BeatFramework::DataLevelAudition>(rows, lines);
    Map<BeatFramework::DataBackground>(rows, lines);
    Map<BeatFramework::DataLevelSnake>(rows, lines);
    Map<BeatFramework::DataEvoluateBeat>(rows, lines);
    Map<BeatFramework::DataLevelLooper>(rows, lines);
    Map<BeatFramework::DataBallLooper>(rows, lines);

    // Refusals throw; converting a few cells per input keeps the run fast.
    size_t converted = 0;
    for (const CsvRow& row : rows)
        for (const std::string& cell : row) {
            if (++converted > 32) return 0;
            Convert<int32_t>(cell);
            Convert<int16_t>(cell);
            Convert<int64_t>(cell);
            Convert<float>(cell);
            Convert<bool>(cell);
            Convert<BeatMode>(cell);
            Convert<LockItemType>(cell);
        }
    return 0;
}

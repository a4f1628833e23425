/*
 * Reads the themes and their beats from two CSV texts into a BandTable and refuses bad input with
 * a std::runtime_error that says where the trouble is. Themes are parsed first, because each beat
 * row is checked against its theme. A table that Parse returns holds one entry for each of the
 * ThemeNames, in that order, and beats 01 to 12 for each theme. The lookups at the end search that
 * table in sequence and hand out references or pointers into it, so it has to outlive them.
 */
#include "tools/contentgen/core/BandTable.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/contentgen/core/Csv.h"

namespace contentgen {

namespace {

// Indexed by the numeric value of Role, so the order has to follow the enum.
const char* const kRoleNames[] = {"beat", "bass", "harmony", "melody", "voice", "effects"};

std::string Where(const CsvTable& t, size_t row, const std::string& column) {
    return fmt::format("{0} line {1}, column {2}", t.Name(), t.LineOf(row), column);
}

// Pass required = false for a column that may be blank; Parse does so for look alone.
std::string Cell(const CsvTable& t, size_t row, const std::string& column, bool required = true) {
    std::string v = t.Rows()[row][t.Column(column)];
    if (required && v.empty()) throw std::runtime_error(Where(t, row, column) + ": empty");
    return v;
}

double Number(const CsvTable& t, size_t row, const std::string& column) {
    std::string v = Cell(t, row, column);
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // Trailing text such as the x in 0.5x stops strtod early and is refused. An empty string would
    // pass this test as 0, but Cell has already thrown for it.
    if (*end != '\0') {
        throw std::runtime_error(
            fmt::format("{0}: '{1}' is not a number", Where(t, row, column), v));
    }
    return d;
}

int Integer(const CsvTable& t, size_t row, const std::string& column, int lo, int hi) {
    double d = Number(t, row, column);
    // The range is tested before the cast, so the cast only sees whole values from lo to hi. NaN
    // fails the floor comparison and infinity fails the range.
    if (d != std::floor(d) || d < lo || d > hi) {
        throw std::runtime_error(fmt::format("{0}: '{1}' is not a whole number from {2} to {3}",
                                             Where(t, row, column), Cell(t, row, column), lo, hi));
    }
    return static_cast<int>(d);
}

// The match is exact and case-sensitive, so TRUE or yes is an error and not a silent false.
bool Flag(const CsvTable& t, size_t row, const std::string& column) {
    std::string v = Cell(t, row, column);
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    throw std::runtime_error(fmt::format("{0}: '{1}' is not 0 or 1", Where(t, row, column), v));
}

std::string Colour(const CsvTable& t, size_t row, const std::string& column) {
    std::string v = Cell(t, row, column);
    bool ok = v.size() == 7 && v[0] == '#';
    // A wrong length or a missing # leaves ok false, and then no character is examined. The cast
    // to unsigned char is needed because isxdigit is undefined for negative values.
    for (size_t i = 1; ok && i < v.size(); ++i)
        ok = std::isxdigit(static_cast<unsigned char>(v[i]));
    if (!ok) {
        throw std::runtime_error(
            fmt::format("{0}: '{1}' is not #rrggbb", Where(t, row, column), v));
    }
    return v;
}

}  // namespace

const char* RoleName(Role role) {
    return kRoleNames[static_cast<int>(role)];
}

// Two neighbouring beats share a role: 1 and 2 give 0 (beat), 5 and 6 give 2 (harmony), 11 and 12
// give 5 (effects). The index has to be within 1 to 12, which Parse checks before it calls this.
Role RoleOfIndex(int index) {
    return static_cast<Role>((index - 1) / 2);
}

std::string ThemeDef::Lower() const {
    std::string s;
    for (char c : name) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A clip lasts cycle loops of the theme at 48000 frames per second: a timeLoop of 0.5 s with cycle
// 2 gives 48000 frames. Parse admits only multiples of 1/120 s, which is 400 frames, so the
// rounding merely removes floating-point error.
long BeatDef::ClipFrames(const ThemeDef& theme) const {
    return std::lround(theme.timeLoop * cycle * 48000.0);
}

// The folder keeps the theme's capitals while the id is lower case, as in
// Sound/Beats/SquidGame/squidgame_03_1 for k = 1.
std::string BeatDef::ClipPath(int k) const {
    return fmt::format("Sound/Beats/{0}/{1}_{2}", theme, id, k);
}

// Serves as both the list of accepted names and the final order of the themes. A new name also
// needs a row in themes.csv and twelve in bands.csv, or Parse throws.
const std::array<const char*, 14>& BandTable::ThemeNames() {
    static const std::array<const char*, 14> names = {
        "Gym",      "Wedding", "Ghost",    "SquidGame", "Old",      "Office", "Baby",
        "Children", "Student", "RatDance", "Repo",      "Brainrot", "Fruit",  "Meme"};
    return names;
}

BandTable BandTable::Load(const std::string& dir) {
    auto read = [](const std::string& path) {
        // Binary mode passes the bytes on unchanged, line ends included, on Windows too.
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) throw std::runtime_error("cannot read " + path);
        std::string s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
        return s;
    };
    return Parse(read(dir + "/themes.csv"), read(dir + "/bands.csv"));
}

BandTable BandTable::Parse(const std::string& themesCsv, const std::string& bandsCsv) {
    BandTable table;
    auto tt = CsvTable::Parse(themesCsv, "themes.csv");
    std::set<std::string> known(ThemeNames().begin(), ThemeNames().end());
    for (size_t r = 0; r < tt.Rows().size(); ++r) {
        ThemeDef th;
        th.name = Cell(tt, r, "theme");
        if (!known.count(th.name)) {
            throw std::runtime_error(
                fmt::format("{0}: '{1}' is not a theme", Where(tt, r, "theme"), th.name));
        }
        th.display = Cell(tt, r, "display");
        th.timeLoop = Number(tt, r, "timeLoop");
        // A step must be a whole number of 1/120 s game steps and of audio frames.
        double steps = th.timeLoop * 120.0;
        // The tolerance absorbs binary rounding of decimal input. 0.55 s is 66 steps and passes;
        // 0.51 s is 61.2 steps and is refused.
        if (th.timeLoop <= 0 || std::abs(steps - std::round(steps)) > 1e-9) {
            throw std::runtime_error(fmt::format("{0}: {1} is not a multiple of 1/120 s",
                                                 Where(tt, r, "timeLoop"), th.timeLoop));
        }
        th.key = Cell(tt, r, "key");
        // The parsers report errors as std::invalid_argument, which is not a std::runtime_error.
        // Catching it here adds the file position and keeps one error type for callers.
        try {
            auto space = th.key.find(' ');
            if (space == std::string::npos) throw std::invalid_argument("key needs 'note scale'");
            th.harmony.tonicMidi = ParseNoteName(th.key.substr(0, space));
            th.harmony.scale = ParseScale(th.key.substr(space + 1));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(Where(tt, r, "key") + ": " + e.what());
        }
        th.progression = Cell(tt, r, "progression");
        try {
            // Chords are worked out from the tonic and scale, so the key has to be parsed before
            // the progression.
            th.harmony.chords =
                ParseProgression(th.progression, th.harmony.tonicMidi, th.harmony.scale);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(Where(tt, r, "progression") + ": " + e.what());
        }
        th.swing = Number(tt, r, "swing");
        th.reverb = Number(tt, r, "reverb");
        th.cardTop = Colour(tt, r, "cardTop");
        th.cardBottom = Colour(tt, r, "cardBottom");
        th.accent = Colour(tt, r, "accent");
        // The reordering below copies every row that matches a name, so a repeated theme would end
        // up in the table twice.
        for (const auto& other : table.themes) {
            if (other.name == th.name) {
                throw std::runtime_error(Where(tt, r, "theme") + ": theme listed twice");
            }
        }
        table.themes.push_back(th);
    }
    // Keep the BeatMode order whatever the row order.
    std::vector<ThemeDef> ordered;
    for (const char* n : ThemeNames()) {
        bool found = false;
        for (const auto& th : table.themes) {
            if (th.name == n) {
                ordered.push_back(th);
                found = true;
            }
        }
        if (!found) throw std::runtime_error(fmt::format("themes.csv: no row for {0}", n));
    }
    table.themes = ordered;

    auto bt = CsvTable::Parse(bandsCsv, "bands.csv");
    std::set<std::string> ids;
    for (size_t r = 0; r < bt.Rows().size(); ++r) {
        BeatDef b;
        b.theme = Cell(bt, r, "theme");
        const ThemeDef* th = nullptr;
        for (const auto& t : table.themes) {
            if (t.name == b.theme) th = &t;
        }
        if (!th) {
            throw std::runtime_error(
                fmt::format("{0}: '{1}' is not a theme", Where(bt, r, "theme"), b.theme));
        }
        b.id = Cell(bt, r, "id");
        std::string prefix = th->Lower() + "_";
        // The length is compared first, which keeps the two digit lookups inside the string. For
        // SquidGame the prefix squidgame_ has 10 characters, so a valid id such as squidgame_07
        // has 12.
        bool idOk = b.id.size() == prefix.size() + 2 &&
                    b.id.compare(0, prefix.size(), prefix) == 0 &&
                    std::isdigit(static_cast<unsigned char>(b.id[prefix.size()])) &&
                    std::isdigit(static_cast<unsigned char>(b.id[prefix.size() + 1]));
        if (!idOk) {
            throw std::runtime_error(
                fmt::format("{0}: '{1}' is not {2}NN", Where(bt, r, "id"), b.id, prefix));
        }
        // Both characters are known to be digits, so stoi cannot throw; 00 and 13 to 99 still have
        // to be refused below.
        b.index = std::stoi(b.id.substr(prefix.size()));
        if (b.index < 1 || b.index > 12) {
            throw std::runtime_error(
                fmt::format("{0}: '{1}' is not 01..12", Where(bt, r, "id"), b.id));
        }
        if (!ids.insert(b.id).second) {
            throw std::runtime_error(
                fmt::format("{0}: '{1}' listed twice", Where(bt, r, "id"), b.id));
        }
        std::string role = Cell(bt, r, "role");
        // The role follows from the index, and the column only has to agree with it: beat 05 gives
        // (5 - 1) / 2 = 2, so its row must say harmony.
        b.role = RoleOfIndex(b.index);
        if (role != RoleName(b.role)) {
            throw std::runtime_error(fmt::format("{0}: beat {1} has the role '{2}', not '{3}'",
                                                 Where(bt, r, "role"), b.id, RoleName(b.role),
                                                 role));
        }
        b.cycle = Integer(bt, r, "cycle", 1, 4);
        if (b.cycle == 3) throw std::runtime_error(Where(bt, r, "cycle") + ": cycle is 1, 2 or 4");
        b.clips = Integer(bt, r, "clips", 1, 3);
        b.replayAnim = Flag(bt, r, "replayAnim");
        b.instrument = Cell(bt, r, "instrument");
        b.pattern = Cell(bt, r, "pattern");
        b.name = Cell(bt, r, "name");
        b.colour = Colour(bt, r, "colour");
        b.colour2 = Colour(bt, r, "colour2");
        b.look = Cell(bt, r, "look", false);
        b.rare = Flag(bt, r, "rare");
        table.beats.push_back(b);
    }
    // Ids in the set are already unique, in range and tied to a known theme, so once this passes
    // each theme has exactly its twelve beats.
    for (const auto& th : table.themes) {
        for (int i = 1; i <= 12; ++i) {
            std::string id = fmt::format("{0}_{1:02}", th.Lower(), i);
            if (!ids.count(id))
                throw std::runtime_error(fmt::format("bands.csv: no row for {0}", id));
        }
    }
    return table;
}

const ThemeDef& BandTable::Theme(const std::string& name) const {
    for (const auto& t : themes) {
        if (t.name == name) return t;
    }
    throw std::out_of_range("no theme " + name);
}

// Beats are stored in file order; here each goes to slot index - 1, so beat 09 is at position 8.
// An unknown theme gives twelve null pointers and no exception, unlike Theme. ThemeCard
// dereferences its entries directly, relying on the completeness check in Parse.
std::vector<const BeatDef*> BandTable::BeatsOf(const std::string& theme) const {
    std::vector<const BeatDef*> out(12, nullptr);
    for (const auto& b : beats) {
        if (b.theme == theme) out[b.index - 1] = &b;
    }
    return out;
}

const BeatDef& BandTable::Beat(const std::string& id) const {
    for (const auto& b : beats) {
        if (b.id == id) return b;
    }
    throw std::out_of_range("no beat " + id);
}

}  // namespace contentgen

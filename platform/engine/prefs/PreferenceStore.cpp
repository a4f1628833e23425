#include "platform/engine/prefs/PreferenceStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <set>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"

// Sections: state and statements; opening a file; moving a damaged file aside; the in-memory
// store; keeping what a damaged file still holds; public operations.

namespace engine {
namespace fs = std::filesystem;
namespace {

// --- state and statements ---

// How long a write waits for another process (a second copy of the game) to release the file.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

struct StoreState {
    sqlite3* db = nullptr;
    PreferenceStore::Mode mode = PreferenceStore::Mode::Closed;
    fs::path file;  // set in File mode only
};

StoreState& S() {
    static StoreState s;
    return s;
}

// Binds a text parameter; an empty view binds the empty text, not SQL NULL.
void BindTextAt(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// A prepared statement, finalized when it goes out of scope. Keys and values are always bound
// as parameters, never written into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindText(int index, std::string_view text) {
        if (stmt_) BindTextAt(stmt_, index, text);
    }
    /// One step; a statement that failed to prepare reports its preparation error.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : rc_; }
    sqlite3_stmt* Get() { return stmt_; }
    std::string Error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

int Exec(sqlite3* db, const char* sql) {
    Statement st(db, sql);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs a statement that answers one text (a pragma) and keeps the first row's text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement st(db, sql);
    int rc = st.Step();
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.Get(), 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string KindName(int columnType) {
    switch (columnType) {
        case SQLITE_INTEGER:
            return "an int";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "binary data";
        default:
            return "no value";
    }
}

// --- opening a file ---

enum class OpenFailure { None, Damaged, Unwritable };

OpenFailure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return OpenFailure::Damaged;
        default:
            return OpenFailure::Unwritable;
    }
}

// The column names of the table 'prefs'; empty when there is no such table.
std::set<std::string> PrefsColumns(sqlite3* db) {
    Statement st(db, "SELECT name FROM pragma_table_info('prefs')");
    std::set<std::string> names;
    while (st.Step() == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.Get(), 0);
        if (t) names.insert(reinterpret_cast<const char*>(t));
    }
    return names;
}

bool HasStoreLayout(sqlite3* db) {
    return PrefsColumns(db) == std::set<std::string>{"key", "value"};
}

// Opens `file` for reading and writing and checks that it is a sound store. On failure `db`
// is closed and `why` says what went wrong.
OpenFailure TryOpenFile(const fs::path& file, sqlite3*& db, std::string& why) {
    db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    auto fail = [&](OpenFailure failure, std::string reason) {
        why = std::move(reason);
        sqlite3_close(db);
        db = nullptr;
        return failure;
    };
    if (rc != SQLITE_OK) return fail(Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (sqlite3_db_readonly(db, "main") == 1) return fail(OpenFailure::Unwritable, "read-only");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Nothing is written before the file is known to be a sound store: a damaged or foreign
    // file is moved aside exactly as it was found. The check is the first statement that
    // reads the file, so a file that is not a database at all fails here.
    std::string check;
    rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errmsg(db));
    if (check != "ok") return fail(OpenFailure::Damaged, "integrity check: " + check);
    if (std::set<std::string> columns = PrefsColumns(db);
        !columns.empty() && columns != std::set<std::string>{"key", "value"}) {
        return fail(OpenFailure::Damaged, "its table 'prefs' has another layout");
    }

    std::string journal;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", journal);
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errmsg(db));
    // FULL: every commit is synced, so a write survives a crash of the process or the device.
    rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errmsg(db));
    rc = Exec(db, kCreateTable);
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errmsg(db));
    // Only now that writes are known to work does the journal mode matter.
    if (journal != "wal") {
        Log::Warning("preferences: '{0}' runs with journal mode '{1}' (WAL is not available here)",
                     file.string(), journal);
    }
    return OpenFailure::None;
}

// --- moving a damaged file aside ---

std::string TimestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames `file` (and its journal files) to "<file>.corrupt-<yyyymmdd-hhmmss>[-n]"; returns the
// new name, or nullopt with `why` set.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + TimestampSuffix();
    fs::path target = base;
    for (int n = 2; fs::exists(target) || fs::exists(target.string() + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    for (const char* journal : {"-wal", "-shm"}) {
        fs::path from = file.string() + journal;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target.string() + journal, ec);
        if (ec) {
            Log::Warning("preferences: could not move '{0}' aside ({1}); removing it",
                         from.string(), ec.message());
            fs::remove(from, ec);
        }
    }
    return target;
}

// --- the in-memory store ---

// Copies every row of `from` into the store `to`; returns false with `why` on a read error.
bool CopyRows(sqlite3* from, sqlite3* to, std::string& why) {
    Statement read(from, "SELECT key, value FROM prefs");
    int rc;
    while ((rc = read.Step()) == SQLITE_ROW) {
        Statement write(to, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        sqlite3_bind_value(write.Get(), 1, sqlite3_column_value(read.Get(), 0));
        sqlite3_bind_value(write.Get(), 2, sqlite3_column_value(read.Get(), 1));
        write.Step();
    }
    if (rc != SQLITE_DONE) {
        why = read.Error();
        return false;
    }
    return true;
}

sqlite3* NewMemoryDb() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ENGINE_ASSERT(rc == SQLITE_OK, "cannot open an in-memory preference store");
    rc = Exec(db, kCreateTable);
    ENGINE_ASSERT(rc == SQLITE_OK, "cannot create the in-memory preference table");
    return db;
}

void CloseDb() {
    StoreState& s = S();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.file.clear();
    s.mode = PreferenceStore::Mode::Closed;
}

// The file name as an SQLite URI that opens it read-only and immutable.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

// Opens `file` to read: as SQLite finds it, or as immutable (no journal read or made).
int OpenReadOnly(const fs::path& file, bool immutable, sqlite3*& db) {
    return immutable ? sqlite3_open_v2(ImmutableUri(file).c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                     : sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
}

// Reads every value of `file` into `mem`. A store in WAL mode in a folder that cannot be
// written opens read-only only while its shared-memory file exists; failing that, it is read
// as immutable (its journal, if any, is then not seen).
bool SeedFromFile(const fs::path& file, sqlite3* mem, std::string& why) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* src = nullptr;
        int rc = OpenReadOnly(file, attempt == 1, src);
        bool copied = rc == SQLITE_OK && HasStoreLayout(src) && CopyRows(src, mem, why);
        if (!copied && why.empty()) why = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
        sqlite3_close(src);
        if (copied) return true;
        Exec(mem, "DELETE FROM prefs");  // a partial copy is not kept
    }
    return false;
}

// Memory mode, seeded with the values of `file` when it exists and can be read.
void OpenMemorySeededFrom(const fs::path& file) {
    sqlite3* mem = NewMemoryDb();
    std::error_code ec;
    std::string why;
    if (!file.empty() && fs::exists(file, ec) && !SeedFromFile(file, mem, why)) {
        Log::Error(
            "preferences: the values in '{0}' cannot be read either ({1}); starting with "
            "defaults",
            file.string(), why);
    }
    S().db = mem;
    S().mode = PreferenceStore::Mode::Memory;
}

// A write to the file failed mid-session: carry on in memory with every value read so far.
void SwitchToMemory() {
    StoreState& s = S();
    sqlite3* mem = NewMemoryDb();
    std::string why;
    if (!CopyRows(s.db, mem, why)) {
        Log::Error("preferences: some values could not be carried over to memory ({0})", why);
    }
    CloseDb();
    s.db = mem;
    s.mode = PreferenceStore::Mode::Memory;
}

sqlite3* Db() {
    StoreState& s = S();
    if (s.mode == PreferenceStore::Mode::Closed) {
        Log::Warning(
            "preferences: used before the store was opened; values are kept in memory "
            "for this session");
        s.db = NewMemoryDb();
        s.mode = PreferenceStore::Mode::Memory;
    }
    return s.db;
}

// Runs one writing statement; `bind` binds its parameters. A failure on the file moves the
// store to memory and runs the statement again there, so the session keeps the value.
void RunWrite(std::string_view what, const char* sql, const std::function<void(Statement&)>& bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        {
            Statement st(Db(), sql);
            bind(st);
            if (st.Step() == SQLITE_DONE) return;
            why = st.Error();
        }
        if (S().mode != PreferenceStore::Mode::File) {
            Log::Error("preferences: {0} failed ({1})", what, why);
            return;
        }
        Log::Error(
            "preferences: {0} in '{1}' failed ({2}); settings are kept in memory for the "
            "rest of this session",
            what, S().file.string(), why);
        SwitchToMemory();
    }
}

// Looks `key` up; calls `read` with the row when present. False when absent or on error.
bool ReadRow(std::string_view key, const std::function<void(sqlite3_stmt*)>& read) {
    Statement st(Db(), "SELECT value FROM prefs WHERE key = ?1");
    st.BindText(1, key);
    int rc = st.Step();
    if (rc == SQLITE_ROW) {
        read(st.Get());
        return true;
    }
    if (rc != SQLITE_DONE) Log::Error("preferences: reading '{0}' failed ({1})", key, st.Error());
    return false;
}

// The value under `key` when it is of the SQLite type `columnType` and `extract` accepts it;
// otherwise `defaultValue` (a value of another kind is logged).
template <typename T, typename Extract>
T ReadKind(std::string_view key, int columnType, const char* wanted, T defaultValue,
           Extract extract) {
    T result = defaultValue;
    ReadRow(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != columnType) {
            Log::Warning("preferences: '{0}' holds {1}, not {2}; reading the default {3}", key,
                         KindName(sqlite3_column_type(row, 0)), wanted, defaultValue);
            return;
        }
        if (std::optional<T> value = extract(row)) result = std::move(*value);
    });
    return result;
}

void Upsert(std::string_view key, const char* kind,
            const std::function<void(sqlite3_stmt*)>& bind) {
    RunWrite(fmt::format("writing {0} '{1}'", kind, key),
             "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", [&](Statement& st) {
                 st.BindText(1, key);
                 if (st.Get()) bind(st.Get());
             });
}

}  // namespace

// --- keeping what a damaged file still holds ---

// The rows that a damaged store file still gives, in a store in memory, and their number.
struct Salvage {
    sqlite3* db = nullptr;
    int rows = 0;
};

int CountRows(sqlite3* db) {
    Statement st(db, "SELECT count(*) FROM prefs");
    return st.Step() == SQLITE_ROW ? sqlite3_column_int(st.Get(), 0) : 0;
}

// Reads every row of `file` that can still be read. The table is walked in key order and then
// backwards, each walk up to the first error, so the rows on both sides of a damaged page are
// kept. A file whose table 'prefs' is not the store's layout (another program's) gives none.
// Without a journal beside it the file is read as immutable, so that reading leaves no journal
// files behind to be moved aside with it.
Salvage SalvageRows(const fs::path& file) {
    Salvage salvage{NewMemoryDb(), 0};
    sqlite3* src = nullptr;
    std::error_code ec;
    const bool journal = fs::exists(file.string() + "-wal", ec);
    const int rc = OpenReadOnly(file, !journal, src);
    if (rc == SQLITE_OK && HasStoreLayout(src)) {
        // The store writes neither a key that is no text nor a value of NULL; a key with a NUL
        // byte in it is one that the damage cut short. Such rows are not kept.
        for (const char* sql : {"SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND "
                                "value IS NOT NULL ORDER BY key",
                                "SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND "
                                "value IS NOT NULL ORDER BY key DESC"}) {
            Statement read(src, sql);
            while (read.Step() == SQLITE_ROW) {
                const void* key = sqlite3_column_text(read.Get(), 0);
                const auto keyBytes = static_cast<size_t>(sqlite3_column_bytes(read.Get(), 0));
                if (!key || std::memchr(key, '\0', keyBytes)) continue;
                Statement write(salvage.db,
                                "INSERT OR IGNORE INTO prefs (key, value) VALUES (?1, ?2)");
                sqlite3_bind_value(write.Get(), 1, sqlite3_column_value(read.Get(), 0));
                sqlite3_bind_value(write.Get(), 2, sqlite3_column_value(read.Get(), 1));
                write.Step();
            }
        }
    }
    sqlite3_close(src);
    salvage.rows = CountRows(salvage.db);
    return salvage;
}

// Where the rows of a damaged file are written before the file is moved aside.
fs::path SalvageFile(const fs::path& file) {
    return file.string() + ".salvage";
}

// Writes the store `from` as a new store file `to`, committed and synced; false with `why`.
bool WriteStoreFile(sqlite3* from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::remove(to, ec);
    fs::remove(to.string() + "-journal", ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(to.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(db, "main", from, "main");
        rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(db);
        if (copy) sqlite3_backup_finish(copy);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    if (rc != SQLITE_OK) fs::remove(to, ec);
    return rc == SQLITE_OK;
}

// A salvage interrupted by the end of the process: once the damaged file has been moved aside
// the salvaged store is complete and takes its place; while the damaged file is still there
// the salvage was not finished and is made anew.
void FinishInterruptedSalvage(const fs::path& file) {
    const fs::path salvage = SalvageFile(file);
    std::error_code ec;
    if (!fs::exists(salvage, ec)) return;
    if (fs::exists(file, ec)) {
        fs::remove(salvage, ec);
        fs::remove(salvage.string() + "-journal", ec);
        return;
    }
    fs::rename(salvage, file, ec);
    if (ec) {
        Log::Error(
            "preferences: the values kept from a damaged store in '{0}' cannot be put in "
            "place ({1})",
            salvage.string(), ec.message());
    } else {
        Log::Warning("preferences: put the values kept from a damaged store in place in '{0}'",
                     file.string());
    }
}

// The store `file` failed its check (`why`). The rows it still gives go into a new store file
// first; then the damaged file is moved aside and the new one takes its place. True when `file`
// now names a store to open; false when the store runs from memory (with the rows kept).
bool ReplaceDamagedFile(const fs::path& file, const std::string& why) {
    Salvage salvage = SalvageRows(file);
    // This session runs from memory, on the values kept.
    auto fromMemory = [&salvage] {
        S().db = salvage.db;
        S().mode = PreferenceStore::Mode::Memory;
        return false;
    };
    const fs::path salvageFile = SalvageFile(file);
    std::string writeWhy;
    if (salvage.rows > 0 && !WriteStoreFile(salvage.db, salvageFile, writeWhy)) {
        // The damaged file stays where it is, for the next launch to try again.
        Log::Error(
            "preferences: '{0}' cannot be read as a preference store ({1}) and the {2} values "
            "it still gives cannot be written to a new store ({3}); they are kept in memory for "
            "this session",
            file.string(), why, salvage.rows, writeWhy);
        return fromMemory();
    }
    std::string moveWhy;
    std::optional<fs::path> moved = MoveAside(file, moveWhy);
    if (!moved) {
        std::error_code ec;
        fs::remove(salvageFile, ec);
        Log::Error(
            "preferences: '{0}' cannot be read as a preference store ({1}) and cannot be moved "
            "aside ({2}); settings are kept in memory for this session, with the {3} values it "
            "still gives",
            file.string(), why, moveWhy, salvage.rows);
        return fromMemory();
    }
    if (salvage.rows == 0) {
        sqlite3_close(salvage.db);
        Log::Error(
            "preferences: '{0}' cannot be read as a preference store ({1}); moved it aside to "
            "'{2}' and starting with defaults, since no value in it can be read",
            file.string(), why, moved->string());
        return true;
    }
    std::error_code ec;
    fs::rename(salvageFile, file, ec);
    if (ec) {
        // The salvaged store stays beside it for the next launch (FinishInterruptedSalvage puts
        // it in place while no store stands there); a store made here now would take its
        // place and drop it, so this session runs from memory.
        Log::Error(
            "preferences: '{0}' cannot be read as a preference store ({1}); moved it aside to "
            "'{2}', but the {3} values kept from it cannot be put in its place ({4}); they are "
            "kept in memory for this session",
            file.string(), why, moved->string(), salvage.rows, ec.message());
        return fromMemory();
    }
    sqlite3_close(salvage.db);
    Log::Error(
        "preferences: '{0}' cannot be read as a preference store ({1}); kept the {2} values "
        "that could still be read from it and moved it aside to '{3}'",
        file.string(), why, salvage.rows, moved->string());
    return true;
}

// --- public operations ---

fs::path PreferenceStore::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "beatmix";
    if (xdg) {
        // SDL would build its path from the unusable value; the XDG rule says to use the
        // default below the home folder instead.
        Log::Warning("preferences: XDG_DATA_HOME '{0}' is not an absolute path; ignoring it", xdg);
        const char* home = std::getenv("HOME");
        if (home && fs::path(home).is_absolute()) {
            return fs::path(home) / ".local" / "share" / "beatmix";
        }
    }
    char* pref = SDL_GetPrefPath("", "beatmix");
    if (!pref) {
        Log::Error("preferences: no user data folder can be found ({0})", SDL_GetError());
        return {};
    }
    fs::path folder(pref);
    SDL_free(pref);
    if (!folder.has_filename()) folder = folder.parent_path();  // SDL ends it with a separator
    return folder;
}

bool PreferenceStore::Open(const fs::path& folder) {
    CloseDb();
    std::error_code ec;
    if (folder.empty()) {
        Log::Error(
            "preferences: no data folder given; settings are kept in memory for this "
            "session");
        OpenMemorySeededFrom({});
        return false;
    }
    fs::create_directories(folder, ec);
    // With an error code: a folder inside one that may not be entered must not throw.
    std::error_code statEc;
    if (!fs::is_directory(folder, statEc)) {
        Log::Error(
            "preferences: the data folder '{0}' is missing and cannot be made ({1}); "
            "settings are kept in memory for this session",
            folder.string(), ec ? ec.message() : "not a folder");
        OpenMemorySeededFrom({});
        return false;
    }
    const fs::path file = folder / kFileName;
    FinishInterruptedSalvage(file);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        std::string why;
        OpenFailure failure = TryOpenFile(file, db, why);
        if (failure == OpenFailure::None) {
            S().db = db;
            S().file = file;
            S().mode = Mode::File;
            Log::Info("preferences: using '{0}'", file.string());
            return true;
        }
        if (failure == OpenFailure::Damaged && attempt == 0) {
            if (ReplaceDamagedFile(file, why)) continue;
            return false;
        }
        Log::Error(
            "preferences: '{0}' cannot be written ({1}); settings are kept in memory for "
            "this session",
            file.string(), why);
        OpenMemorySeededFrom(failure == OpenFailure::Unwritable ? file : fs::path{});
        return false;
    }
    return false;
}

void PreferenceStore::OpenInMemory() {
    CloseDb();
    OpenMemorySeededFrom({});
}

void PreferenceStore::Close() {
    CloseDb();
}

PreferenceStore::Mode PreferenceStore::CurrentMode() {
    return S().mode;
}

fs::path PreferenceStore::FilePath() {
    return S().file;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    return ReadKind(key, SQLITE_INTEGER, "an int", defaultValue,
                    [&](sqlite3_stmt* row) -> std::optional<int> {
                        sqlite3_int64 v = sqlite3_column_int64(row, 0);
                        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
                        Log::Warning(
                            "preferences: '{0}' holds {1}, outside the range of an int; "
                            "reading the default {2}",
                            key, v, defaultValue);
                        return std::nullopt;
                    });
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Upsert(key, "the int", [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, value); });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return ReadKind(key, SQLITE_FLOAT, "a float", defaultValue, [](sqlite3_stmt* row) {
        return std::optional<float>(static_cast<float>(sqlite3_column_double(row, 0)));
    });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite would store NaN as no value at all; keep the value in force instead.
        Log::Warning("preferences: not a number written to '{0}'; the value stays unchanged", key);
        return;
    }
    Upsert(key, "the float", [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, value); });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return ReadKind(key, SQLITE_TEXT, "a text", std::string(defaultValue), [](sqlite3_stmt* row) {
        const unsigned char* t = sqlite3_column_text(row, 0);
        return std::optional<std::string>(
            std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(row, 0)));
    });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Upsert(key, "the text", [&](sqlite3_stmt* st) { BindTextAt(st, 2, value); });
}

bool PreferenceStore::HasKey(std::string_view key) {
    return ReadRow(key, [](sqlite3_stmt*) {});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    RunWrite(fmt::format("deleting '{0}'", key), "DELETE FROM prefs WHERE key = ?1",
             [&](Statement& st) { st.BindText(1, key); });
}

void PreferenceStore::DeleteAll() {
    RunWrite("deleting every key", "DELETE FROM prefs", [](Statement&) {});
}

}  // namespace engine

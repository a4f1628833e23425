/*
 * Runs the static PreferenceStore against real files in temporary folders: typed values, restarts,
 * a killed writer, damaged files and places that refuse writes. The store is shared by the whole
 * process, so tests close it before opening it afresh and TearDown closes what is left. Helpers
 * fill a store, overwrite bytes of the closed file and count the values the next Open brings back;
 * the mode and the log lines show which way the store took. The kill and the file-size limit
 * happen in child processes, which keeps their effects out of the other tests.
 */
#include "platform/engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;
using testsupport::RunUnprivileged;
using testsupport::TempFolder;

// Gives an empty string for a file that cannot be opened, so a missing file compares as empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites from offset `at` and leaves the other bytes alone, since opening for both reading and
// writing does not truncate. That mode fails when the file is missing; the second open, for
// writing alone, then creates it.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `folder` whose name begins with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    }
    return found;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Log::Contains looks through the lines collected so far, so one left by an earlier test
        // could satisfy a check here.
        Log::Clear();
    }
    // Several tests leave the store open and rely on this. Left open, it would reach into the next
    // test, and the one about use before Open needs to start from Mode::Closed. It also runs
    // before `dir` is destroyed.
    void TearDown() override { PreferenceStore::Close(); }

    fs::path StoreFile() const { return dir.path() / std::string(PreferenceStore::kFileName); }

    TempFolder dir;
};

TEST_F(PreferenceStoreTest, TypedValuesRoundTripAndSurviveARestart) {
    // A key that would break SQL spliced into a statement text; it is bound, so it is just text.
    const std::string trickyKey = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::File);
    EXPECT_EQ(PreferenceStore::FilePath(), StoreFile());
    PreferenceStore::SetInt("count", -7);
    PreferenceStore::SetInt("count", 2147483647);  // replaces
    PreferenceStore::SetFloat("volume", 0.25f);
    // C3 A9 is one accented letter in UTF-8. The text has to come back byte for byte, quotation
    // marks included.
    PreferenceStore::SetString("name", "Ghost \xC3\xA9 \"quoted\"");
    PreferenceStore::SetString("empty", "");
    PreferenceStore::SetInt(trickyKey, 3);
    PreferenceStore::SetInt("gone", 1);
    PreferenceStore::DeleteKey("gone");

    // Closing and opening again makes the reads below come from the file, not from the session
    // that wrote them.
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    EXPECT_EQ(PreferenceStore::GetInt("count", 0), 2147483647);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("volume", 1.f), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("name", "?"), "Ghost \xC3\xA9 \"quoted\"");
    // An empty text is a stored value: the key exists, and the read gives "" instead of the
    // default.
    EXPECT_TRUE(PreferenceStore::HasKey("empty"));
    EXPECT_EQ(PreferenceStore::GetString("empty", "?"), "");
    EXPECT_EQ(PreferenceStore::GetInt(trickyKey, 0), 3);
    EXPECT_FALSE(PreferenceStore::HasKey("gone"));
    EXPECT_EQ(PreferenceStore::GetInt("gone", 42), 42);
    EXPECT_EQ(PreferenceStore::GetString("never", "fallback"), "fallback");

    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("count"));
}

TEST_F(PreferenceStoreTest, AValueOfAnotherKindReadsAsTheDefaultWithAWarning) {
    ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    PreferenceStore::SetString("level", "three");
    PreferenceStore::SetInt("ratio", 1);
    PreferenceStore::SetFloat("label", 2.5f);
    EXPECT_EQ(PreferenceStore::GetInt("level", 5), 5);
    EXPECT_TRUE(Log::Contains("'level' holds a text, not an int"));
    // Kinds are not converted, even where nothing would be lost: the stored 1 is not read as 1.0,
    // and the caller gets its default of 0.5.
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("ratio", 0.5f), 0.5f);
    EXPECT_TRUE(Log::Contains("'ratio' holds an int, not a float"));
    EXPECT_EQ(PreferenceStore::GetString("label", "none"), "none");
    EXPECT_TRUE(Log::Contains("'label' holds a float, not a text"));

    // A write of another kind replaces the value and its kind.
    PreferenceStore::SetInt("level", 3);
    EXPECT_EQ(PreferenceStore::GetInt("level", 5), 3);
}

TEST_F(PreferenceStoreTest, AWriteSurvivesAKillRightAfterIt) {
    // The pipe tells the parent when the writes have returned, so the kill cannot come too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The child leaves by _exit, with its own code for each failure. A plain return would let
        // it run on as a second copy of the test program.
        if (!PreferenceStore::Open(dir.path())) _exit(3);
        for (int i = 0; i < 20; ++i) PreferenceStore::SetInt("score_" + std::to_string(i), i * 10);
        PreferenceStore::SetString("last", "written");
        const char done = 'w';
        if (write(ready[1], &done, 1) != 1) _exit(4);
        // pause returns after a handled signal, hence the loop.
        for (;;) pause();  // killed here, with nothing closed or flushed
    }
    // The parent gives up its writing end. If the child dies early, the read below then sees the
    // end of the pipe and returns 0 instead of waiting for ever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the signal ended the child, and not an exit of its own that might have closed
    // the store.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The writes sit in the journal that the killed process never merged.
    EXPECT_TRUE(fs::exists(StoreFile().string() + "-wal"));

    // The parent has not opened the store in this test before, so what it reads now comes from the
    // files the child left.
    ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    for (int i = 0; i < 20; ++i) {
        // The default of -1 tells a lost entry from score_0, whose value is 0.
        EXPECT_EQ(PreferenceStore::GetInt("score_" + std::to_string(i), -1), i * 10);
    }
    EXPECT_EQ(PreferenceStore::GetString("last", ""), "written");
}

// One way to spoil a store. `apply` gets the path the store will use and has to leave a file
// there; `name` appears in the messages of a failing check.
struct Damage {
    const char* name;
    std::function<void(const fs::path& store)> apply;
};

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsWithDefaults) {
    // Files of which no value can be read.
    const std::vector<Damage> cases = {
        {"text in place of a store",
         [](const fs::path& f) {
             // 200 lines of 26 bytes make 5200 bytes, more than one page of 4096.
             std::string text;
             for (int i = 0; i < 200; ++i) text += "these are not preferences\n";
             WriteBytes(f, text);
         }},
        {"a store with a scrambled page",
         [](const fs::path& f) {
             ASSERT_TRUE(PreferenceStore::Open(f.parent_path()));
             for (int i = 0; i < 300; ++i) {
                 PreferenceStore::SetString(fmt::format("key_{0}", i), std::string(60, 'v'));
             }
             PreferenceStore::Close();
             // Closing has merged the journal, so the pages are in the file itself. The size check
             // makes sure that the write below lands inside the file and does not merely lengthen
             // it.
             ASSERT_GT(fs::file_size(f), 3u * 4096u);
             // Offset 4096 is the start of the second page. The way to the leaf pages leads
             // through the root, so none of the 300 values can be reached without it.
             WriteBytes(f, std::string(4096, '\xA5'), 4096);  // the table's root page
         }},
        {"another program's table of the same name",
         [](const fs::path& f) {
             fs::copy_file(fs::path(BEATMIX_TEST_DATA) / "foreign-layout.sqlite", f);
         }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.path() / std::string(PreferenceStore::kFileName);
        c.apply(file);
        // Read before Open, which moves the file away.
        const std::string damaged = ReadBytes(file);
        // The damage may itself have opened a store and logged; the checks below are about the
        // next Open.
        Log::Clear();

        EXPECT_TRUE(PreferenceStore::Open(folder.path()));
        EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::File);
        EXPECT_TRUE(Log::Contains("moved it aside to"));
        EXPECT_FALSE(PreferenceStore::HasKey("key_0"));
        EXPECT_EQ(PreferenceStore::GetInt("anything", 9), 9);

        // The damaged bytes are kept, under the timestamped name, for a person to look at.
        std::vector<fs::path> aside =
            FilesStartingWith(folder.path(), std::string(PreferenceStore::kFileName) + ".corrupt-");
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == damaged);

        // The fresh store works and persists.
        PreferenceStore::SetInt("after", 1);
        PreferenceStore::Close();
        EXPECT_TRUE(PreferenceStore::Open(folder.path()));
        EXPECT_EQ(PreferenceStore::GetInt("after", 0), 1);
        // The store must let go of this folder before `folder` is destroyed and the next case
        // opens another one.
        PreferenceStore::Close();
    }
}

// A store of `count` texts "value <i>" under "key_<i>", closed (its journal merged into it).
void WriteValues(const fs::path& folder, int count) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    // The number is padded to 40 columns, so each text is 46 characters long. A few hundred of
    // them spread over several pages, and damage to one page leaves the others readable.
    for (int i = 0; i < count; ++i)
        PreferenceStore::SetString(fmt::format("key_{0}", i), fmt::format("value {0:>40}", i));
    PreferenceStore::Close();
}

// How many of WriteValues' keys the open store holds; each must hold its own value.
int KeptValues(int count) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const std::string key = fmt::format("key_{0}", i);
        if (!PreferenceStore::HasKey(key)) continue;
        // A wrong value fails the test here but is still counted, so the result is the number of
        // keys present.
        EXPECT_EQ(PreferenceStore::GetString(key, "?"), fmt::format("value {0:>40}", i)) << key;
        ++kept;
    }
    return kept;
}

// A store in WAL mode keeps the freelist's page count at byte 36 of its header.
void DamageFreelistCount(const fs::path& store) {
    // The length has to be given: the text begins with a zero byte, and without the 4 the string
    // would end up empty. SQLite stores header numbers with the high byte first, so these bytes
    // claim 3 free pages.
    WriteBytes(store, std::string("\0\0\0\3", 4), 36);
}

TEST_F(PreferenceStoreTest, ADamagedFileThatStillReadsKeepsEveryValueItGives) {
    constexpr int kValues = 300;  // some eight pages
    const struct {
        const char* name;
        std::function<void(const fs::path& store)> damage;
        bool everyValue;  // the damage leaves every row readable
    } cases[] = {
        {"a wrong freelist size in the header", DamageFreelistCount, true},
        {"the last 1000 bytes cut off",
         [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1000); }, false},
        // The walk in key order stops at the page, the walk backwards keeps the rows past it.
        {"a scrambled leaf page amid the table",
         [](const fs::path& f) { WriteBytes(f, std::string(4096, '\xA5'), 3 * 4096); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.path() / std::string(PreferenceStore::kFileName);
        WriteValues(folder.path(), kValues);
        // The damage needs a closed store. With a journal still beside it, SQLite could read good
        // pages from there instead of the damaged ones.
        c.damage(file);
        const std::string damaged = ReadBytes(file);
        Log::Clear();

        EXPECT_TRUE(PreferenceStore::Open(folder.path()));
        EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::File);
        const int kept = KeptValues(kValues);
        if (c.everyValue) {
            EXPECT_EQ(kept, kValues);
        } else {
            // With 300 rows on some eight pages, a lost page costs roughly 40 of them. More than
            // half must therefore survive, while a full count would mean that the damage had
            // missed the rows.
            EXPECT_GT(kept, kValues / 2);
            EXPECT_LT(kept, kValues);
        }
        EXPECT_TRUE(PreferenceStore::HasKey("key_0"));   // first in key order
        // Keys sort as text, so key_99 comes after key_299 because '9' is above '2'. Finding both
        // ends shows that rows on either side of a bad page were reached.
        EXPECT_TRUE(PreferenceStore::HasKey("key_99"));  // last in key order
        EXPECT_TRUE(Log::Contains(fmt::format(
            "kept the {0} values that could still be read from it and moved it aside to", kept)));

        // The damaged file is kept as it was; nothing of the salvage is left over.
        const std::string prefix = std::string(PreferenceStore::kFileName);
        std::vector<fs::path> aside = FilesStartingWith(folder.path(), prefix + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == damaged);
        // The search goes by prefix, so it also catches a side file whose name continues after
        // ".salvage".
        EXPECT_TRUE(FilesStartingWith(folder.path(), prefix + ".salvage").empty());

        // The kept values are the new store's: they persist, and it passes its check.
        PreferenceStore::SetInt("after", 1);
        PreferenceStore::Close();
        // Leaves only the lines of the second Open for the check below.
        Log::Clear();
        EXPECT_TRUE(PreferenceStore::Open(folder.path()));
        // The second Open has to find the same number again, neither losing values nor bringing
        // lost ones back.
        EXPECT_EQ(KeptValues(kValues), kept);
        EXPECT_EQ(PreferenceStore::GetInt("after", 0), 1);
        EXPECT_FALSE(Log::Contains("cannot be read as a preference store"));
        PreferenceStore::Close();
    }
}

TEST_F(PreferenceStoreTest, ASalvageCutShortIsFinishedOrMadeAnew) {
    const std::string salvageName = std::string(PreferenceStore::kFileName) + ".salvage";
    {
        // Cut short after the damaged file was moved aside: the salvaged store is complete and
        // takes the store's place.
        TempFolder written;
        WriteValues(written.path(), 5);
        // The salvage file is the only one in the folder. With no store beside it, Open has to
        // take it as finished and move it into place.
        fs::copy_file(written.path() / std::string(PreferenceStore::kFileName),
                      dir.path() / salvageName);
        EXPECT_TRUE(PreferenceStore::Open(dir.path()));
        EXPECT_EQ(KeptValues(5), 5);
        EXPECT_FALSE(fs::exists(dir.path() / salvageName));
        EXPECT_TRUE(Log::Contains("put the values kept from a damaged store in place"));
        PreferenceStore::Close();
    }
    {
        // Cut short while the salvage was written: the damaged file is still there, so the
        // half-written salvage is dropped and made anew.
        TempFolder folder;
        WriteValues(folder.path(), 40);
        // This damage leaves the rows readable, so all 40 can be expected from the new salvage.
        DamageFreelistCount(folder.path() / std::string(PreferenceStore::kFileName));
        // These 15 characters are one short of SQLite's 16-byte signature, which ends in a zero
        // byte, so the file is no database and nothing can be taken from it.
        WriteBytes(folder.path() / salvageName, "SQLite format 3");  // half a store
        EXPECT_TRUE(PreferenceStore::Open(folder.path()));
        EXPECT_EQ(KeptValues(40), 40);
        EXPECT_FALSE(fs::exists(folder.path() / salvageName));
        PreferenceStore::Close();
    }
}

TEST_F(PreferenceStoreTest, KeptValuesThatCannotBeWrittenStayInMemoryAndTheFileInPlace) {
    WriteValues(dir.path(), 40);
    DamageFreelistCount(StoreFile());
    const std::string damaged = ReadBytes(StoreFile());
    // A folder where the new store would be written.
    fs::create_directories(dir.path() / (std::string(PreferenceStore::kFileName) + ".salvage") /
                           "in-the-way");
    Log::Clear();

    // Open returns false although all 40 values can be read: its result says whether settings will
    // last, not whether they are there. The folder in the way has something in it, so an ordinary
    // remove does not clear it.
    EXPECT_FALSE(PreferenceStore::Open(dir.path()));
    EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::Memory);
    EXPECT_EQ(KeptValues(40), 40);
    EXPECT_TRUE(Log::Contains("the 40 values it still gives cannot be written to a new store"));
    // Nothing was moved: the next launch tries again with the same file.
    EXPECT_TRUE(ReadBytes(StoreFile()) == damaged);
    EXPECT_TRUE(FilesStartingWith(dir.path(), std::string(PreferenceStore::kFileName) + ".corrupt-")
                    .empty());
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeRunsFromMemory) {
    // An ordinary file takes the place of a parent folder. Making a folder below it fails whatever
    // rights the user has, so this case needs no change of user.
    WriteBytes(dir.path() / "plainfile", "x");
    const fs::path impossible = dir.path() / "plainfile" / "beatmix";
    EXPECT_FALSE(PreferenceStore::Open(impossible));
    EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::Memory);
    // In memory mode there is no file to name, so the path is empty.
    EXPECT_TRUE(PreferenceStore::FilePath().empty());
    EXPECT_TRUE(Log::Contains("cannot be made"));
    EXPECT_TRUE(Log::Contains(impossible.string()));

    PreferenceStore::SetInt("session", 4);
    EXPECT_EQ(PreferenceStore::GetInt("session", 0), 4);
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderRunsFromMemoryWithTheSavedValues) {
    ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    PreferenceStore::SetInt("saved", 11);
    // Closing merges the journal, so the file alone holds the 11 that the read-only session must
    // find.
    PreferenceStore::Close();
    const std::string before = ReadBytes(StoreFile());
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);

    // Permission bits do not hold back the root user, so the refusal can be tested only without
    // those privileges.
    RunUnprivileged([&] {
        bool ok = true;
        // Prints each check that does not hold and carries on, so one run shows all of them. `ok`
        // stays false after the first failure and is handed back as the result.
        auto check = [&](bool holds, const char* what) {
            if (!holds) std::fprintf(stderr, "check failed: %s\n", what);
            ok = ok && holds;
        };
        check(!PreferenceStore::Open(dir.path()), "Open reports the store as not persistent");
        check(PreferenceStore::CurrentMode() == PreferenceStore::Mode::Memory, "memory mode");
        check(Log::Contains("cannot be written"), "an error line says the file cannot be written");
        check(PreferenceStore::GetInt("saved", 0) == 11, "the saved value is still read");
        PreferenceStore::SetInt("session", 5);
        check(PreferenceStore::GetInt("session", 0) == 5, "a write holds for the session");
        return ok;
    });

    // Files can be deleted only from a folder that may be written to, so the owner's rights return
    // before the temporary folder is cleared away.
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    // The 5 written during the session stayed in memory and did not touch the file.
    EXPECT_TRUE(ReadBytes(StoreFile()) == before);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeReachedRunsFromMemory) {
    // The data folder lies inside a folder that only its owner may enter.
    const fs::path closed = dir.path() / "closed";
    fs::create_directory(closed);
    // The permissions are replaced, not added to: the owner keeps full rights and everyone else
    // loses theirs.
    fs::permissions(closed, fs::perms::owner_all);
    // Here a missing right is the obstacle, not a wrong kind of file, so the check again runs
    // without privileges. The outcome is the same: Open reports false, and a value set afterwards
    // is still readable.
    RunUnprivileged([&] {
        const bool persistent = PreferenceStore::Open(closed / "beatmix");
        PreferenceStore::SetInt("session", 6);
        return !persistent && PreferenceStore::CurrentMode() == PreferenceStore::Mode::Memory &&
               Log::Contains("cannot be made") && PreferenceStore::GetInt("session", 0) == 6;
    });
}

// Opens a store in `folder`, then makes the disk refuse a write (a file-size limit, as a full
// disk would); true when the session carries on in memory with every value.
bool CarriesOnAfterAFailedWrite(const fs::path& folder) {
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and the store can react to it.
    signal(SIGXFSZ, SIG_IGN);
    bool ok = PreferenceStore::Open(folder);
    PreferenceStore::SetInt("before", 1);
    rlimit limit{};
    limit.rlim_cur = 64 * 1024;
    limit.rlim_max = RLIM_INFINITY;
    // Set after the store was opened and "before" was written, so the file exists and already
    // holds a value when writes begin to fail.
    ok = ok && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    // 256 KiB cannot fit under a limit of 64 KiB, however the store lays out its pages.
    const std::string big(256 * 1024, 'b');
    PreferenceStore::SetString("big", big);
    ok = ok && PreferenceStore::CurrentMode() == PreferenceStore::Mode::Memory;
    ok = ok && Log::Contains("settings are kept in memory for the rest of this session");
    ok = ok && PreferenceStore::GetInt("before", 0) == 1;  // carried over
    // The value whose own write failed must be readable as well, not only the ones saved earlier.
    return ok && PreferenceStore::GetString("big", "") == big;
}

TEST_F(PreferenceStoreTest, AWriteThatFailsMidSessionCarriesOnInMemory) {
    // EXPECT_EXIT runs the statement in a child process. The file-size limit, the ignored signal
    // and the open store end with it, and its exit code carries the result: 0 when all held, 1
    // otherwise.
    EXPECT_EXIT(std::exit(CarriesOnAfterAFailedWrite(dir.path()) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(PreferenceStoreTest, UseBeforeOpenKeepsValuesInMemory) {
    EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::Closed);
    // A read is enough to take the store from Closed to Memory. The caller gets its default and a
    // line goes to the log.
    EXPECT_EQ(PreferenceStore::GetInt("early", 3), 3);
    EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::Memory);
    EXPECT_TRUE(Log::Contains("used before the store was opened"));
    PreferenceStore::SetString("early", "kept");
    EXPECT_EQ(PreferenceStore::GetString("early", ""), "kept");
}

TEST_F(PreferenceStoreTest, TheDefaultFolderFollowsXdgDataHomeThenThePrefPath) {
    // An absolute path is used as it stands, with the program's folder name added.
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(PreferenceStore::DefaultFolder(), fs::path("/srv/data/beatmix"));

    // A relative XDG value is not usable; the XDG default below the home folder is.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    // HOME is pointed at the temporary folder so that the expected path is known on any machine.
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(PreferenceStore::DefaultFolder(), dir.path() / ".local" / "share" / "beatmix");

    unsetenv("XDG_DATA_HOME");
    const fs::path viaSdl = PreferenceStore::DefaultFolder();
    // With the variable unset, just the last name and the start of the path are checked. The
    // folders in between are left open.
    EXPECT_EQ(viaSdl.filename(), "beatmix");
    EXPECT_EQ(viaSdl.string().rfind(dir.path().string(), 0), 0u) << viaSdl;
}

}  // namespace

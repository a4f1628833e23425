#pragma once
// The key-value preference store: typed values (int, float, text) under text keys, one store
// per process, kept in an SQLite file in the user's data folder.
//
// Every write is committed before it returns (WAL journal, synchronous commits), so a process
// killed right after a write keeps it; nothing needs an explicit save. A file that fails its
// check is moved aside (renamed with a timestamp suffix), and the store starts with every value
// that the file still gives (written to a new file before the old one is moved, so no moment
// of a launch leaves them only in the old one); a folder that cannot be written leaves the
// store in memory for the session (values already in a readable file are still read). Both
// cases are logged as errors, with the number of values kept; no call ever fails.
//
// A key holds one kind of value. Reading it as another kind, or reading an absent key, gives
// the caller's default (a kind mismatch is logged). Main thread only.
//
// Sections: opening and closing; typed reads and writes; keys.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    enum class Mode {
        Closed,  // not opened yet: the first use opens an in-memory store, with a warning
        File,    // values persist in FilePath()
        Memory,  // values last for this session only
    };

    // --- opening and closing ---

    /// Name of the store file inside the data folder.
    static constexpr std::string_view kFileName = "preferences.sqlite";

    /// The user's data folder: $XDG_DATA_HOME/beatmix when that variable holds an absolute
    /// path, else the SDL preference path of the app. Empty (with an error line) when neither
    /// can be found.
    static std::filesystem::path DefaultFolder();

    /// Opens the store file in `folder`, making the folder when it is missing; closes a store
    /// already open. Returns true when values persist on disk; false when the store runs from
    /// memory (the reason is logged as an error naming the folder or file).
    static bool Open(const std::filesystem::path& folder);
    /// Opens an empty store that lives in memory only (closes a store already open).
    static void OpenInMemory();
    /// Closes the store; the next use reopens nothing but an in-memory store.
    static void Close();
    static Mode CurrentMode();
    /// The store file in use; empty unless the mode is File.
    static std::filesystem::path FilePath();

    // --- typed reads and writes ---

    /// The int under `key`; `defaultValue` when absent or not an int in the 32-bit range.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores `value` under `key`, replacing any value of any kind.
    static void SetInt(std::string_view key, int value);
    /// The float under `key`; `defaultValue` when absent or not a float.
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    /// The text under `key`; `defaultValue` when absent or not a text.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    // --- keys ---

    /// True when `key` holds a value of any kind.
    static bool HasKey(std::string_view key);
    /// Removes `key` and its value; an absent key is ignored.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
};

}  // namespace engine

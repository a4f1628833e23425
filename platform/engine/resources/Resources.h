#pragma once
// The resource store: files under the content folders, named by a path without extension
// ("UI/UIHome", "Sound/button_click"); the file's extension gives its kind. Every folder
// added is indexed once.
//
// Lifetime: a loaded resource is a cached handle, kept for the life of the process (so every
// holder of "UI/icon" holds the same one); its heavy part (a picture's pixels, a clip's
// samples) is released when nothing live uses it and comes back on its next use. A release is
// asked for at a scene change (UnloadUnusedAssets) and runs at the end of that frame, after the
// frame's destroyed objects are freed: each release step (the render and audio modules add
// theirs) lets go of what no live object draws or plays, except under the folders kept loaded
// (KeepLoaded: shared UI, fonts).
//
// Paths are relative and use "/". Absolute paths, "..", backslashes and empty names are
// refused (a warning names the path) and load nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/resources/Value.h"

namespace engine {

class GameObject;

class Resources {
public:
    /// Indexes every file below `dir` (recursively). Later folders do not replace paths an
    /// earlier folder already holds with the same extension; such clashes are logged.
    static void AddRoot(const std::filesystem::path& dir);
    /// Forgets every folder, index entry, cached resource and kept folder (tests and engine
    /// restarts); loaders and release steps stay registered.
    static void Reset();
    /// Checks a resource path; on refusal `why` says what is wrong.
    static bool IsValidPath(std::string_view path, std::string* why = nullptr);
    /// The file for `path` with one of `exts` (".png"...), in the order given.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     const std::vector<std::string>& exts);
    /// True when any file is indexed under `path`.
    static bool Exists(std::string_view path);
    /// Every indexed path that starts with `prefix`, sorted.
    static std::vector<std::string> ListPaths(std::string_view prefix);

    /// Loads (once) the resource of type T at `path`; nullptr when there is none or it fails
    /// to load (the loader logs why).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    /// Registers how T is loaded from files with the given extensions.
    template <class T>
    static void RegisterLoader(std::vector<std::string> exts,
                               std::function<std::shared_ptr<T>(const std::filesystem::path& file,
                                                                const std::string& path)>
                                   fn) {
        RegisterErased(typeid(T), std::move(exts),
                       [fn = std::move(fn)](const std::filesystem::path& f, const std::string& p) {
                           return std::static_pointer_cast<void>(fn(f, p));
                       });
    }

    /// Calls `fn` with the path and the cached handle of every loaded resource of type T.
    template <class T>
    static void ForEachLoaded(const std::function<void(const std::string& path, T& resource)>& fn) {
        ForEachLoadedErased(
            typeid(T), [&fn](const std::string& path, void* r) { fn(path, *static_cast<T*>(r)); });
    }

    // --- release of what nothing uses ---
    /// Asks for a release of the heavy parts no live object uses; it runs at the end of the
    /// frame (ProcessPendingRelease). Several asks in one frame make one release.
    static void UnloadUnusedAssets();
    /// Runs an asked-for release now, step by step in the order added; true when one ran. The
    /// frame loop calls it after the frame's destroyed objects are freed.
    static bool ProcessPendingRelease();
    /// Resources whose path starts with `prefix` ("UI/") keep their heavy parts through every
    /// release. An empty prefix is refused (asserted): it would keep everything.
    static void KeepLoaded(std::string prefix);
    /// True when `path` lies under a folder kept loaded.
    static bool IsKeptLoaded(std::string_view path);
    /// Adds a step of every release, run in the order added; a step of the same name replaces
    /// the earlier one (modules register theirs at every engine start, as loaders are).
    static void AddReleaseStep(const std::string& name, std::function<void()> step);
    /// Releases run so far (tests and benchmarks).
    static uint64_t releaseCount();

    /// Text of a ".csv", ".txt" or ".json" resource; nullopt when there is none.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Parsed JSON of a resource with the given extension (".sheet", ".rig" ...); nullopt when
    /// it is missing, unreadable or not valid JSON (logged, and the reason put in `error`).
    static std::optional<Value> LoadJson(std::string_view path, const std::string& ext,
                                         std::string* error = nullptr);
    /// The template object of a ".prefab" resource (loaded once, never in a scene); nullptr
    /// when missing or malformed, when it includes itself (directly or through other prefabs)
    /// or when prefabs nest deeper than PrefabLoader::kMaxNesting. Every problem is logged;
    /// `error` gets the first one.
    static GameObject* LoadPrefab(std::string_view path, std::string* error = nullptr);

    using ErasedLoader =
        std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>;

private:
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static void RegisterErased(std::type_index type, std::vector<std::string> exts,
                               ErasedLoader fn);
    static void ForEachLoadedErased(std::type_index type,
                                    const std::function<void(const std::string&, void*)>& fn);
};

/// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace engine

/*
 * Walks content folders into an index of path to extension to file, then serves lookups, cached
 * typed loads, plain text and parsed JSON from it. The state sits in one process-wide `Store`
 * reached through `S()`, so folders must be added and loaders registered before a load can
 * succeed. A typed load goes from the loader table to that type's cache, then through `Find` to
 * the registered function; text and JSON are read afresh on each call. Releasing is split in two:
 * a request only sets a flag, and a later call in the frame runs the registered steps.
 */
#include "platform/engine/resources/Resources.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/PrefabLoader.h"

namespace engine {
namespace {

// What one resource type needs: the extensions to try in order, the function that builds it and
// the handles built so far. The cache key has no extension, so within a type "UI/icon" is one
// resource whichever file supplied it. `shared_ptr<void>` still destroys the object as its real
// type, because the deleter is fixed when the pointer is first made.
struct LoaderEntry {
    std::vector<std::string> exts;
    Resources::ErasedLoader fn;
    std::unordered_map<std::string, std::shared_ptr<void>> cache;
};

struct Store {
    std::vector<std::filesystem::path> roots;
    std::vector<std::string> kept;  // folders kept loaded
    // A vector rather than a map, because steps run in the order they were added.
    std::vector<std::pair<std::string, std::function<void()>>> releaseSteps;
    bool releaseAsked = false;
    uint64_t releases = 0;
    // path -> (extension -> file)
    std::map<std::string, std::map<std::string, std::filesystem::path>> index;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
};

// Built on first call, so code that registers something during static initialization finds a ready
// store.
Store& S() {
    static Store s;
    return s;
}

}  // namespace

// Binary mode keeps the bytes as stored, with no line-ending translation. An empty file gives an
// empty string, not nullopt.
std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void Resources::AddRoot(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("content folder '{}' does not exist; nothing indexed", dir.string());
        return;
    }
    S().roots.push_back(dir);
    size_t count = 0;
    auto skip = [&dir](const fs::path& entry, const std::string& why) {
        Log::Warning("content folder '{}': '{}' is skipped: {}", dir.string(), entry.string(), why);
    };
    // Folder by folder, so that one that cannot be read is skipped alone. Links to folders
    // are not entered (a link loop cannot make the walk go round); a link to a file is
    // indexed as the file.
    std::vector<fs::path> folders{dir};
    while (!folders.empty()) {
        // Taken out before `pop_back` destroys the element; subfolders found below are pushed onto
        // the same vector.
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        fs::directory_iterator it(folder, ec);
        // `ec` belongs to the folder walk and ends it when set, while a problem with a single
        // entry goes to `entryError` and costs only that entry.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code entryError;
            // The entry's own status does not follow links, so a link to a folder is not a
            // directory here; its target then fails the regular-file test and is passed over.
            const fs::file_status own = it->symlink_status(entryError);
            if (entryError) {
                skip(it->path(), entryError.message());
                continue;
            }
            if (fs::is_directory(own)) {
                folders.push_back(it->path());
                continue;
            }
            const fs::file_status target = it->status(entryError);
            if (entryError || !fs::exists(target)) {
                // A dead link can show up as a not-found status or as a no-such-file error; both
                // get the same message, and other errors keep their own text.
                const bool nowhere =
                    !entryError || entryError == std::errc::no_such_file_or_directory;
                skip(it->path(), nowhere ? "it links to nothing" : entryError.message());
                continue;
            }
            if (!fs::is_regular_file(target)) continue;
            // The walk yields paths below `dir` as spelled: a lexical relative path is the
            // same one, without the per-file symlink resolution of std::filesystem::relative.
            std::filesystem::path rel = it->path().lexically_relative(dir);
            std::string ext = rel.extension().string();
            // With `dir` "assets", the file "assets/UI/icon.png" gives the key "UI/icon" and the
            // extension ".png"; "a.b.png" gives "a.b". The generic form uses "/" on every
            // platform, which is what `IsValidPath` demands of callers.
            std::string key = (rel.parent_path() / rel.stem()).generic_string();
            // Tests the start of the whole key, so it drops dot-files at the top level and
            // whatever lies under a top-level dot-folder.
            if (key.empty() || key.front() == '.') continue;
            auto& kinds = S().index[key];
            if (kinds.count(ext)) {
                Log::Debug("resource '{}{}' in '{}' is hidden by an earlier folder", key, ext,
                           dir.string());
                continue;
            }
            kinds[ext] = it->path();
            ++count;
        }
        if (ec) {
            skip(folder, "it cannot be read (" + ec.message() + ")");
            ec.clear();
        }
    }
    Log::Debug("indexed {} resources in '{}'", count, dir.string());
}

// Only the caches inside the loader entries are emptied, so loaders stay usable. Handles that
// callers still hold stay alive through their own `shared_ptr`. A release already asked for is
// dropped; the release count goes on.
void Resources::Reset() {
    Store& s = S();
    s.roots.clear();
    s.index.clear();
    for (auto& [type, entry] : s.loaders) entry.cache.clear();
    s.kept.clear();
    s.releaseAsked = false;
    PrefabLoader::ClearCache();
}

// `fn` must not load a new resource of the same type: that would insert into the map being
// iterated. The order of calls is unspecified.
void Resources::ForEachLoadedErased(std::type_index type,
                                    const std::function<void(const std::string&, void*)>& fn) {
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return;
    for (const auto& [path, resource] : it->second.cache) fn(path, resource.get());
}

void Resources::UnloadUnusedAssets() {
    S().releaseAsked = true;
}

bool Resources::ProcessPendingRelease() {
    Store& s = S();
    if (!s.releaseAsked) return false;
    // Cleared before the steps run, so a step that asks for another release gets one at the next
    // call instead of losing the request.
    s.releaseAsked = false;
    // Copied: a step may add steps (they take effect at the next release).
    const auto steps = s.releaseSteps;
    for (const auto& [name, step] : steps) step();
#if defined(__GLIBC__)
    // The allocator keeps freed pages for later use; what a scene change freed (tens of
    // megabytes of pixels and samples) goes back to the system instead.
    malloc_trim(0);
#endif
    ++s.releases;
    return true;
}

void Resources::KeepLoaded(std::string prefix) {
    ENGINE_ASSERT(!prefix.empty(), "keeping every resource loaded is no release policy");
    S().kept.push_back(std::move(prefix));
}

// A plain text prefix test, not a folder test: "UI/" covers "UI/icon", while "UI" would also cover
// "UIExtra/x".
bool Resources::IsKeptLoaded(std::string_view path) {
    for (const std::string& k : S().kept)
        if (path.substr(0, k.size()) == k) return true;
    return false;
}

// A replaced step keeps its old place: after "a", "b" and then "a" again, the new "a" still runs
// first.
void Resources::AddReleaseStep(const std::string& name, std::function<void()> step) {
    for (auto& [n, existing] : S().releaseSteps)
        if (n == name) {
            existing = std::move(step);
            return;
        }
    S().releaseSteps.emplace_back(name, std::move(step));
}

uint64_t Resources::releaseCount() {
    return S().releases;
}

bool Resources::IsValidPath(std::string_view path, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return refuse("the path is empty");
    if (path.front() == '/' || path.find(':') != std::string_view::npos)
        return refuse("absolute paths are refused");
    if (path.find('\\') != std::string_view::npos) return refuse("backslashes are refused");
    size_t start = 0;
    // `<=` lets a trailing slash through: for "UI/" the last part starts at 3, the size, and is
    // empty. Whole parts are compared, so "UI/../x" is refused but "a..b" is not.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return refuse("'..' is refused");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// The order of `exts` decides when one path has several files. A refused path is warned about; a
// path that is merely absent returns nullopt quietly.
std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     const std::vector<std::string>& exts) {
    std::string why;
    if (!IsValidPath(path, &why)) {
        Log::Warning("resource path '{}' refused: {}", path, why);
        return std::nullopt;
    }
    auto it = S().index.find(std::string(path));
    if (it == S().index.end()) return std::nullopt;
    for (const std::string& e : exts) {
        auto f = it->second.find(e);
        if (f != it->second.end()) return f->second;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    if (!IsValidPath(path)) return false;
    return S().index.count(std::string(path)) > 0;
}

std::vector<std::string> Resources::ListPaths(std::string_view prefix) {
    std::vector<std::string> out;
    // Keys sharing a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix lists every path.
    for (auto it = S().index.lower_bound(std::string(prefix)); it != S().index.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    auto lit = S().loaders.find(type);
    if (lit == S().loaders.end()) {
        Log::Error("no loader is registered for the kind of '{}'", path);
        return nullptr;
    }
    // This reference stays valid even if the loader function registers or loads other types, since
    // a rehash of `unordered_map` does not move its elements.
    LoaderEntry& entry = lit->second;
    std::string key(path);
    if (auto c = entry.cache.find(key); c != entry.cache.end()) return c->second;
    auto file = Find(path, entry.exts);
    if (!file) return nullptr;
    std::shared_ptr<void> res;
    try {
        res = entry.fn(*file, key);
    } catch (const std::exception& e) {
        Log::Error("resource '{}' failed to load: {}", path, e.what());
        return nullptr;
    }
    // Only successes are cached, so a failed load is tried, and logged, again on the next call.
    if (res) entry.cache[key] = res;
    return res;
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> exts,
                               ErasedLoader fn) {
    LoaderEntry& e = S().loaders[type];
    e.exts = std::move(exts);
    e.fn = std::move(fn);
    // Handles built by the previous loader are forgotten, so the next load goes through the new
    // one.
    e.cache.clear();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Order matters: if "data/items" exists as both ".csv" and ".json", the ".csv" is read.
    auto file = Find(path, {".csv", ".txt", ".json", ".xml"});
    if (!file) return std::nullopt;
    auto text = ReadFileText(*file);
    if (!text) Log::Error("text resource '{}' cannot be read", path);
    return text;
}

std::optional<Value> Resources::LoadJson(std::string_view path, const std::string& ext,
                                         std::string* error) {
    // `why` is logged before it is moved into `error`. The caller gets only the fragment, such as
    // "cannot be read", and has to name the resource itself; on success `error` is left untouched.
    auto fail = [&](std::string why) -> std::optional<Value> {
        Log::Error("resource '{}{}' {}", path, ext, why);
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto file = Find(path, {ext});
    if (!file) {
        if (error) *error = "was not found";
        return std::nullopt;
    }
    auto text = ReadFileText(*file);
    if (!text) return fail("cannot be read");
    std::string err;
    auto v = Value::ParseJson(*text, &err);
    if (!v) return fail("is not valid JSON: " + err);
    return v;
}

}  // namespace engine

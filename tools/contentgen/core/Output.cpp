/*
 * Puts generated files on disk and tracks them: writes check the relative path, record it in a set
 * and store the bytes, then Finish compares that set with the manifest in the folder to choose
 * what to delete or keep listed. The mutex lets writes overlap across threads, but Finish reads
 * the set without it, so it must follow the last write.
 */
#include "tools/contentgen/core/Output.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace contentgen {

namespace fs = std::filesystem;

namespace {

const char* const kManifest = ".contentgen-manifest";

bool SafeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::istringstream in(p);
    std::string part;
    while (std::getline(in, part, '/')) {
        // Whole parts are compared, so "a//b" and "a/../b" are refused while "a..b" passes.
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

}  // namespace

Output::Output(std::string root_) : root(std::move(root_)) {
    fs::create_directories(root);
}

void Output::Write(const std::string& relPath, const std::vector<uint8_t>& bytes) {
    if (!SafeRelative(relPath)) {
        throw std::runtime_error(fmt::format("refusing the output path '{0}'", relPath));
    }
    fs::path full = fs::path(root) / relPath;
    {
        std::lock_guard<std::mutex> lock(mutex);
        fs::create_directories(full.parent_path());
        written.insert(relPath);
    }
    // Write beside and rename, so a reader never sees half a file.
    fs::path tmp = full;
    tmp += ".part";
    {
        // This block closes the stream before the rename, so the buffered bytes leave it under the
        // temporary name.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error(fmt::format("cannot write {0}", full.string()));
    }
    fs::rename(tmp, full);
}

void Output::WriteText(const std::string& relPath, const std::string& text) {
    Write(relPath, std::vector<uint8_t>(text.begin(), text.end()));
}

void Output::WriteAll(const std::map<std::string, std::vector<uint8_t>>& files) {
    for (const auto& [path, bytes] : files) Write(path, bytes);
}

void Output::Finish(bool prune) {
    fs::path manifest = fs::path(root) / kManifest;
    std::set<std::string> listed = written;
    std::ifstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        // With a and b listed and b and c written now, pruning removes a and lists b, c; without
        // pruning all three stay listed.
        if (!SafeRelative(line) || written.count(line)) continue;
        if (prune) {
            std::error_code ec;
            fs::remove(fs::path(root) / line, ec);
        } else {
            listed.insert(line);
        }
    }
    // The old list must be read to its end before the same file is truncated below.
    in.close();
    std::ofstream out(manifest, std::ios::trunc);
    for (const auto& w : listed) out << w << '\n';
}

std::vector<std::string> Output::Written() const {
    std::lock_guard<std::mutex> lock(mutex);
    return {written.begin(), written.end()};
}

}  // namespace contentgen

#pragma once
// The generator's output folder. Every file goes through here: paths are relative resource
// file names ("Rigs/Beats/gym_01.png"), checked to stay inside the folder. A manifest of
// what one run wrote lets the next run delete files it no longer makes, and nothing else.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace contentgen {

class Output {
public:
    /// Writes into `root` (created when missing).
    explicit Output(std::string root);

    /// Writes `bytes` to `relPath` below the root, making folders; throws
    /// std::runtime_error when the path is absolute, holds "..", or cannot be written.
    /// Safe to call from several threads.
    void Write(const std::string& relPath, const std::vector<uint8_t>& bytes);
    void WriteText(const std::string& relPath, const std::string& text);
    /// Writes every (path, bytes) pair.
    void WriteAll(const std::map<std::string, std::vector<uint8_t>>& files);

    /// Ends the run, after every job. A complete run (`prune`) deletes the files listed by
    /// the previous run's manifest that it did not write and lists only its own; a partial
    /// run (one theme, no sound...) deletes nothing and adds its files to the list.
    void Finish(bool prune = true);

    const std::string& Root() const { return root; }
    /// The files written so far, sorted.
    std::vector<std::string> Written() const;

private:
    std::string root;
    mutable std::mutex mutex;
    std::set<std::string> written;
};

}  // namespace contentgen

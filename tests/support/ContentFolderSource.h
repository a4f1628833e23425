#pragma once
// A GameDataSource over the content folders on disk, for tests and benchmarks that read the
// game's real tables without the engine's resource store. A path names "<folder>/<path>.csv"
// (or .txt) in the first folder that has it; templates are not loaded (null).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/GameDataSource.h"

namespace beatmix_test {

class ContentFolderSource : public BeatFramework::GameDataSource {
public:
    explicit ContentFolderSource(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    std::string LoadTextFile(std::string_view path) override {
        if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos)
            return "";
        for (const std::filesystem::path& folder : folders_)
            for (const char* extension : {".csv", ".txt"}) {
                std::ifstream in(folder / (std::string(path) + extension), std::ios::binary);
                if (!in) continue;
                std::ostringstream text;
                text << in.rdbuf();
                return text.str();
            }
        return "";
    }

    engine::GameObject* LoadTemplate(std::string_view) override { return nullptr; }

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace beatmix_test

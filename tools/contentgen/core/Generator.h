#pragma once
// The whole generation run: which families to make, for which themes, on how many threads,
// into which folder. main.cpp only parses the command line into these options.

#include <string>
#include <vector>

namespace contentgen {

struct GeneratorOptions {
    std::string outDir;               // the build's content folder (everything is written here)
    std::string sourceDir;            // the hand-written content, for cross-checks; may be empty
    std::string tablesDir;            // where bands.csv and themes.csv are
    std::vector<std::string> themes;  // only these themes (all when empty)
    int threads = 8;
    bool sound = true;
    bool art = true;
    bool shared = true;  // the theme-independent files (backgrounds, UI, home music)
};

/// Runs the generator; returns the process exit code and reports on stdout/stderr.
int RunGenerator(const GeneratorOptions& options);

/// The folder holding bands.csv and themes.csv in this build.
std::string DefaultTablesDir();

}  // namespace contentgen

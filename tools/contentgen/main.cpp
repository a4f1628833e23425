// contentgen: draws the sprites and synthesises the sounds of the game into the build's
// content folder. Usage:
//   contentgen --out DIR [--source DIR] [--tables DIR] [--theme NAME]... [--jobs N]
//              [--no-sound] [--no-art] [--no-shared]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/contentgen/core/Generator.h"

// Returns 2 for a bad command line, before the generator starts; otherwise the result of
// RunGenerator, 0 or 1.
int main(int argc, char** argv) {
    contentgen::GeneratorOptions o;
    o.tablesDir = contentgen::DefaultTablesDir();
    unsigned hw = std::thread::hardware_concurrency();
    // The standard lets the hardware count be 0 when it is unknown, hence the fallback.
    o.threads = hw > 0 ? static_cast<int>(hw) : 8;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the next argument by advancing the loop's own index: for "--jobs 4" at i = 1 it
        // returns argv[2] and leaves i at 2, so the loop goes on at 3.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "contentgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // A repeated option replaces its earlier value, except --theme, which adds up. A --jobs
        // value that is not a number becomes 0, which RunJobs raises to 1.
        if (a == "--out")
            o.outDir = value();
        else if (a == "--source")
            o.sourceDir = value();
        else if (a == "--tables")
            o.tablesDir = value();
        else if (a == "--theme")
            o.themes.push_back(value());
        else if (a == "--jobs")
            o.threads = std::atoi(value().c_str());
        else if (a == "--no-sound")
            o.sound = false;
        else if (a == "--no-art")
            o.art = false;
        else if (a == "--no-shared")
            o.shared = false;
        else {
            std::fprintf(stderr, "contentgen: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    // Tested after the loop because --out may stand anywhere; an empty value is refused too.
    if (o.outDir.empty()) {
        std::fprintf(stderr, "contentgen: --out DIR is required\n");
        return 2;
    }
    return contentgen::RunGenerator(o);
}

#pragma once
// The drawing side of the generator: which art jobs a run makes for a theme (characters,
// placeholder, icons, card), for the game as a whole (backgrounds, UI sprites) and the
// contact sheets that need a theme's finished art.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/JobPool.h"
#include "tools/contentgen/core/Output.h"

namespace contentgen {

struct ThemeArt;

/// Holds what the jobs of one run share (the band table, finished images for the contact
/// sheets); lives for the run.
class ArtSession {
public:
    /// `sourceDir` is the hand-written content (the Snake maps, the Clicker collections and
    /// the Looper levels are drawn from it); may be empty.
    explicit ArtSession(const BandTable& table, std::string sourceDir = {});
    ~ArtSession();

    /// Adds the jobs that draw one theme's characters, placeholder, icons, card and Audition
    /// card picture.
    void AddThemeJobs(const ThemeDef& theme, Output& out, std::vector<Job>& jobs);
    /// Adds the backgrounds, their icons, the UI sheet, the Audition sprites, the character
    /// material and the Snake, Clicker and Looper art.
    void AddSharedJobs(Output& out, std::vector<Job>& jobs);
    /// Adds the job that lays out the theme's contact sheet (after the theme jobs ran), and,
    /// with the last theme of a run that makes every theme and the shared files, the job
    /// that writes the card sheet UI/Themes.
    void AddContactSheetJob(const ThemeDef& theme, Output& out, std::vector<Job>& jobs);

private:
    const BandTable& table;
    std::string sourceDir;
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<ThemeArt>> themes;
    bool sharedCards = false;  // the run makes the shared files, so also the card sheet
    ThemeArt& Theme(const std::string& name);
};

}  // namespace contentgen

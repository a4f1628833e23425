#include "tools/contentgen/art/ArtJobs.h"

namespace contentgen {

struct ThemeArt {};

ArtSession::ArtSession(const BandTable& table_) : table(table_) {}
ArtSession::~ArtSession() = default;

ThemeArt& ArtSession::Theme(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    auto& p = themes[name];
    if (!p) p = std::make_unique<ThemeArt>();
    return *p;
}

void ArtSession::AddThemeJobs(const ThemeDef&, Output&, std::vector<Job>&) {}
void ArtSession::AddSharedJobs(Output&, std::vector<Job>&) {}
void ArtSession::AddContactSheetJob(const ThemeDef&, Output&, std::vector<Job>&) {}

}  // namespace contentgen

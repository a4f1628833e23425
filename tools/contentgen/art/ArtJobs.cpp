/*
 * Queues the drawing work of a run as named jobs that do nothing until they are run. Theme jobs
 * leave finished images in a per-theme ThemeArt, and the contact sheet and card sheet jobs read
 * them back, so those must run after the theme jobs are done. AddSharedJobs has to be called
 * before AddContactSheetJob, or the card sheet is not queued. The lambdas hold the session, the
 * output and the theme by address, so all of these must outlive the jobs.
 */
#include "tools/contentgen/art/ArtJobs.h"

#include "tools/contentgen/art/Audition.h"
#include "tools/contentgen/art/Backgrounds.h"
#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Clicker.h"
#include "tools/contentgen/art/ContactSheets.h"
#include "tools/contentgen/art/Icons.h"
#include "tools/contentgen/art/Looper.h"
#include "tools/contentgen/art/Placeholders.h"
#include "tools/contentgen/art/Snake.h"
#include "tools/contentgen/art/ThemeCards.h"
#include "tools/contentgen/art/UiSprites.h"

namespace contentgen {

using art::Canvas;

// What a theme's jobs leave for its contact sheet and for the card sheet.
struct ThemeArt {
    std::vector<std::shared_ptr<Canvas>> icons;
    std::vector<std::shared_ptr<Canvas>> placeholder;
    std::shared_ptr<Canvas> card;
};

ArtSession::ArtSession(const BandTable& table_, std::string sourceDir_)
    : table(table_), sourceDir(std::move(sourceDir_)) {}
// Defined here because the unique_ptr in the map needs the complete ThemeArt to delete it, and the
// header only declares that type.
ArtSession::~ArtSession() = default;

// Finds or creates the theme's store under the lock. The map holds pointers, so the returned
// reference stays valid while other themes are added.
ThemeArt& ArtSession::Theme(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    auto& p = themes[name];
    if (!p) p = std::make_unique<ThemeArt>();
    return *p;
}

void ArtSession::AddThemeJobs(const ThemeDef& theme, Output& out, std::vector<Job>& jobs) {
    const ThemeDef* th = &theme;
    ThemeArt* store = &Theme(theme.name);
    for (const BeatDef* b : table.BeatsOf(theme.name)) {
        jobs.push_back(
            {"character " + b->id, [&out, th, b] { out.WriteAll(art::CharacterFiles(*th, *b)); }});
    }
    // The placeholder, icons and card jobs each fill a different field of the store, so they need
    // no lock against each other.
    jobs.push_back({"placeholder " + theme.name, [this, &out, th, store] {
                        out.WriteAll(art::PlaceholderFiles(table, *th, &store->placeholder));
                    }});
    jobs.push_back({"icons " + theme.name, [this, &out, th, store] {
                        out.WriteAll(art::IconFiles(table, *th, &store->icons));
                    }});
    jobs.push_back(
        {"card " + theme.name, [this, th, store] { store->card = art::ThemeCard(table, *th); }});
    jobs.push_back({"audition card " + theme.name,
                    [this, &out, th] { out.WriteAll(art::AuditionModeFiles(table, *th)); }});
}

void ArtSession::AddSharedJobs(Output& out, std::vector<Job>& jobs) {
    for (const auto& type : art::BackgroundTypes()) {
        jobs.push_back({"background " + type, [&out, type] {
                            out.Write("Backgrounds/" + type + ".png", art::BackgroundPng(type));
                        }});
    }
    jobs.push_back({"background icons", [&out] { out.WriteAll(art::BackgroundIconFiles()); }});
    jobs.push_back({"ui sprites", [&out] { out.WriteAll(art::UiSpriteFiles()); }});
    jobs.push_back({"audition sprites", [&out] { out.WriteAll(art::AuditionFiles()); }});
    jobs.push_back({"materials", [&out] { out.WriteAll(art::MaterialFiles()); }});
    jobs.push_back({"snake", [this, &out] { out.WriteAll(art::SnakeFiles(sourceDir)); }});
    jobs.push_back(
        {"clicker", [this, &out] { out.WriteAll(art::ClickerFiles(table, sourceDir)); }});
    art::AddLooperJobs(sourceDir, out, jobs);
    sharedCards = true;
}

void ArtSession::AddContactSheetJob(const ThemeDef& theme, Output& out, std::vector<Job>& jobs) {
    const ThemeDef* th = &theme;
    ThemeArt* store = &Theme(theme.name);
    // Reads the store without a lock, and reads it when the job runs, not when it is queued.
    jobs.push_back({"contact sheet " + theme.name, [this, &out, th, store] {
                        out.Write("ContactSheets/" + th->name + ".png",
                                  art::ContactSheet(table, *th, store->icons, store->placeholder,
                                                    store->card));
                    }});
    // The card sheet holds every theme: it is written once all fourteen cards are drawn.
    bool all = sharedCards && themes.size() == table.Themes().size();
    // Compares addresses, so `theme` must be the element of table.Themes() itself; a copy of the
    // last theme would not match. The Theme() call above has already counted this theme in
    // themes.size().
    if (all && &theme == &table.Themes().back()) {
        jobs.push_back({"theme cards", [this, &out] {
                            std::vector<std::pair<std::string, std::shared_ptr<Canvas>>> cards;
                            // Walks the table, not the map, so the cards come in table order
                            // instead of sorted by name.
                            for (const auto& t : table.Themes())
                                cards.push_back({t.name, themes.at(t.name)->card});
                            out.WriteAll(art::ThemeCardFiles(cards));
                        }});
    }
}

}  // namespace contentgen

// Every path that a generated template, rig or frame animation names exists in the build's
// content folder, with the sprite it names inside its sheet.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "GeneratedContent.h"
#include "tools/contentgen/art/Audition.h"
#include "tools/contentgen/art/Backgrounds.h"
#include "tools/contentgen/art/UiSprites.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Generator.h"

namespace contentgen {
namespace {

using testing::Generated;
using testing::GeneratedRoot;

// Parsing runs with exceptions off, so malformed text gives a discarded value and an absent file
// gives null. Neither is an object, which is why callers check is_object() before they index the
// result.
nlohmann::json ReadJson(const std::string& relPath) {
    auto bytes = Generated(relPath);
    if (bytes.empty()) return nullptr;
    return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

class GeneratedPaths : public ::testing::Test {
protected:
    BandTable table = BandTable::Load(DefaultTablesDir());
    // Filled by ExpectSprite as references come up. GoogleTest builds a new fixture for each test,
    // so nothing carries over from one test to the next.
    std::map<std::string, std::set<std::string>> sheets;  // sheet path -> sprite names

    bool Exists(const std::string& path, const char* ext) {
        return std::filesystem::exists(GeneratedRoot() / (path + ext));
    }
    // "Sheet/Path,sprite": the sheet and its image exist and list the sprite.
    void ExpectSprite(const std::string& ref, const std::string& where) {
        // "UI/Themes,Gym" splits into the sheet "UI/Themes" and the sprite "Gym". The split is at
        // the first comma, so a sheet path cannot hold one.
        auto comma = ref.find(',');
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // reference.
        ASSERT_NE(comma, std::string::npos) << where << ": '" << ref << "' names no sub-sprite";
        std::string sheet = ref.substr(0, comma), name = ref.substr(comma + 1);
        // A sheet is parsed and its image looked for on first use only. One that fails to load
        // stays out of the map, so the next reference to it reports it again.
        if (!sheets.count(sheet)) {
            auto j = ReadJson(sheet + ".sheet");
            ASSERT_TRUE(j.is_object()) << where << ": no sheet " << sheet;
            EXPECT_TRUE(Exists(sheet, ".png")) << where << ": no image " << sheet;
            for (const auto& s : j["sprites"]) sheets[sheet].insert(s["name"].get<std::string>());
        }
        EXPECT_TRUE(sheets[sheet].count(name))
            << where << ": sheet " << sheet << " has no sprite " << name;
    }
};

// Follows each row of the band table through the files it leads to: the prefab, then the clips,
// material and rig that the prefab names, then the sheets that the rig's attachments name. Steps
// that later lines index into are ASSERTs, and a failed one ends the test for the remaining beats
// too.
TEST_F(GeneratedPaths, BeatTemplatesNameTheirClipsRigMaterialAndSprites) {
    for (const auto& beat : table.Beats()) {
        std::string where = "Beats/" + beat.theme + "/" + beat.id + ".prefab";
        auto prefab = ReadJson(where);
        ASSERT_TRUE(prefab.is_object()) << where << " is missing or not JSON";
        EXPECT_EQ(prefab["name"], beat.id);
        const auto& comps = prefab["components"];
        // The components are read by position below, so both their number and their order are part
        // of what is checked.
        ASSERT_EQ(comps.size(), 3u) << where;
        EXPECT_EQ(comps[0]["type"], "SlotConfig");
        EXPECT_EQ(comps[1]["type"], "SkeletonAnimation");
        EXPECT_EQ(comps[2]["type"], "AudioSource");
        // One sound for each clip the table gives the beat, so an extra entry fails as well as a
        // lacking one.
        ASSERT_EQ(comps[0]["frequenceSounds"].size(), static_cast<size_t>(beat.clips)) << where;
        for (const auto& clip : comps[0]["frequenceSounds"]) {
            EXPECT_TRUE(Exists(clip.get<std::string>(), ".wav")) << where << ": " << clip;
        }
        EXPECT_EQ(comps[0]["cycleLoop"], beat.cycle);
        // The audio source has to start out with the first sound of the slot's own list.
        EXPECT_EQ(comps[2]["clip"], comps[0]["frequenceSounds"][0]);
        EXPECT_TRUE(Exists(comps[1]["material"].get<std::string>(), ".mat")) << where;
        std::string rigPath = comps[1]["rig"].get<std::string>();
        auto rig = ReadJson(rigPath + ".rig");
        ASSERT_TRUE(rig.is_object()) << where << ": no rig " << rigPath;
        // The rig's sprites, slots and animations.
        for (const auto& [name, att] : rig["attachments"].items())
            ExpectSprite(att["sprite"], rigPath + " " + name);
        // Bone names are gathered first because each slot refers to its bone by name.
        std::set<std::string> bones;
        for (const auto& b : rig["bones"]) bones.insert(b["name"].get<std::string>());
        for (const auto& s : rig["slots"]) {
            EXPECT_TRUE(bones.count(s["bone"].get<std::string>()))
                << rigPath << " slot " << s["name"];
            // A slot's starting attachment must be a key of the same table whose sprites were
            // checked above.
            EXPECT_TRUE(rig["attachments"].contains(s["attachment"].get<std::string>()))
                << rigPath << " slot " << s["name"];
        }
        ASSERT_TRUE(rig["animations"].contains("Play")) << rigPath;
        ASSERT_TRUE(rig["animations"].contains("Idle")) << rigPath;
        double duration = rig["animations"]["Play"]["duration"].get<double>();
        // The play animation has to last as long as one cycle of the beat: a 1.875 s loop with a
        // cycle of 2 needs 3.75 s, give or take a millisecond.
        EXPECT_NEAR(duration, table.Theme(beat.theme).timeLoop * beat.cycle, 1e-3) << rigPath;
        for (const auto& [slot, tl] : rig["animations"]["Play"]["slots"].items()) {
            // Keys swap the slot's attachment during play. Each has to name a known attachment,
            // and a key exactly at the end of the animation is still accepted.
            for (const auto& k : tl["attachment"]) {
                EXPECT_TRUE(rig["attachments"].contains(k["name"].get<std::string>()))
                    << rigPath << " " << slot;
                EXPECT_LE(k["time"].get<double>(), duration) << rigPath << " " << slot;
            }
        }
        // Icons sit in one sheet per theme, with the beat's id as the sprite name.
        ExpectSprite("Icons/Beats/" + beat.theme + "," + beat.id, "icon of " + beat.id);
    }
}

// Goes from each theme's prefab to the frames file named by its animator, then to the sprite
// behind every frame of the four states.
TEST_F(GeneratedPaths, PlaceholdersNameTheirFramesAndStates) {
    for (const auto& theme : table.Themes()) {
        std::string path = "Characters/Default/" + theme.name;
        auto prefab = ReadJson(path + ".prefab");
        ASSERT_TRUE(prefab.is_object()) << path;
        const auto& comps = prefab["components"];
        ASSERT_EQ(comps.size(), 2u);
        EXPECT_EQ(comps[0]["type"], "SpriteRenderer");
        ExpectSprite(comps[0]["sprite"], path);
        EXPECT_EQ(comps[1]["type"], "FrameAnimator");
        EXPECT_EQ(comps[1]["state"], "Idle_1");
        // The path comes from the component rather than from the theme name, so the file checked
        // is the one the prefab really points at.
        auto frames = ReadJson(comps[1]["animation"].get<std::string>() + ".frames");
        ASSERT_TRUE(frames.is_object()) << path;
        for (const char* state : {"Idle_1", "Idle_2", "Idle_3", "Remove"}) {
            ASSERT_TRUE(frames["states"].contains(state)) << path << " " << state;
            // Only "Remove" plays once; the idle states repeat. Wrapping the name in std::string
            // makes this compare text and not pointers.
            EXPECT_EQ(frames["states"][state]["loop"].get<bool>(), std::string(state) != "Remove");
            // Without this an empty state would pass, since the loop below would have nothing to
            // check.
            EXPECT_FALSE(frames["states"][state]["frames"].empty());
            for (const auto& f : frames["states"][state]["frames"])
                ExpectSprite(f, path + " " + state);
        }
    }
}

TEST_F(GeneratedPaths, SharedArtIsComplete) {
    // Each background type needs two things under the same name: a full picture of its own and a
    // sprite in the shared icon sheet.
    for (const auto& type : art::BackgroundTypes()) {
        EXPECT_TRUE(Exists("Backgrounds/" + type, ".png")) << type;
        ExpectSprite("Backgrounds/Icons," + type, "background icons");
    }
    // The names come from the table and from the art code's own list, so a new theme or UI sprite
    // is covered here without an edit.
    for (const auto& theme : table.Themes()) ExpectSprite("UI/Themes," + theme.name, "theme cards");
    for (const auto& name : art::UiSpriteNames())
        ExpectSprite("UI/Sprites/Common," + name, "UI sprites");
    auto mat = ReadJson("Materials/Character.mat");
    ASSERT_TRUE(mat.is_object());
    EXPECT_EQ(mat["floats"]["_FillPhase"], 0);
    for (const auto& theme : table.Themes()) {
        EXPECT_TRUE(Exists("ContactSheets/" + theme.name, ".png")) << theme.name;
        EXPECT_TRUE(Exists("ContactSheets/" + theme.name + "_band", ".wav")) << theme.name;
    }
}

TEST_F(GeneratedPaths, AuditionArtIsComplete) {
    for (const auto& name : art::AuditionSpriteNames())
        ExpectSprite("MiniGameAudition/Sprites," + name, "Audition sprites");
    for (const char* d : {"easy", "medium", "hard"})
        EXPECT_TRUE(Exists(std::string("DifficultlyIcon/") + d, ".png")) << d;
    // Each theme's card picture: a backdrop, and frames that loop once per step of the theme.
    for (const auto& theme : table.Themes()) {
        // One base path serves two files: ".sheet" holds the sprites and ".frames" the animation
        // that refers to them.
        const std::string path = "MiniGameAudition/Modes/" + theme.name;
        ExpectSprite(path + ",bg", path);
        auto frames = ReadJson(path + ".frames");
        ASSERT_TRUE(frames.is_object()) << path;
        const auto& dance = frames["states"]["Dance"];
        ASSERT_EQ(dance["frames"].size(), static_cast<size_t>(art::kAuditionDanceFrames)) << path;
        EXPECT_TRUE(dance["loop"].get<bool>());
        // Frames divided by frames per second gives the length of one pass: 15 frames at 8 fps
        // would last 1.875 s. The tolerance is so tight that a frame rate rounded to a few
        // decimals can fail.
        EXPECT_NEAR(art::kAuditionDanceFrames / frames["fps"].get<double>(), theme.timeLoop, 1e-9)
            << path;
        for (const auto& f : dance["frames"]) ExpectSprite(f, path);
    }
}

}  // namespace
}  // namespace contentgen

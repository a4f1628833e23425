/*
 * Turns one beat into a character in memory and then into files. The beat's look is painted into
 * parts, and the notes of its pattern go with those parts into the rig. The file step packs the
 * same parts into a sheet and adds the rig and prefab as bytes. These outputs find each other only
 * by the path "Rigs/Beats/" plus the beat id, which is spelled out in three functions here and has
 * to stay the same in all of them.
 */
#include "tools/contentgen/art/Characters.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/sound/Patterns.h"
#include "tools/contentgen/synth/Patches.h"

namespace contentgen::art {

Character MakeCharacter(const ThemeDef& theme, const BeatDef& beat) {
    Character c;
    Look look = ParseLook(beat);
    c.parts = PaintCharacter(look);
    // A beat whose instrument has no patch still gets a rig, built from an empty note list.
    const synth::Patch* patch = synth::FindPatch(beat.instrument);
    std::vector<Note> events;
    if (patch) events = MakePattern(theme, beat, *patch);
    c.rig = BuildRig(theme, beat, c.parts, "Rigs/Beats/" + beat.id, events);
    return c;
}

std::string CharacterPrefab(const BeatDef& beat) {
    // Clip numbers start at 1, so a beat with clips = 3 lists ClipPath(1) to ClipPath(3); the
    // AudioSource below starts with the first of them.
    nlohmann::json clips = nlohmann::json::array();
    for (int k = 1; k <= beat.clips; ++k) clips.push_back(beat.ClipPath(k));
    nlohmann::json components = {{{"type", "SlotConfig"},
                                  {"frequenceSounds", clips},
                                  {"cycleLoop", beat.cycle},
                                  {"isReplayAnimNextStep", beat.replayAnim}},
                                 {{"type", "SkeletonAnimation"},
                                  {"rig", "Rigs/Beats/" + beat.id},
                                  {"animation", "Play"},
                                  {"loop", true},
                                  {"material", "Materials/Character"},
                                  {"sortingLayer", "Characters"},
                                  {"order", 0}},
                                 {{"type", "AudioSource"},
                                  {"clip", beat.ClipPath(1)},
                                  {"loop", false},
                                  {"playOnAwake", false},
                                  {"volume", 1},
                                  {"outputGroup", "Beats"}}};
    return TemplatePrefab(beat.id, kCharacterScale, components.dump());
}

std::string TemplatePrefab(const std::string& name, double scale,
                           const std::string& componentsJson) {
    nlohmann::json prefab = {{"name", name},
                             {"active", true},
                             {"tag", "Untagged"},
                             {"layer", 0},
                             {"position", {0, 0, 0}},
                             {"rotation", 0},
                             {"scale", {scale, scale, 1}},
                             {"components", nlohmann::json::parse(componentsJson)},
                             {"children", nlohmann::json::array()}};
    // The components text is parsed and nested as real JSON, not as a quoted string, so malformed
    // text throws here. The dump indents by one space.
    return prefab.dump(1) + "\n";
}

std::map<std::string, std::vector<uint8_t>> CharacterFiles(const ThemeDef& theme,
                                                           const BeatDef& beat) {
    Character c = MakeCharacter(theme, beat);
    SheetBuilder sheet;
    for (const auto& [name, part] : c.parts.parts) {
        // Parts with a zero-sized crop have no pixels to pack, so the sheet gets no sprite under
        // their name.
        if (part.Empty()) continue;
        sheet.Add(name, part.canvas, part.x, part.y, part.w, part.h, 0.5, 0.5);
    }
    std::string base = "Rigs/Beats/" + beat.id;
    // The sheet's files come first, and the rig and prefab then join the same map under their own
    // extensions.
    auto files = sheet.Build(1024, 100).Files(base);
    std::string rig = c.rig.ToJson();
    files[base + ".rig"] = std::vector<uint8_t>(rig.begin(), rig.end());
    std::string prefab = CharacterPrefab(beat);
    files[fmt::format("Beats/{0}/{1}.prefab", beat.theme, beat.id)] =
        std::vector<uint8_t>(prefab.begin(), prefab.end());
    return files;
}

}  // namespace contentgen::art

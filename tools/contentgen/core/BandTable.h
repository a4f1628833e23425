#pragma once
// The band definition read from the generator's tables: themes.csv (one row per theme:
// step length, key, progression, card colours) and bands.csv (one row per beat: role,
// cycle, clip count, instrument, pattern, look). Everything the generator makes for a beat
// follows from its row.

#include <array>
#include <string>
#include <vector>

#include "tools/contentgen/sound/Harmony.h"

namespace contentgen {

/// The role of a beat in its theme's band; fixed by the beat's number (01-02 beat, ...).
enum class Role { Beat, Bass, Harmony, Melody, Voice, Effects };

/// The role's name as bands.csv writes it ("beat", "bass", ...).
const char* RoleName(Role role);
/// The role of beat number `index` (1..12).
Role RoleOfIndex(int index);

struct ThemeDef {
    std::string name;     // BeatMode member, e.g. "SquidGame"
    std::string display;  // title on its card, e.g. "Squid Game"
    double timeLoop = 2;  // seconds of one step (a bar of four beats)
    std::string key;      // e.g. "A3 minor"
    Harmony harmony;
    double swing = 0;     // 0..0.5: delay of the off-beat sixteenths, as a share of one
    double reverb = 0.2;  // 0..1: room of the theme
    std::string cardTop, cardBottom, accent;  // "#rrggbb"
    std::string progression;                  // as written in the table

    /// Seconds of one beat (a quarter of the bar).
    double BeatSeconds() const { return timeLoop / 4.0; }
    /// The theme's name in lower case, the prefix of its beat ids.
    std::string Lower() const;
};

struct BeatDef {
    std::string id;     // "gym_01"
    std::string theme;  // BeatMode member
    int index = 1;      // 1..12
    Role role = Role::Beat;
    int cycle = 1;                // steps per clip: 1, 2 or 4
    int clips = 1;                // 1..3, played in order, one per cycle
    bool replayAnim = false;      // SlotConfig.isReplayAnimNextStep
    std::string instrument;       // synth patch name
    std::string pattern;          // pattern name
    std::string name;             // display name
    std::string colour, colour2;  // role colour scheme, "#rrggbb"
    std::string look;             // key=value;... character description
    bool rare = false;            // fancier beat, a good candidate for an ad lock

    /// Frames of one clip at 48 kHz: round(timeLoop x cycle x 48000).
    long ClipFrames(const ThemeDef& theme) const;
    /// Resource path of clip k (1-based), e.g. "Sound/Beats/Gym/gym_01_2".
    std::string ClipPath(int k) const;
};

/// The whole band: 14 themes in `BeatMode` order and 12 beats for each.
class BandTable {
public:
    /// Reads themes.csv and bands.csv from `dir`; throws std::runtime_error naming the file,
    /// line and column of the first bad cell, a missing theme or beat, or a duplicate.
    static BandTable Load(const std::string& dir);
    /// Builds from table texts (for tests).
    static BandTable Parse(const std::string& themesCsv, const std::string& bandsCsv);

    const std::vector<ThemeDef>& Themes() const { return themes; }
    const std::vector<BeatDef>& Beats() const { return beats; }
    /// The theme by name; throws std::out_of_range when unknown.
    const ThemeDef& Theme(const std::string& name) const;
    /// The 12 beats of a theme in number order.
    std::vector<const BeatDef*> BeatsOf(const std::string& theme) const;
    /// A beat by id; throws std::out_of_range when unknown.
    const BeatDef& Beat(const std::string& id) const;

    /// The 14 `BeatMode` members in enum order.
    static const std::array<const char*, 14>& ThemeNames();

private:
    std::vector<ThemeDef> themes;
    std::vector<BeatDef> beats;
};

}  // namespace contentgen

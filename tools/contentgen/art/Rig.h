#pragma once
// A character rig in the format of CONTENT.md (bones, slots in draw order, attachments,
// animations), built from the painted parts; it can also pose itself and draw a frame
// with Cairo, for the contact sheets and the theme cards.

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/art/CharacterPainter.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/synth/Note.h"

namespace contentgen::art {

struct RigKey {
    double time = 0;
    double a = 0, b = 0;  // rotate: a degrees; translate: a, b units; scale: a, b factors
    std::string curve = "smooth";
};
struct BoneTrack {
    std::vector<RigKey> rotate, translate, scale;
};
struct AttachmentKey {
    double time = 0;
    std::string name;
};
struct RigAnimation {
    double duration = 1;
    std::map<std::string, BoneTrack> bones;
    std::map<std::string, std::vector<AttachmentKey>> slots;
};
struct RigBone {
    std::string name, parent;
    double x = 0, y = 0;  // units, relative to the parent, y up
};
struct RigSlot {
    std::string name, bone, attachment;
};
struct RigAttachment {
    std::string sprite;   // "Rigs/Beats/gym_01,head"
    std::string part;     // the part's name in CharacterParts
    double x = 0, y = 0;  // units, relative to the slot's bone
};

class Rig {
public:
    std::vector<RigBone> bones;
    std::vector<RigSlot> slots;
    std::map<std::string, RigAttachment> attachments;
    std::map<std::string, RigAnimation> animations;

    /// The rig file's JSON text.
    std::string ToJson() const;

    /// Draws the rig posed at `time` of `animation` with the parts' images, the character
    /// origin at (x, y) of the context and `pixelsPerUnit` screen pixels per rig unit.
    void Draw(cairo_t* cr, const CharacterParts& parts, const std::string& animation, double time,
              double x, double y, double pixelsPerUnit) const;
};

/// Builds the rig of a beat's character: its bones from the skeleton, one attachment per
/// non-empty part (sprites named "<sheetPath>,<part>"), the "Play" animation (one cycle
/// long; bobs on every beat, opens the mouth on the accents of `events`) and "Idle".
Rig BuildRig(const ThemeDef& theme, const BeatDef& beat, const CharacterParts& parts,
             const std::string& sheetPath, const std::vector<Note>& events);

}  // namespace contentgen::art

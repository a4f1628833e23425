/*
 * Turns a painted character into a bone rig with Play and Idle animations, writes it as JSON and
 * can draw a pose of it with cairo. BuildRig converts the skeleton and part images from pixels
 * with y down to rig units with y up, then fills the tracks through AddBeatKeys. ToJson and Draw
 * both read the finished rig; Draw finds values between keys with Sample. Bones have to be listed
 * parents first, slots are listed back to front, and keys are expected in time order.
 */
#include "tools/contentgen/art/Rig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace contentgen::art {

namespace {

// Character pixels per rig unit. BuildRig divides by it and Draw undoes that for the images, so
// both have to use the same value.
constexpr double kPxPerUnit = 100.0;

double Round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// A rotation has a single value, taken from `a`; other kinds write both as x and y. The curve is
// left out when it is linear.
nlohmann::json KeysJson(const std::vector<RigKey>& keys, const char* kind) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& k : keys) {
        nlohmann::json j = {{"time", Round4(k.time)}};
        if (std::string(kind) == "rotate")
            j["value"] = Round4(k.a);
        else {
            j["x"] = Round4(k.a);
            j["y"] = Round4(k.b);
        }
        if (k.curve != "linear") j["curve"] = k.curve;
        arr.push_back(j);
    }
    return arr;
}

// Value of a track at time t (keys sorted); `identity` when the track is empty.
std::pair<double, double> Sample(const std::vector<RigKey>& keys, double t, double identity) {
    if (keys.empty()) return {identity, identity};
    // Times before the first key or after the last hold that key's value, so a track with one key
    // is constant.
    if (t <= keys.front().time) return {keys.front().a, keys.front().b};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& k0 = keys[i];
        const auto& k1 = keys[i + 1];
        // The comparison is strict, so at the exact time of a key the segment starting there
        // applies, and a stepped key takes effect at its own time. The curve used is that of the
        // segment's first key.
        if (t < k1.time) {
            double u = (t - k0.time) / std::max(k1.time - k0.time, 1e-9);
            if (k0.curve == "stepped")
                u = 0;
            else if (k0.curve == "smooth")
                u = u * u * (3 - 2 * u);
            return {k0.a + (k1.a - k0.a) * u, k0.b + (k1.b - k0.b) * u};
        }
    }
    return {keys.back().a, keys.back().b};
}

void AddBeatKeys(std::vector<RigKey>& track, double duration, double step, double onBeat,
                 double between, double phase = 0, double onB = 0, double betweenB = 0) {
    int n = static_cast<int>(std::lround(duration / step));
    for (int k = 0; k < n; ++k) {
        double t = k * step;
        track.push_back({t + phase * step, onBeat, onB, "smooth"});
        track.push_back({t + (phase + 0.5) * step, between, betweenB, "smooth"});
    }
    std::sort(track.begin(), track.end(),
              [](const RigKey& a, const RigKey& b) { return a.time < b.time; });
    // Wrap: keys pushed past the end move to the start so the loop closes.
    for (auto& k : track) {
        if (k.time >= duration) k.time -= duration;
    }
    std::sort(track.begin(), track.end(),
              [](const RigKey& a, const RigKey& b) { return a.time < b.time; });
    // A copy, because the insert below can move the elements of the vector.
    RigKey first = track.front();
    if (first.time > 1e-9) {
        // Value at 0 equals the value at the end: interpolate between the last and first.
        RigKey last = track.back();
        // The gap across the loop point. With duration 1 and keys 3 at 0.25 and -3 at 0.75 the gap
        // is 0.5 and time 0 lies halfway through it, so the key added at 0 has the value 0.
        double span = duration - last.time + first.time;
        double u = (duration - last.time) / span;
        u = u * u * (3 - 2 * u);
        track.insert(track.begin(), {0, last.a + (first.a - last.a) * u,
                                     last.b + (first.b - last.b) * u, "smooth"});
    }
    // Repeats the first key at the very end, so the last segment runs into the value the loop
    // starts with.
    RigKey end = track.front();
    end.time = duration;
    track.push_back(end);
}

}  // namespace

std::string Rig::ToJson() const {
    nlohmann::json j;
    // Set explicitly so that a rig without entries still writes an empty list; an untouched JSON
    // value would be written as null. The same goes for the objects below.
    j["bones"] = nlohmann::json::array();
    for (const auto& b : bones) {
        nlohmann::json bj = {{"name", b.name}};
        // The root has no parent and is written with its name alone.
        if (!b.parent.empty()) {
            bj["parent"] = b.parent;
            bj["x"] = Round4(b.x);
            bj["y"] = Round4(b.y);
            bj["rotation"] = 0;
            bj["scaleX"] = 1;
            bj["scaleY"] = 1;
        }
        j["bones"].push_back(bj);
    }
    j["slots"] = nlohmann::json::array();
    for (const auto& s : slots) {
        j["slots"].push_back({{"name", s.name},
                              {"bone", s.bone},
                              {"attachment", s.attachment},
                              {"color", "#ffffff"}});
    }
    j["attachments"] = nlohmann::json::object();
    for (const auto& [name, a] : attachments) {
        // The `part` of an attachment is not written; it serves only Draw, which looks up the
        // image by it.
        j["attachments"][name] = {{"sprite", a.sprite}, {"x", Round4(a.x)}, {"y", Round4(a.y)},
                                  {"rotation", 0},      {"scaleX", 1},      {"scaleY", 1}};
    }
    j["animations"] = nlohmann::json::object();
    for (const auto& [name, anim] : animations) {
        nlohmann::json aj = {{"duration", Round4(anim.duration)}};
        aj["bones"] = nlohmann::json::object();
        for (const auto& [bone, track] : anim.bones) {
            nlohmann::json tj = nlohmann::json::object();
            if (!track.rotate.empty()) tj["rotate"] = KeysJson(track.rotate, "rotate");
            if (!track.translate.empty()) tj["translate"] = KeysJson(track.translate, "translate");
            if (!track.scale.empty()) tj["scale"] = KeysJson(track.scale, "scale");
            aj["bones"][bone] = tj;
        }
        aj["slots"] = nlohmann::json::object();
        for (const auto& [slot, keys] : anim.slots) {
            nlohmann::json kj = nlohmann::json::array();
            for (const auto& k : keys) kj.push_back({{"time", Round4(k.time)}, {"name", k.name}});
            aj["slots"][slot] = {{"attachment", kj}};
        }
        j["animations"][name] = aj;
    }
    return j.dump(1) + "\n";
}

// Draws the pose at `time` with the root at (x, y) on the canvas. An unknown animation name gives
// the rest pose with the default attachments.
void Rig::Draw(cairo_t* cr, const CharacterParts& parts, const std::string& animation, double time,
               double x, double y, double pixelsPerUnit) const {
    const RigAnimation* anim = nullptr;
    auto it = animations.find(animation);
    if (it != animations.end()) anim = &it->second;
    // Repeats the animation: time 3 in a 2.4 second loop samples 0.6. The duration must not be 0.
    double t = anim ? std::fmod(time, anim->duration) : 0;
    // World matrices of the bones (in y-up units), parents before children.
    std::map<std::string, cairo_matrix_t> world;
    for (const auto& b : bones) {
        double rot = 0, tx = 0, ty = 0, sx = 1, sy = 1;
        if (anim) {
            auto bt = anim->bones.find(b.name);
            if (bt != anim->bones.end()) {
                rot = Sample(bt->second.rotate, t, 0).first;
                auto tr = Sample(bt->second.translate, t, 0);
                tx = tr.first;
                ty = tr.second;
                auto sc = Sample(bt->second.scale, t, 1);
                sx = sc.first;
                sy = sc.second;
            }
        }
        cairo_matrix_t local;
        // Each cairo matrix call is applied to points before those already in the matrix, so a
        // point is scaled, then rotated, then moved to the bone.
        cairo_matrix_init_translate(&local, b.x + tx, b.y + ty);
        cairo_matrix_rotate(&local, rot * M_PI / 180.0);
        cairo_matrix_scale(&local, sx, sy);
        cairo_matrix_t m = local;
        // Applies the local matrix first and the parent's after it, so moving the body carries
        // head and arms along. A parent listed later would still have an all-zero matrix here.
        if (!b.parent.empty()) cairo_matrix_multiply(&m, &local, &world[b.parent]);
        world[b.name] = m;
    }
    for (const auto& s : slots) {
        std::string att = s.attachment;
        if (anim) {
            auto st = anim->slots.find(s.name);
            if (st != anim->slots.end()) {
                for (const auto& k : st->second) {
                    // The last key at or before `t` wins, which relies on the keys being sorted;
                    // the margin absorbs rounding in the time.
                    if (k.time <= t + 1e-9) att = k.name;
                }
            }
        }
        auto a = attachments.find(att);
        if (a == attachments.end()) continue;
        const PartImage& img = parts.parts.at(a->second.part);
        if (img.Empty()) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The negative scale turns y upwards to match the bone matrices. The second negative scale
        // further down turns it back, so the image is upright and measured in pixels.
        cairo_scale(cr, pixelsPerUnit, -pixelsPerUnit);
        cairo_transform(cr, &world[s.bone]);
        cairo_translate(cr, a->second.x, a->second.y);
        cairo_scale(cr, 1.0 / kPxPerUnit, -1.0 / kPxPerUnit);
        // The origin is now the centre of the image. This offset puts canvas pixel (img.x, img.y)
        // on the upper left corner of the rectangle, which then limits the drawing to the part
        // itself.
        cairo_set_source_surface(cr, img.canvas->surface(), -img.w / 2.0 - img.x,
                                 -img.h / 2.0 - img.y);
        cairo_rectangle(cr, -img.w / 2.0, -img.h / 2.0, img.w, img.h);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

Rig BuildRig(const ThemeDef& theme, const BeatDef& beat, const CharacterParts& parts,
             const std::string& sheetPath, const std::vector<Note>& events) {
    Rig rig;
    const Skeleton& s = parts.skeleton;
    // Bone positions in character space (px, y down) and as rig values (units, y up).
    struct Pos {
        double x, y;
    };
    std::map<std::string, Pos> px = {{"root", {0, 0}},
                                     {"body", {0, s.hipY}},
                                     {"head", {0, s.neckY}},
                                     {"arm_l", {-s.shoulderX, s.shoulderY}},
                                     {"arm_r", {s.shoulderX, s.shoulderY}}};
    // Gives a bone's offset from its parent with the sign of y flipped: a neck 60 px above the hip
    // becomes y = 0.6.
    auto rel = [&](const std::string& bone, const std::string& parent) {
        return RigBone{bone, parent, (px[bone].x - px[parent].x) / kPxPerUnit,
                       -(px[bone].y - px[parent].y) / kPxPerUnit};
    };
    rig.bones.push_back({"root", "", 0, 0});
    rig.bones.push_back(rel("body", "root"));
    rig.bones.push_back(rel("head", "body"));
    rig.bones.push_back(rel("arm_l", "body"));
    rig.bones.push_back(rel("arm_r", "body"));

    struct SlotDef {
        const char* slot;
        const char* bone;
        const char* part;
    };
    // List order is drawing order, from the back to the hat. The legs hang on the root, which
    // neither animation moves, so the feet stay put while the body bobs.
    std::vector<SlotDef> order = {{"back", "body", "back"},      {"legs", "root", "legs"},
                                  {"body", "body", "body"},      {"arm_l", "arm_l", "arm_l"},
                                  {"arm_r", "arm_r", "arm_r"},   {"head", "head", "head"},
                                  {"eyes", "head", "eyes_open"}, {"mouth", "head", "mouth_closed"},
                                  {"face", "head", "face"},      {"hat", "head", "hat"}};
    // Stores the image centre relative to its bone. Bones have no rotation or scale at rest, so a
    // plain difference is enough. An empty image adds nothing and returns false, and its slot is
    // then left out.
    auto addAttachment = [&](const std::string& part, const std::string& bone) {
        const PartImage& img = parts.parts.at(part);
        if (img.Empty()) return false;
        RigAttachment a;
        a.sprite = sheetPath + "," + part;
        a.part = part;
        a.x = (img.CenterX() - px[bone].x) / kPxPerUnit;
        a.y = -(img.CenterY() - px[bone].y) / kPxPerUnit;
        rig.attachments[part] = a;
        return true;
    };
    for (const auto& d : order) {
        if (!addAttachment(d.part, d.bone)) continue;
        // The alternate image gets no slot; it is only registered so that slot keys can switch to
        // it by name.
        if (std::string(d.slot) == "eyes") addAttachment("eyes_blink", d.bone);
        if (std::string(d.slot) == "mouth") addAttachment("mouth_open", d.bone);
        rig.slots.push_back({d.slot, d.bone, d.part});
    }
    bool hasEyes = rig.attachments.count("eyes_open") && rig.attachments.count("eyes_blink");
    bool hasMouth = rig.attachments.count("mouth_open") && rig.attachments.count("mouth_closed");

    // Play: one cycle of the beat; everything moves with the beat of the bar.
    RigAnimation play;
    double b = theme.BeatSeconds();
    double d = theme.timeLoop * beat.cycle;
    play.duration = d;
    // The body is lowest on the beat and highest between beats: with 0.06 it moves from -0.06 to
    // +0.042 units. The scale below matches, wider and flatter on the beat.
    double bob = s.floats ? 0.09 : 0.06;
    AddBeatKeys(play.bones["body"].translate, d, b, 0, 0, 0, -bob, bob * 0.7);
    AddBeatKeys(play.bones["body"].scale, d, b, 1.05, 0.98, 0, 0.95, 1.03);
    AddBeatKeys(play.bones["head"].rotate, d, 2 * b, 5, -5, 0.25);
    AddBeatKeys(play.bones["head"].translate, d, b, 0, 0, 0.15, -0.03, 0.02);
    // Positive angles turn counterclockwise, so what hangs below the right shoulder swings
    // outwards and the left arm needs the opposite sign to mirror it.
    switch (beat.role) {
        case Role::Beat:
            AddBeatKeys(play.bones["arm_l"].rotate, d, 2 * b, 8, -40, 0);
            // Half of a two beat step is one beat, so this arm is out when the other is in.
            AddBeatKeys(play.bones["arm_r"].rotate, d, 2 * b, -8, 40, 0.5);
            break;
        case Role::Bass:
            AddBeatKeys(play.bones["arm_l"].rotate, d, b, -22, 0);
            AddBeatKeys(play.bones["arm_r"].rotate, d, b, 22, 0);
            break;
        case Role::Harmony:
            AddBeatKeys(play.bones["arm_l"].rotate, d, 2 * b, -18, 10, 0.25);
            AddBeatKeys(play.bones["arm_r"].rotate, d, 2 * b, -10, 18, 0.25);
            break;
        case Role::Melody:
            AddBeatKeys(play.bones["arm_r"].rotate, d, b, 110, 90, 0.25);
            AddBeatKeys(play.bones["arm_l"].rotate, d, 2 * b, -12, 6, 0.25);
            break;
        case Role::Voice:
            AddBeatKeys(play.bones["arm_r"].rotate, d, b, 60, 52, 0);
            AddBeatKeys(play.bones["arm_l"].rotate, d, b, -45, -10, 0.25);
            break;
        case Role::Effects:
            AddBeatKeys(play.bones["arm_l"].rotate, d, 2 * b, -70, -20, 0);
            AddBeatKeys(play.bones["arm_r"].rotate, d, 2 * b, 70, 20, 0);
            break;
    }
    if (hasMouth) {
        auto& keys = play.slots["mouth"];
        keys.push_back({0, "mouth_closed"});
        double openUntil = -1;
        // Expects events in time order; otherwise the keys would be out of order too. Only accents
        // that start before the loop ends open the mouth.
        for (const auto& e : events) {
            if (!e.accent || e.time >= d - 1e-6) continue;
            if (e.time < openUntil) continue;
            // Keeps the mouth open for at least 0.12 s and at most 0.6 of a beat. At 0.5 s per
            // beat a note of 0.05 s gives 0.12 and one of 1 s gives 0.3. The range is valid only
            // for beats of 0.2 s or longer.
            double close = e.time + std::clamp(e.dur, 0.12, 0.6 * b);
            // An accent at the time of the last key, such as one at 0, renames that key instead of
            // adding a second at the same time.
            if (!keys.empty() && std::abs(keys.back().time - e.time) < 1e-6)
                keys.back().name = "mouth_open";
            else
                keys.push_back({e.time, "mouth_open"});
            // Closing is capped just before the end, so the loop restarts with a closed mouth.
            keys.push_back({std::min(close, d - 0.01), "mouth_closed"});
            // Accents that start before this are skipped, so the mouth stays shut for at least
            // 0.04 s between openings.
            openUntil = close + 0.04;
        }
    }
    if (hasEyes) {
        // Blinks for 0.12 s shortly before the loop ends: with 0.5 s beats and a 4 s cycle, from
        // 3.7 to 3.82.
        double at = d - 0.6 * b;
        play.slots["eyes"] = {{0, "eyes_open"}, {at, "eyes_blink"}, {at + 0.12, "eyes_open"}};
    }
    rig.animations["Play"] = play;

    // Idle: breathing, a slow look around and a blink.
    RigAnimation idle;
    idle.duration = 2.4;
    // The step equals the duration, giving one slow cycle that ignores the theme's tempo. The body
    // is tallest, at 1.025, after 1.2 s.
    AddBeatKeys(idle.bones["body"].scale, 2.4, 2.4, 1.0, 1.0, 0, 1.0, 1.025);
    AddBeatKeys(idle.bones["head"].rotate, 2.4, 2.4, 3, -3, 0.2);
    AddBeatKeys(idle.bones["arm_l"].rotate, 2.4, 2.4, -3, 2, 0.1);
    AddBeatKeys(idle.bones["arm_r"].rotate, 2.4, 2.4, 3, -2, 0.1);
    if (s.floats) AddBeatKeys(idle.bones["body"].translate, 2.4, 2.4, 0, 0, 0, 0.04, -0.04);
    if (hasEyes) idle.slots["eyes"] = {{0, "eyes_open"}, {1.9, "eyes_blink"}, {2.02, "eyes_open"}};
    rig.animations["Idle"] = idle;
    return rig;
}

}  // namespace contentgen::art

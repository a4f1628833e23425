/*
 * Turns a parsed ".rig" document into a Rig, replacing the names in the file by indices into the
 * rig's lists. Rig::FromValue drives a RigReader, which appends to the rig as it reads, so each
 * lookup sees just what has been added so far. That is why bones and attachments come before
 * slots, and animations come last. A fault does not stop the reading: a placeholder takes the bad
 * value's place, the error count goes up, and the whole rig is dropped at the end if the count is
 * not zero.
 */
#include "platform/engine/animation/Rig.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/JsonResourceLoader.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/resources/Value.h"

namespace engine {
namespace {

// Reads one ".rig" document; every fault is logged with the file and the place in it.
class RigReader {
public:
    // The rig is held by reference and filled in place, so it must outlive the reader.
    RigReader(const std::string& where, Rig& rig) : where_(where), rig_(rig) {}

    // Faults so far; FromValue hands out the rig only while this is 0.
    int errors = 0;

    // Counts the fault and returns normally, so the caller has to carry on with some usable value.
    // Reporting a fault through Log alone would let a broken rig through.
    template <typename... Args>
    void Fail(fmt::format_string<Args...> f, Args&&... args) {
        ++errors;
        Log::Error("rig '{}': {}", where_, fmt::format(f, std::forward<Args>(args)...));
    }

    // A number member (absent: `def`); a member of another kind is a fault.
    float Number(const Value& obj, const char* key, float def, const std::string& place) {
        const Value* v = obj.Get(key);
        if (!v) return def;
        if (!v->isNumber()) {
            Fail("{}: '{}' must be a number", place, key);
            return def;
        }
        return v->AsFloat();
    }

    // Null counts as absent here, while Number treats a null member as a fault. Absent is a fault
    // only when `required` is set; a value of another kind is one either way.
    std::string Text(const Value& obj, const char* key, const std::string& place, bool required) {
        const Value* v = obj.Get(key);
        if (!v || v->isNull()) {
            if (required) Fail("{}: '{}' is missing", place, key);
            return {};
        }
        if (!v->isString()) {
            Fail("{}: '{}' must be a text", place, key);
            return {};
        }
        return v->AsString();
    }

    Color ColorOf(const Value& v, const std::string& place) {
        Color c;
        LoadContext ctx;
        std::string err;
        // The codec only describes the problem in `err`; passing it through Fail adds the place
        // and makes it count against the rig.
        if (!FieldCodec<Color>::Read(v, c, ctx, err)) Fail("{}: {}", place, err);
        return c;
    }

    // No "curve" means linear. An unknown word also returns Linear, but only as a placeholder,
    // since the fault already rules the rig out.
    CurveType Curve(const Value& key, const std::string& place) {
        std::string c = Text(key, "curve", place, false);
        if (c.empty() || c == "linear") return CurveType::Linear;
        if (c == "stepped") return CurveType::Stepped;
        if (c == "smooth") return CurveType::Smooth;
        Fail("{}: curve '{}' is not linear, stepped or smooth", place, c);
        return CurveType::Linear;
    }

    // The name of item `index` of a list of `kind`s; `place` becomes "kind 'name'" for the
    // messages that follow. A missing or repeated name is a fault.
    std::string ItemName(const Value& item, const char* kind, size_t index,
                         bool taken(const Rig&, const std::string&), std::string& place) {
        // The index stands in until the name is known, so a missing name is reported as "bone 3"
        // and later faults as "bone 'arm'".
        place = fmt::format("{} {}", kind, index);
        std::string name = Text(item, "name", place, true);
        if (!name.empty()) place = fmt::format("{} '{}'", kind, name);
        // Must run before the caller appends the item, or the item would find itself and count as
        // a repeat.
        if (taken(rig_, name)) Fail("{}: the name is used twice", place);
        return name;
    }

    void Bones(const Value* list) {
        if (!list || !list->isArray() || list->size() == 0) {
            Fail("'bones' must be a list of at least one bone");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Value& b = (*list)[i];
            std::string place;
            BoneData d;
            d.name = ItemName(
                b, "bone", i, [](const Rig& r, const std::string& n) { return r.FindBone(n) >= 0; },
                place);
            std::string parent = Text(b, "parent", place, false);
            if (!parent.empty()) {
                // The bone itself is appended only at the end of the loop body, so this finds
                // earlier bones only. A bone naming itself or a later one is a fault, which rules
                // out cycles and keeps each parent's index below its child's.
                // Skeleton::UpdateWorldTransform relies on that order.
                d.parent = rig_.FindBone(parent);
                if (d.parent < 0)
                    Fail("{}: parent '{}' is not a bone listed before it", place, parent);
            }
            d.position = {Number(b, "x", 0.f, place), Number(b, "y", 0.f, place)};
            d.rotation = Number(b, "rotation", 0.f, place);
            // Scale defaults to 1 on each axis, where position and rotation default to 0, so a
            // bone that gives none of them sits exactly on its parent.
            d.scale = {Number(b, "scaleX", 1.f, place), Number(b, "scaleY", 1.f, place)};
            rig_.bones.push_back(std::move(d));
        }
    }

    void Attachments(const Value* map) {
        if (!map) return;
        if (!map->isObject()) {
            Fail("'attachments' must be an object of named attachments");
            return;
        }
        for (const auto& [name, a] : map->members()) {
            std::string place = "attachment '" + name + "'";
            AttachmentData d;
            d.name = name;
            std::string sprite = Text(a, "sprite", place, true);
            if (!sprite.empty()) {
                // A sprite that cannot be loaded fails the whole rig, so a rig that loads has no
                // attachment whose named sprite was not found.
                d.sprite = Sprite::Load(sprite);
                if (!d.sprite) Fail("{}: sprite '{}' was not found", place, sprite);
            }
            d.position = {Number(a, "x", 0.f, place), Number(a, "y", 0.f, place)};
            d.rotation = Number(a, "rotation", 0.f, place);
            d.scale = {Number(a, "scaleX", 1.f, place), Number(a, "scaleY", 1.f, place)};
            // The position in this list is the index that slots and attachment keys store, so the
            // order must not change once slots are read.
            rig_.attachments.push_back(std::move(d));
        }
    }

    // An attachment name: "" or null shows nothing; anything else must be an attachment.
    int AttachmentRef(const Value* v, const std::string& place) {
        // Showing nothing on purpose and a faulty reference both give -1; only the error count
        // tells them apart.
        if (!v || v->isNull() || (v->isString() && v->AsString().empty())) return -1;
        if (!v->isString()) {
            Fail("{}: an attachment is named by a text", place);
            return -1;
        }
        int i = rig_.FindAttachment(v->AsString());
        if (i < 0) Fail("{}: attachment '{}' is not in 'attachments'", place, v->AsString());
        return i;
    }

    void Slots(const Value* list) {
        if (!list) return;
        if (!list->isArray()) {
            Fail("'slots' must be a list");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Value& s = (*list)[i];
            std::string place;
            SlotData d;
            d.name = ItemName(
                s, "slot", i, [](const Rig& r, const std::string& n) { return r.FindSlot(n) >= 0; },
                place);
            std::string bone = Text(s, "bone", place, true);
            d.bone = rig_.FindBone(bone);
            // A missing bone was already reported by Text, so only a name that was given and not
            // found is reported here. Index 0 is a placeholder that lets the rest of the slot be
            // read.
            if (d.bone < 0) {
                if (!bone.empty()) Fail("{}: bone '{}' is not in the rig", place, bone);
                d.bone = 0;
            }
            d.attachment = AttachmentRef(s.Get("attachment"), place);
            // Without a "color" the slot keeps the default of SlotData.
            if (const Value* c = s.Get("color")) d.color = ColorOf(*c, place);
            rig_.slots.push_back(std::move(d));
        }
    }

    // The keys of one timeline: a list of objects with non-decreasing "time".
    template <class K, class ReadValue>
    std::vector<K> Keys(const Value& list, const std::string& place, float& lastTime,
                        ReadValue read) {
        // `read` fills in what is special to the key type, after the time has been checked.
        // `lastTime` is shared by all timelines of an animation and ends up as the latest key time
        // among them.
        std::vector<K> out;
        if (!list.isArray()) {
            Fail("{}: keys must be a list", place);
            return out;
        }
        // Below any valid time, so a first key at 0 passes.
        float prev = -1.f;
        for (size_t i = 0; i < list.size(); ++i) {
            const Value& k = list[i];
            std::string kp = fmt::format("{}, key {}", place, i);
            if (!k.isObject() || !k.Get("time") || !k.Get("time")->isNumber()) {
                Fail("{}: needs a \"time\" in seconds", kp);
                // A key without a usable time is left out; the keys after it are still checked
                // against the last one that had a time.
                continue;
            }
            K key;
            key.time = k.Get("time")->AsFloat();
            // Equal times are allowed and make a sudden jump: with keys at 1 and 1, the second
            // one's value holds from time 1 on. The sampling code searches by time and needs this
            // order.
            if (key.time < 0.f || key.time < prev)
                Fail("{}: time {} is before the key ahead of it", kp, key.time);
            // Taken over even after a fault, so times 0, 2, 1, 1.5 give one message, for the 1,
            // and not a second for the 1.5.
            prev = key.time;
            lastTime = std::max(lastTime, key.time);
            read(k, key, kp);
            out.push_back(std::move(key));
        }
        return out;
    }

    void Animation(const std::string& name, const Value& a) {
        std::string place = "animation '" + name + "'";
        RigAnimation anim;
        anim.name = name;
        // Raised by Keys for each bone, slot and event timeline below; it serves as the default
        // duration and as the check on a given one.
        float lastKey = 0.f;
        if (const Value* bones = a.Get("bones")) {
            for (const auto& [boneName, tl] : bones->members()) {
                std::string bp = place + ", bone '" + boneName + "'";
                BoneTimeline t;
                t.bone = rig_.FindBone(boneName);
                // Reading goes on with index -1, so faults in this bone's keys are reported in the
                // same load.
                if (t.bone < 0) Fail("{}: not a bone of the rig", bp);
                for (const auto& [kind, keys] : tl.members()) {
                    std::string kp = bp + ", " + kind;
                    if (kind == "rotate") {
                        t.rotate = Keys<FloatKey>(
                            keys, kp, lastKey,
                            [&](const Value& k, FloatKey& key, const std::string& p) {
                                key.value = Number(k, "value", 0.f, p);
                                key.curve = Curve(k, p);
                            });
                    } else if (kind == "translate" || kind == "scale") {
                        // An axis left out of a key must change nothing: scale is multiplied onto
                        // the setup pose, so it defaults to 1, and translate is added, so it
                        // defaults to 0. A scale key with only "x": 2 gives (2, 1).
                        float def = kind == "scale" ? 1.f : 0.f;
                        auto keysOut = Keys<Vec2Key>(
                            keys, kp, lastKey,
                            [&](const Value& k, Vec2Key& key, const std::string& p) {
                                key.value = {Number(k, "x", def, p), Number(k, "y", def, p)};
                                key.curve = Curve(k, p);
                            });
                        (kind == "scale" ? t.scale : t.translate) = std::move(keysOut);
                    } else {
                        Fail("{}: '{}' is not rotate, translate or scale", bp, kind);
                    }
                }
                anim.bones.push_back(std::move(t));
            }
        }
        if (const Value* slots = a.Get("slots")) {
            for (const auto& [slotName, tl] : slots->members()) {
                std::string sp = place + ", slot '" + slotName + "'";
                SlotTimeline t;
                t.slot = rig_.FindSlot(slotName);
                if (t.slot < 0) Fail("{}: not a slot of the rig", sp);
                for (const auto& [kind, keys] : tl.members()) {
                    std::string kp = sp + ", " + kind;
                    if (kind == "attachment") {
                        t.attachment = Keys<AttachmentKey>(
                            keys, kp, lastKey,
                            [&](const Value& k, AttachmentKey& key, const std::string& p) {
                                // A key without a "name", or with a null or empty one, hides the
                                // slot's attachment from that time on.
                                key.attachment = AttachmentRef(k.Get("name"), p);
                            });
                    } else if (kind == "color") {
                        t.color = Keys<ColorKey>(
                            keys, kp, lastKey,
                            [&](const Value& k, ColorKey& key, const std::string& p) {
                                if (const Value* c = k.Get("color"))
                                    key.value = ColorOf(*c, p);
                                else
                                    Fail("{}: needs a \"color\"", p);
                                key.curve = Curve(k, p);
                            });
                    } else {
                        Fail("{}: '{}' is not attachment or color", sp, kind);
                    }
                }
                anim.slots.push_back(std::move(t));
            }
        }
        if (const Value* events = a.Get("events")) {
            // Events share `lastKey` with the pose keys, so a late event lengthens an animation
            // that gives no duration.
            anim.events = Keys<AnimationEventKey>(
                *events, place + ", events", lastKey,
                [&](const Value& k, AnimationEventKey& key, const std::string& p) {
                    key.name = Text(k, "name", p, true);
                });
        }
        // With the last rotate key at 0.8 and an event at 1.2, the duration is 1.2. A given
        // duration of 2 holds the final values for the rest, and a given 1 is a fault because the
        // event would lie beyond the end.
        anim.duration = lastKey;
        if (const Value* d = a.Get("duration")) {
            if (!d->isNumber() || d->AsFloat() < 0.f)
                Fail("{}: 'duration' must be seconds, 0 or more", place);
            else
                anim.duration = d->AsFloat();
            // After a bad "duration" the value is still `lastKey`, so this does not add a second
            // message for the same mistake.
            if (lastKey > anim.duration)
                Fail("{}: a key at {} s lies after the duration {} s", place, lastKey,
                     anim.duration);
        }
        rig_.animations.push_back(std::move(anim));
    }

private:
    std::string where_;
    Rig& rig_;
};

// Linear search with an exact match; the first of several equal names wins, and an empty list
// gives -1.
template <class T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int Rig::FindBone(const std::string& name) const {
    return IndexByName(bones, name);
}
int Rig::FindSlot(const std::string& name) const {
    return IndexByName(slots, name);
}
int Rig::FindAttachment(const std::string& name) const {
    return IndexByName(attachments, name);
}

// The pointer goes into `animations`, so it lasts only as long as the rig lives and that list is
// not changed.
const RigAnimation* Rig::FindAnimation(const std::string& name) const {
    int i = IndexByName(animations, name);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

std::shared_ptr<Rig> Rig::FromValue(const Value& doc, const std::string& where) {
    auto rig = std::make_shared<Rig>();
    rig->path = where;
    RigReader r(where, *rig);
    if (!doc.isObject()) {
        r.Fail("the file must hold a JSON object");
        return nullptr;
    }
    // Slots look up both bones and attachments, and animations look up all three lists, so these
    // calls cannot be reordered.
    r.Bones(doc.Get("bones"));
    r.Attachments(doc.Get("attachments"));
    r.Slots(doc.Get("slots"));
    // Animations are optional: a rig without them loads and can still show its setup pose.
    if (const Value* anims = doc.Get("animations")) {
        if (!anims->isObject())
            r.Fail("'animations' must be an object of named animations");
        else
            for (const auto& [name, a] : anims->members()) r.Animation(name, a);
    }
    return r.errors == 0 ? rig : nullptr;
}

void RegisterRigLoader() {
    RegisterJsonResourceLoader<Rig>(".rig");
}

}  // namespace engine

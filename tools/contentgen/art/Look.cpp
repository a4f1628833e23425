/*
 * Turns the semicolon-separated `key=value` text of a beat into a filled Look. ParseLook starts
 * from the struct's defaults and the beat's two colours, then applies the items from left to
 * right, so a repeated key keeps its last value. Words from a fixed vocabulary are checked against
 * Allowed() before they are stored, while colours go through Color::Hex. Rules that depend on
 * several keys run after the loop, so items may come in any order.
 */
#include "tools/contentgen/art/Look.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace contentgen::art {

namespace {

// Keys without an entry here, such as skin, number and the colour keys, skip the vocabulary check.
// A new word for a listed key must be added here, or ParseLook rejects it.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> a = {
        {"species", {"human", "baby", "ghost", "rat", "cat", "dog", "frog", "fruit", "creature"}},
        {"head",
         {"apple", "banana", "orange", "watermelon", "grape", "pineapple", "strawberry", "pear",
          "cherry", "lemon", "peach", "kiwi", "shark", "cup", "log", "blob", "croc", "toaster",
          "brain"}},
        {"hair",
         {"none", "short", "buzz", "spiky", "mohawk", "swoop", "bob", "long", "ponytail",
          "pigtails", "bun", "curly", "side", "bald", "tuft"}},
        {"hat",
         {"none", "headband", "cap", "capback", "veil", "tophat", "beanie", "gradcap", "bonnet",
          "partyhat", "hood", "crown", "bow", "flower", "beret", "flatcap", "headphones",
          "propeller"}},
        {"outfit",
         {"tank", "tee", "suit", "tux", "dress", "gown", "tracksuit", "jumpsuit", "cardigan",
          "shirt", "onesie", "hoodie", "uniform", "overalls", "jersey", "robe", "vest"}},
        {"face",
         {"none", "glasses", "sunglasses", "shades", "monocle", "mustache", "beard", "mask_circle",
          "mask_triangle", "mask_square", "pacifier", "bib"}},
        {"eyes", {"normal", "wide", "sleepy", "hollow", "spiral"}},
        {"prop", {"none",    "dumbbell", "kettlebell", "bottle",  "whistle",    "bouquet",
                  "rings",   "book",     "mic",        "bell",    "harp",       "lantern",
                  "candle",  "chain",    "cane",       "laptop",  "mug",        "phone",
                  "rattle",  "duck",     "balloon",    "guitar",  "drumsticks", "pencil",
                  "maracas", "cheese",   "boombox",    "airhorn", "fan"}},
        {"back", {"none", "veil", "backpack"}},
    };
    return a;
}

// A listed name is swapped for its hex string, so "tan" becomes "#f0b98d"; other text goes to
// Color::Hex unchanged.
Color SkinTone(const std::string& v) {
    static const std::map<std::string, std::string> tones = {{"pale", "#ffe6d4"},
                                                             {"light", "#ffd7b5"},
                                                             {"tan", "#f0b98d"},
                                                             {"brown", "#c98a5e"},
                                                             {"dark", "#8d5a3b"}};
    auto it = tones.find(v);
    return Color::Hex(it != tones.end() ? it->second : v);
}

}  // namespace

Look ParseLook(const BeatDef& beat) {
    Look look;
    look.role = Color::Hex(beat.colour);
    look.role2 = Color::Hex(beat.colour2);
    // Set before the loop so that an outfitColor item can override it. No key sets outfitColor2,
    // so it stays equal to role2.
    look.outfitColor = look.role;
    look.outfitColor2 = look.role2;
    std::istringstream in(beat.look);
    std::string item;
    while (std::getline(in, item, ';')) {
        // Tolerates doubled separators: "hair=bob;;hat=cap" yields an empty middle item. Spaces
        // are not trimmed, so " hat=cap" fails as an unknown key.
        if (item.empty()) continue;
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            throw std::invalid_argument(
                fmt::format("{0}: look item '{1}' has no '='", beat.id, item));
        }
        // Splits at the first '=', so "number=a=b" gives the value "a=b".
        std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        // Both hands share one prop vocabulary. An unknown key finds no entry and passes on to the
        // final else below.
        auto allowed = Allowed().find(key == "prop2" ? "prop" : key);
        if (allowed != Allowed().end() && !allowed->second.count(value)) {
            throw std::invalid_argument(fmt::format(
                "{0}: look {1}='{2}' is not one of the known values", beat.id, key, value));
        }
        // Errors raised inside as std::invalid_argument, including "unknown key", are rethrown
        // with the beat id and the whole item in front.
        try {
            if (key == "species")
                look.species = value;
            else if (key == "head")
                look.head = value;
            else if (key == "skin")
                look.skin = SkinTone(value);
            else if (key == "hair")
                look.hair = value;
            else if (key == "hairColor")
                look.hairColor = Color::Hex(value);
            else if (key == "hat")
                look.hat = value;
            else if (key == "hatColor") {
                look.hatColor = Color::Hex(value);
                look.hatColorSet = true;
            } else if (key == "outfit")
                look.outfit = value;
            else if (key == "outfitColor")
                look.outfitColor = Color::Hex(value);
            else if (key == "number")
                look.number = value;
            else if (key == "face")
                look.face = value;
            else if (key == "eyes")
                look.eyes = value;
            else if (key == "prop")
                look.prop = value;
            else if (key == "prop2")
                look.prop2 = value;
            else if (key == "back")
                look.back = value;
            else
                throw std::invalid_argument("unknown key");
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(
                fmt::format("{0}: look item '{1}': {2}", beat.id, item, e.what()));
        }
    }
    // Waits for the whole text because head may precede species. An empty "head=" has already
    // failed the vocabulary check, so this catches a missing key.
    if ((look.species == "fruit" || look.species == "creature") && look.head.empty()) {
        throw std::invalid_argument(fmt::format("{0}: a {1} needs head=", beat.id, look.species));
    }
    // The flag keeps an explicit hatColor from being overwritten. The default blends the role
    // colours and ignores any outfitColor item.
    if (!look.hatColorSet) look.hatColor = look.role2.Mix(look.role, 0.35);
    return look;
}

}  // namespace contentgen::art

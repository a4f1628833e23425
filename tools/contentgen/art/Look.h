#pragma once
// How a beat's character is drawn, parsed from the look column of bands.csv
// ("species=human;hair=bob;hat=cap;outfit=tracksuit;number=067;prop=whistle"):
//   species  human baby ghost rat cat dog frog fruit creature
//   head     fruit: apple banana orange watermelon grape pineapple strawberry pear cherry
//            lemon peach kiwi; creature: shark cup log blob croc toaster brain
//   skin     pale light tan brown dark, or #rrggbb
//   hair     none short buzz spiky mohawk swoop bob long ponytail pigtails bun curly side
//            bald tuft;  hairColor #rrggbb
//   hat      none headband cap capback veil tophat beanie gradcap bonnet partyhat hood crown
//            bow flower beret flatcap headphones propeller;  hatColor #rrggbb
//   outfit   tank tee suit tux dress gown tracksuit jumpsuit cardigan shirt onesie hoodie
//            uniform overalls jersey robe vest;  outfitColor #rrggbb;  number (on the back)
//   face     none glasses sunglasses shades monocle mustache beard mask_circle
//            mask_triangle mask_square pacifier bib
//   eyes     normal wide sleepy hollow spiral
//   prop, prop2  (right, left hand) none dumbbell kettlebell bottle whistle bouquet rings
//            book mic bell harp lantern candle chain cane laptop mug phone rattle duck
//            balloon guitar drumsticks pencil maracas cheese boombox airhorn fan
//   back     none veil backpack
// The colours of the role (bands.csv colour, colour2) dress the outfit unless given here.

#include <string>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

struct Look {
    std::string species = "human";
    std::string head;
    Color skin = Color::Hex("#ffd7b5");
    std::string hair = "short";
    Color hairColor = Color::Hex("#3b2a20");
    std::string hat = "none";
    Color hatColor;
    bool hatColorSet = false;
    std::string outfit = "tee";
    Color outfitColor, outfitColor2;
    std::string number;
    std::string face = "none";
    std::string eyes = "normal";
    std::string prop = "none", prop2 = "none";
    std::string back = "none";
    Color role, role2;  // the beat's colour scheme
};

/// Parses a beat's look; throws std::invalid_argument naming the beat and the bad key or
/// value.
Look ParseLook(const BeatDef& beat);

}  // namespace contentgen::art

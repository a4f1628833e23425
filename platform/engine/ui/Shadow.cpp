/*
 * Writes the offsets of the effect's copies into `out` and returns how many entries were filled.
 */
#include "platform/engine/ui/Shadow.h"

namespace engine {

int Shadow::Offsets(Vec2 out[4]) const {
    out[0] = effectDistance;
    return 1;
}

int Outline::Offsets(Vec2 out[4]) const {
    Vec2 d = effectDistance;
    out[0] = {d.x, d.y};
    out[1] = {d.x, -d.y};
    out[2] = {-d.x, d.y};
    out[3] = {-d.x, -d.y};
    return 4;
}

}  // namespace engine

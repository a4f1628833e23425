#include "app/BeatmixApp.h"

#include <cstdio>

namespace beatmix {

int RunBeatmix(int, char**) {
    std::puts("beatmix: the engine is not built yet");
    return 0;
}

}  // namespace beatmix

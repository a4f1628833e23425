/*
 * Passes the command line on unchanged and returns RunBeatmix's result as the exit code.
 */
#include "app/BeatmixApp.h"

int main(int argc, char** argv) {
    return beatmix::RunBeatmix(argc, argv);
}

// The game in a real window on SDL's software renderer, the renderer a window falls back to
// on a machine without GL: under a virtual display (Xvfb, started here through xvfb-run), the
// executable plays a player's scripted session on the Gym stage and saves frames. It must not
// crash, must run on the software renderer, and the stage frame must show what the headless
// renderer draws of the same moment of the same session (characters move between the two runs;
// the stage, the band and the screens must match).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

// Runs a shell command line; its exit code (-1 when it could not run or was killed).
int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// Mean absolute difference of the colour channels of two pictures of one size, 0..255.
double MeanDifference(SDL_Surface* a, SDL_Surface* b) {
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x)
            if (x % 4 != 3) sum += std::abs(pa[x] - pb[x]);
    }
    return sum / (3.0 * a->w * a->h);
}

SDL_Surface* LoadRgba(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

TEST(WindowSession, ThePlayersSessionRunsInAWindowOnTheSoftwareRendererAndDrawsAsHeadless) {
    ASSERT_EQ(RunShell("command -v xvfb-run > /dev/null"), 0)
        << "xvfb-run is needed (scripts/setup installs xvfb)";
    testsupport::TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    const auto script = dir.path() / "session.txt";
    // Screen points are the 450 x 1050 window's (lower-left origin): first the collapse control
    // of the banner that opens expanded over the foot of the home screen.
    // The awaits hold the later steps until the screen they need is there: a window runs in
    // real time, as fast as the build draws (the sanitizers' build draws a few frames a second).
    // The Baby card stands clear of the banner that opens expanded over the foot of the home
    // screen.
    const std::string bar = "CanvasGameplay/UIGameplay (1)/bar/ContentBeat/";
    std::ofstream(script)
        << "at 0 await CanvasHome/UIHome (1)\n"
           "at 1.5 click CanvasHome/UIHome (1)/modeList/viewport/containMode/Baby\n"
           "at 1.6 await CanvasPopupGameplay/PopupTutorial (1)\n"
           "at 2.5 click CanvasPopupGameplay/PopupTutorial (1)/panel/bt_close\n"
           "at 3.5 drag "
        << bar
        << "baby_01 -> GameplayMgr/containSlots/row_0/p0\n"
           "at 4.5 drag "
        << bar
        << "baby_03 -> GameplayMgr/containSlots/row_0/p2\n"
           "at 5.5 drag "
        << bar
        << "baby_04 -> GameplayMgr/containSlots/row_1/p1\n"
           "at 8 screenshot "
        << (dir.path() / "stage.png").string()
        << "\n"
           "at 9 click CanvasGameplay/UIGameplay (1)/top/bt_home\n"
           "at 9.1 await CanvasHome/UIHome (1)\n"
           "at 11 quit\n";
    const std::string game = Quoted(BEATMIX_EXECUTABLE);
    const std::string common = " --seconds 200 --seed 3 --script " + Quoted(script);

    // The window first, under its own virtual display.
    // (The sanitizers' build reports the one buffer the window's D-Bus client keeps.)
    const std::string window =
        "SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
        Quoted(std::filesystem::path(BEATMIX_TEST_DATA) / "window-lsan.supp") +
        " timeout 300 xvfb-run -a -s '-screen 0 1280x1280x24' " + game + " --window 450x1050" +
        common + " --data-dir " + Quoted(dir.path() / "window-data") + " --screenshot " +
        Quoted(dir.path() / "home-window.png") + " > " + Quoted(dir.path() / "window.log") +
        " 2>&1";
    EXPECT_EQ(RunShell(window), 0) << ReadAll(dir.path() / "window.log");
    std::error_code ec;
    std::filesystem::rename(dir.path() / "stage.png", dir.path() / "stage-window.png", ec);
    const std::string log = ReadAll(dir.path() / "window.log");
    EXPECT_NE(log.find("window renderer: software"), std::string::npos) << log;
    EXPECT_EQ(log.find("script line"), std::string::npos)
        << "every scripted step found its object:\n"
        << log;

    // The same session headless, at the window's size.
    const std::string headless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 " + game +
                                 " --headless --screen 450x1050" + common + " --data-dir " +
                                 Quoted(dir.path() / "headless-data") + " > " +
                                 Quoted(dir.path() / "headless.log") + " 2>&1";
    ASSERT_EQ(RunShell(headless), 0) << ReadAll(dir.path() / "headless.log");

    SDL_Surface* inWindow = LoadRgba(dir.path() / "stage-window.png");
    SDL_Surface* alone = LoadRgba(dir.path() / "stage.png");
    ASSERT_NE(inWindow, nullptr) << "the window saved no stage frame";
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(inWindow->w, 450);
    EXPECT_EQ(inWindow->h, 1050);
    ASSERT_EQ(inWindow->w, alone->w);
    ASSERT_EQ(inWindow->h, alone->h);
    EXPECT_LT(MeanDifference(inWindow, alone), 6.0);
    // The home screen, the frame saved at the end of the window's run, is no stage frame.
    SDL_Surface* home = LoadRgba(dir.path() / "home-window.png");
    ASSERT_NE(home, nullptr);
    EXPECT_GT(MeanDifference(home, alone), 20.0);
    SDL_FreeSurface(inWindow);
    SDL_FreeSurface(alone);
    SDL_FreeSurface(home);
}

}  // namespace

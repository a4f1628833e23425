// Memory follows what is on screen: a player builds a band on the Gym stage and goes home;
// the theme's characters, icons and beat clips are let go, while the home screen's own
// pictures stay uploaded; the next visit brings the theme back, singing and drawn as before.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "support/GameSession.h"

using namespace session;

namespace {

const std::string kTutorial = "CanvasPopupGameplay/PopupTutorial (1)";

void Draw() {
    engine::Canvas::RefreshAll();
    engine::Graphics::RenderFrame();
}

// Sheets under `prefix` whose pictures are on the device.
int UploadedSheets(const std::string& prefix) {
    int n = 0;
    engine::Resources::ForEachLoaded<engine::SpriteSheet>(
        [&](const std::string& path, engine::SpriteSheet& s) {
            if (path.rfind(prefix, 0) == 0 && s.texture && s.texture->uploaded()) ++n;
        });
    return n;
}

// Clips under `prefix` holding decoded samples.
int DecodedClips(const std::string& prefix) {
    int n = 0;
    engine::Resources::ForEachLoaded<engine::AudioClip>(
        [&](const std::string& path, engine::AudioClip& c) {
            if (path.rfind(prefix, 0) == 0 && c.isLoaded()) ++n;
        });
    return n;
}

double PeakOver(GameSession& g, double seconds) {
    engine::AudioEngine::StartCapture();
    g.harness().Advance(seconds);
    double peak = 0;
    for (float s : engine::AudioEngine::TakeCapture())
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    engine::AudioEngine::StopCapture();
    return peak;
}

void BuildABand(GameSession& g) {
    g.Tap(ThemeCard("Gym"));
    g.AwaitCurtain();
    if (Shown(kTutorial)) g.Tap(kTutorial + "/panel/bt_close");
    g.DragBeat("gym_01", SlotPoint(0, 0));
    g.DragBeat("gym_03", SlotPoint(0, 2));
    ASSERT_EQ(Stage().CountSlotFilled(), 2);
}

TEST(ThemeContentRelease, AThemeGoesWhenThePlayerGoesHomeAndComesBackOnTheNextVisit) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    Draw();
    engine::Texture& cards = *engine::Resources::Load<engine::SpriteSheet>("UI/Themes")->texture;
    engine::Texture& backdrop =
        *engine::Resources::Load<engine::Sprite>("Backgrounds/Disco")->texture;
    ASSERT_TRUE(cards.uploaded());
    ASSERT_TRUE(backdrop.uploaded());

    BuildABand(g);
    EXPECT_GT(PeakOver(g, 2.0), 0.05);
    Draw();
    // Out of sight on the stage, the home screen's pictures stay on the device.
    EXPECT_TRUE(cards.uploaded());
    EXPECT_TRUE(backdrop.uploaded());
    EXPECT_GE(UploadedSheets("Rigs/Beats/gym_"), 2);
    EXPECT_GE(UploadedSheets("Icons/Beats/Gym"), 1);
    EXPECT_GE(DecodedClips("Sound/Beats/Gym/"), 2);

    // Home: the theme is let go.
    g.Tap(PlayButton("bt_home"));
    g.AwaitCurtain();
    g.harness().Advance(0.5);
    Draw();
    EXPECT_EQ(UploadedSheets("Rigs/Beats/gym_"), 0);
    EXPECT_EQ(UploadedSheets("Icons/Beats/Gym"), 0);
    EXPECT_EQ(DecodedClips("Sound/Beats/Gym/"), 0);

    // The next visit: the band sings and is drawn again.
    BuildABand(g);
    EXPECT_GT(PeakOver(g, 2.0), 0.05);
    Draw();
    EXPECT_GE(UploadedSheets("Rigs/Beats/gym_"), 2);
    EXPECT_GE(DecodedClips("Sound/Beats/Gym/"), 2);
    EXPECT_FALSE(engine::Log::Contains("cannot be read"));
}

}  // namespace

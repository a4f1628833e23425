// UI tweens reach their end values, end quietly with their target, run on the clock they
// name, and punches come to rest.

#include <cmath>
#include <functional>
#include <string>

#include "UIFixture.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/UITweens.h"

using namespace engine;

// Drives UI tweens through the fixture's harness, which moves time on by seconds or by steps, and
// then reads the tweened objects and the tween handles. The first test runs several tweens side by
// side on one image and its group, then destroys the target of another. The second clicks a button
// whose punch must return to its own scale, and the third repeats one check for each kind of tween
// on both clocks. Tweens progress only as the harness advances, so values are read after an
// advance or step.
TEST_F(UITest, UiTweensReachTheirTargets) {
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "img", {0, 0}, {100, 100});
    img->type = Image::Type::Filled;
    img->fillAmount = 0.f;
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    const TweenDef half{.clock = Clock::Game, .durationSeconds = 0.5, .label = "uiTween"};
    UITweens::Fade(half, img, 0.25f);
    UITweens::Fade(half, group, 0.f);
    UITweens::FillAmount(half, img, 1.f);
    UITweens::AnchorPos(half, img->rectTransform(), {40, -60});
    // This tween and the first Fade both drive the image's alpha. They share the end value 0.25,
    // so the final check holds whichever writes last.
    UITweens::ColorTo(half, img, Color{1, 0, 0, 0.25f});
    harness->Advance(0.25);
    EXPECT_GT(img->fillAmount, 0.1f);
    EXPECT_LT(img->fillAmount, 0.99f);
    // 0.25 + 0.3 = 0.55 s is past the 0.5 s duration, so the exact end values are due.
    harness->Advance(0.3);
    EXPECT_FLOAT_EQ(img->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.f);
    EXPECT_EQ(img->rectTransform()->anchoredPosition, (Vec2{40, -60}));
    EXPECT_EQ(img->color, (Color{1, 0, 0, 0.25f}));

    // A tween whose target goes away ends without touching it.
    TweenHandle h = UITweens::Fade(
        {.clock = Clock::Game, .durationSeconds = 1.0, .label = "orphanFade"}, img, 1.f);
    // The image goes with its canvas, so from here on only the handle may be used, not img.
    GameObject::Destroy(canvas);
    harness->Step(2);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(UITest, AButtonPunchesOnClickAndComesBackToRest) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, "b", {0, 0}, {200, 200}, &clicks);
    b->clickPunch = 0.2f;
    // A resting scale other than 1 tells a punch that returns to the button's own scale from one
    // that resets it to 1.
    b->transform()->SetLocalScale({1.5f, 1.5f, 1.f});
    Vec2 at = At(b->gameObject());
    bool moved = false;
    for (int i = 0; i < 3; ++i) {  // taps in quick succession never drift the resting scale
        harness->ClickAt(at);
        harness->Step(3);
        // Latches any sample more than 0.05 away from rest, since a single sample may fall near
        // it.
        moved = moved || std::fabs(b->transform()->localScale().x - 1.5f) > 0.05f;
    }
    EXPECT_TRUE(moved);
    harness->Advance(0.5);
    EXPECT_EQ(clicks, 3);
    EXPECT_NEAR(b->transform()->localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(b->transform()->localScale().y, 1.5f, 1e-4);
}

TEST_F(UITest, EachUiTweenRunsOnTheClockItsDefinitionNames) {
    // At time scale 0 a half-second tween on real time is over within a second; one on game
    // time has not moved.
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "img", {0, 0}, {100, 100});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        std::function<TweenHandle(const TweenDef&)> make;
    };
    const Case cases[] = {
        {"Fade (graphic)", [&](const TweenDef& d) { return UITweens::Fade(d, img, 0.5f); }},
        {"Fade (group)", [&](const TweenDef& d) { return UITweens::Fade(d, group, 0.5f); }},
        {"ColorTo",
         [&](const TweenDef& d) {
             return UITweens::ColorTo(d, img, Color{1, 0, 0, 1});
         }},
        {"FillAmount", [&](const TweenDef& d) { return UITweens::FillAmount(d, img, 0.5f); }},
        {"AnchorPos",
         [&](const TweenDef& d) {
             return UITweens::AnchorPos(d, img->rectTransform(), {10, 10});
         }},
        {"PunchScale",
         [&](const TweenDef& d) {
             return UITweens::PunchScale(d, img->transform(), {0.2f, 0.2f, 0});
         }},
    };
    // Must precede the loop: with game time frozen, Advance(1.0) outlasts the 0.5 s duration on
    // the real clock only.
    Time::SetTimeScale(0.f);
    for (const Case& c : cases) {
        for (Clock clock : {Clock::Game, Clock::Real}) {
            SCOPED_TRACE(std::string(c.name) +
                         (clock == Clock::Game ? " on game time" : " on real time"));
            TweenHandle h = c.make({.clock = clock, .durationSeconds = 0.5, .label = c.name});
            harness->Advance(1.0);
            EXPECT_EQ(h.IsActive(), clock == Clock::Game);
            EXPECT_EQ(h.CompletedLoops(), clock == Clock::Game ? 0 : 1);
            // The game-time tween is still active here and would otherwise stay on the image or
            // group that later cases share.
            h.Kill();
        }
    }
}

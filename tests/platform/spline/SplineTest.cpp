// Curves: through their knots, even speed along the length, world space, tubes.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/spline/Spline.h"
#include "platform/engine/spline/SplineContainer.h"
#include "platform/engine/spline/SplineTube.h"
#include "support/EngineFixture.h"
#include "support/ScreenCapture.h"

using namespace engine;

namespace {

int Red(uint32_t px) {
    return static_cast<int>(px >> 24);
}
int Green(uint32_t px) {
    return static_cast<int>((px >> 16) & 0xFF);
}
int Blue(uint32_t px) {
    return static_cast<int>((px >> 8) & 0xFF);
}
constexpr uint32_t kBackground = 0x000000FFu;

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Ratio of the longest to the shortest step between points at equal steps of t.
float SpeedSpread(const Spline& s, int steps) {
    float lo = 1e9f, hi = 0.f;
    Vec3 prev = s.EvaluatePosition(0.f);
    for (int i = 1; i <= steps; ++i) {
        Vec3 p = s.EvaluatePosition(static_cast<float>(i) / steps);
        float d = Vec3::Distance(prev, p);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        prev = p;
    }
    return hi / lo;
}

using SplineTest = EngineTest;

}  // namespace

TEST(SplineMath, ClosedCurveRunsThroughItsKnotsAndWraps) {
    // Four knots on the unit circle: by symmetry each quarter of the length ends on a knot.
    Spline s({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, true);
    EXPECT_EQ(s.segmentCount(), 4);
    ExpectNear(s.EvaluatePosition(0.f), {1, 0, 0}, 1e-5f, "start");
    ExpectNear(s.EvaluatePosition(0.25f), {0, 1, 0}, 1e-3f, "quarter");
    ExpectNear(s.EvaluatePosition(0.5f), {-1, 0, 0}, 1e-3f, "half");
    ExpectNear(s.EvaluatePosition(1.f), {1, 0, 0}, 1e-3f, "end joins the start");
    ExpectNear(s.EvaluatePosition(1.25f), s.EvaluatePosition(0.25f), 1e-5f, "t wraps");
    ExpectNear(s.EvaluatePosition(-0.25f), s.EvaluatePosition(0.75f), 1e-5f, "negative t wraps");
    // A rounded square: longer than the square through the knots, shorter than the circle.
    EXPECT_GT(s.length(), 4.f * std::sqrt(2.f));
    EXPECT_LT(s.length(), 2.f * 3.14159265f);
    EXPECT_NEAR(s.EvaluatePosition(0.125f).x, s.EvaluatePosition(0.125f).y, 1e-3f);
    // Counter-clockwise travel: the tangent at the start points up.
    ExpectNear(s.EvaluateTangent(0.f), {0, 1, 0}, 5e-3f, "tangent");
    EXPECT_LT(SpeedSpread(s, 200), 1.01f);
}

TEST(SplineMath, OpenCurveEndsAtItsEndKnotsWithEvenSpeed) {
    // Collinear, unevenly spaced knots: a straight line, and t follows the length.
    Spline line({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, false);
    EXPECT_NEAR(line.length(), 3.f, 1e-3f);
    ExpectNear(line.EvaluatePosition(0.5f), {1.5f, 0, 0}, 1e-3f, "middle of the length");
    ExpectNear(line.EvaluatePosition(-1.f), {0, 0, 0}, 1e-6f, "clamped before");
    ExpectNear(line.EvaluatePosition(2.f), {3, 0, 0}, 1e-5f, "clamped after");

    Spline arch({{0, 0, 0}, {1, 2, 0}, {4, 2, 0}, {5, 0, 0}}, false);
    ExpectNear(arch.EvaluatePosition(0.f), {0, 0, 0}, 1e-6f, "start");
    ExpectNear(arch.EvaluatePosition(1.f), {5, 0, 0}, 1e-4f, "end");
    // Symmetric arch: the middle of the length is its top, between the middle knots.
    ExpectNear(arch.EvaluatePosition(0.5f), {2.5f, arch.EvaluatePosition(0.5f).y, 0}, 1e-3f,
               "middle");
    EXPECT_GT(arch.EvaluatePosition(0.5f).y, 2.f);
    // It passes through its inner knots.
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i)
        best = std::min(best, Vec3::Distance(arch.EvaluatePosition(i / 2000.f), {1, 2, 0}));
    EXPECT_LT(best, 5e-3f);
    EXPECT_LT(SpeedSpread(arch, 100), 1.01f);
    EXPECT_GT(arch.EvaluateTangent(1.f).y, 0.5f * -2.f);  // heading down at the end
    EXPECT_LT(arch.EvaluateTangent(1.f).y, 0.f);
}

TEST(SplineMath, DegenerateCurves) {
    EXPECT_EQ(Spline({}, true).EvaluatePosition(0.3f), Vec3{});
    EXPECT_EQ(Spline({{2, 3, 0}}, false).EvaluatePosition(0.3f), Vec3(2, 3, 0));
    Spline same({{1, 1, 0}, {1, 1, 0}}, false);
    EXPECT_EQ(same.EvaluatePosition(0.7f), Vec3(1, 1, 0));
    EXPECT_EQ(same.EvaluateTangent(0.7f), Vec3{});
}

TEST_F(SplineTest, TheContainerAnswersInWorldSpace) {
    GameObject* orbit = GameObject::Create("orbit");
    orbit->transform()->SetPosition({10.f, 0.f});
    orbit->transform()->SetLocalScale({2.f, 1.f, 1.f});
    auto* sc = orbit->AddComponent<SplineContainer>();
    sc->SetKnots({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}});
    ExpectNear(sc->EvaluatePosition(0.f), {12.f, 0.f, 0.f}, 1e-4f, "scaled and moved");
    int v = sc->version();
    EXPECT_EQ(sc->version(), v);  // nothing changed
    orbit->transform()->SetPosition({0.f, 5.f});
    ExpectNear(sc->EvaluatePosition(0.f), {2.f, 5.f, 0.f}, 1e-4f, "follows the transform");
    EXPECT_NE(sc->version(), v);
    // Even speed holds for the stretched curve as it stands in the world.
    EXPECT_LT(SpeedSpread(sc->spline(), 200), 1.01f);
}

TEST_F(SplineTest, ATubesColourSwapShowsInTheScreenshot) {
    Camera* cam = MakeMainCamera();
    GameObject* orbit = GameObject::Create("orbit");
    auto* sc = orbit->AddComponent<SplineContainer>();
    sc->SetKnots({{1.5f, 0, 0}, {0, 1.5f, 0}, {-1.5f, 0, 0}, {0, -1.5f, 0}});
    auto* tube = orbit->AddComponent<SplineTube>();
    tube->SetRadius(0.1f);
    auto red = std::make_shared<Material>();
    red->color = {1, 0, 0, 1};
    auto blue = std::make_shared<Material>();
    blue->color = {0, 0, 1, 1};
    tube->SetMaterial(red);

    auto first = CaptureScreen();
    EXPECT_GT(tube->triangleCount(), 100);
    uint32_t onTube = PixelAt(*first, *cam, {1.5f, 0.f});
    EXPECT_GT(Red(onTube), 0xF0);
    EXPECT_EQ(Green(onTube) + Blue(onTube), 0);
    EXPECT_EQ(PixelAt(*first, *cam, {0.f, 0.f}), kBackground);  // the middle stays clear
    // The rim is darker than the middle.
    uint32_t rim = PixelAt(*first, *cam, {1.5f + 0.08f, 0.f});
    EXPECT_LT(Red(rim), Red(onTube) - 40);
    EXPECT_GT(Red(rim), 0x80);

    tube->material();  // an own copy made before the swap must not hide it
    tube->SetMaterial(blue);
    auto second = CaptureScreen();
    uint32_t swapped = PixelAt(*second, *cam, {1.5f, 0.f});
    EXPECT_GT(Blue(swapped), 0xF0);
    EXPECT_EQ(Red(swapped) + Green(swapped), 0);

    // A thicker tube after a radius change covers more.
    EXPECT_EQ(PixelAt(*second, *cam, {1.5f + 0.2f, 0.f}), kBackground);
    tube->SetRadius(0.3f);
    auto third = CaptureScreen();
    EXPECT_GT(Blue(PixelAt(*third, *cam, {1.5f + 0.2f, 0.f})), 0x80);
}

TEST_F(SplineTest, TheTubeKeepsOneWorldThicknessWhateverTheScale) {
    GameObject* orbit = GameObject::Create("orbit");
    orbit->transform()->SetLocalScale({1.5f, -2.f, 1.f});
    auto* sc = orbit->AddComponent<SplineContainer>();
    sc->SetKnots({{0, 0, 0}, {1, 0, 0}});
    sc->SetClosed(false);
    auto* tube = orbit->AddComponent<SplineTube>();
    tube->SetRadius(0.036f / 1.5f);  // the smaller |scale| is 1.5: half-width 0.036 in the world
    Camera* cam = MakeMainCamera();
    auto shot = CaptureScreen();
    EXPECT_NE(PixelAt(*shot, *cam, {0.75f, 0.03f}), kBackground);
    EXPECT_EQ(PixelAt(*shot, *cam, {0.75f, 0.045f}), kBackground);
    // Round ends reach past the last knot by the half-width.
    EXPECT_NE(PixelAt(*shot, *cam, {1.52f, 0.f}), kBackground);
    EXPECT_EQ(PixelAt(*shot, *cam, {1.56f, 0.f}), kBackground);
}

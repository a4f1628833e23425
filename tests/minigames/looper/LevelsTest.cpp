// The shipped Looper levels: every template holds one orbit per beat of its row, laid out as
// the rules read it, inside the play area, and every level can be won by a player who taps
// at the right moments, with at least a fifth of a second to hit each one.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "LooperPlan.h"
#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/data/GameDataMgr.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/resources/Resources.h"

namespace {

using BeatFramework::GameMgr;
using namespace loopertest;

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<engine::Harness>(beatmix::GameHarnessOptions());
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        ASSERT_NE(GameMgr::instance, nullptr);
    }
    const std::vector<BeatFramework::DataLevelLooper>& Levels() const {
        return GameMgr::instance->gameDataMgr->dataLevelsLooper;
    }
    std::unique_ptr<engine::Harness> h;
};

TEST_F(ShippedLevels, HoldOneOrbitPerBeatInsideThePlayArea) {
    ASSERT_EQ(Levels().size(), 12u);
    for (size_t i = 0; i < Levels().size(); ++i) {
        const auto& row = Levels()[i];
        SCOPED_TRACE(fmt::format("level {0}", i + 1));
        engine::GameObject* level = engine::Resources::LoadPrefab(row.prefabPath);
        ASSERT_NE(level, nullptr);
        const auto orbits = level->GetComponentsInChildren<OrbitLooperController>(true);
        ASSERT_EQ(orbits.size(), row.listBeats.size());
        for (size_t k = 0; k < orbits.size(); ++k) {
            engine::Transform* child = level->transform()->GetChild(static_cast<int>(k));
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->gameObject()->GetComponent<OrbitLooperController>(), orbits[k])
                << "orbit " << k + 1;
            const auto* spline = child->gameObject()->GetComponent<engine::SplineContainer>();
            ASSERT_NE(spline, nullptr);
            engine::Transform* marker = child->Find("pointStart");
            ASSERT_NE(marker, nullptr);
            for (const char* part : {"effect", "arrow", "circle"})
                EXPECT_NE(marker->Find(part), nullptr) << part;
            // The ball starts under its marker, and the whole path stays clear of the screen's
            // edges and of the top bar (a ball is 0.15 units wide either side).
            const float t0 = BallLooperController::FindPercentPointStartInOrbit(spline);
            EXPECT_LT(engine::Vec3::Distance(spline->EvaluatePosition(t0), marker->position()),
                      0.05f)
                << "orbit " << k + 1;
            for (int s = 0; s <= 200; ++s) {
                const engine::Vec3 p = spline->EvaluatePosition(static_cast<float>(s) / 200.f);
                EXPECT_LE(std::fabs(p.x), 1.95f) << "orbit " << k + 1 << " at " << s;
                EXPECT_GE(p.y, -2.25f) << "orbit " << k + 1 << " at " << s;
                EXPECT_LE(p.y, 3.0f) << "orbit " << k + 1 << " at " << s;
            }
        }
    }
}

TEST_F(ShippedLevels, CanEachBeWonWithTapsAPlayerCanHit) {
    for (size_t i = 0; i < Levels().size(); ++i) {
        const auto& row = Levels()[i];
        SCOPED_TRACE(fmt::format("level {0}", i + 1));
        engine::GameObject* level = engine::Resources::LoadPrefab(row.prefabPath);
        ASSERT_NE(level, nullptr);
        Planner planner(PathsOf(level, row), row.timeLoop);
        std::vector<double> launches;
        std::string plan;
        // The leading auto-play orbits launch together at the entry.
        for (engine::Transform* child : level->transform()->children()) {
            auto* orbit = child->gameObject()->GetComponent<OrbitLooperController>();
            if (!orbit || !orbit->isAutoPlay) break;
            launches.push_back(0.0);
        }
        if (!launches.empty()) {
            EXPECT_GT(planner.ClosestOfAll(launches), kTouch + 0.04)
                << "the auto-play orbits crash";
            plan += fmt::format("{0} auto", launches.size());
        }
        const size_t autos = launches.size();
        std::vector<double> windows;
        size_t deepest = 0;
        if (!planner.Plan(launches, windows, &deepest)) {
            ADD_FAILURE() << "no way to win it: orbit " << deepest + 1
                          << " never finds a safe moment";
            continue;
        }
        for (size_t k = autos; k < launches.size(); ++k) {
            const std::vector<double> before(launches.begin(),
                                             launches.begin() + static_cast<long>(k));
            plan += fmt::format(" | {0:.2f} s ({1:.2f} s window, {2:.0f}% safe)",
                                launches[k] - (k ? launches[k - 1] : 0.0), windows[k - autos],
                                100 * planner.SafeShare(before));
        }
        std::printf("level %zu: %s\n", i + 1, plan.c_str());
    }
}

}  // namespace

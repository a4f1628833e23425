// What the stand-ins of the phone's services draw over the real game, at the phone's size and
// the window's: the consent form, the notification permission prompt and the store's review
// card each show a title, a line of text and labelled buttons in the content's font (the card
// also its five stars), and the bottom banner shows its headline. Each picture is read back
// for its texts and saved for review ("dialog_<which>_<size>.png", "banner_<size>.png").

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/render/Texture.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/common/SystemDialog.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "platform/sdk/review/ReviewManager.h"
#include "services/consent/GDPRMgr.h"
#include "services/review/InAppReviewMgr.h"
#include "support/AdViews.h"
#include "support/Screenshots.h"

using sdk::SystemDialog;

namespace {

struct ScreenSize {
    int width;
    int height;
};

std::string SizeName(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

float Luminance(uint32_t rgba) {
    const float r = static_cast<float>((rgba >> 24) & 0xFF) / 255.f;
    const float g = static_cast<float>((rgba >> 16) & 0xFF) / 255.f;
    const float b = static_cast<float>((rgba >> 8) & 0xFF) / 255.f;
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

/// Pixels of `r` (screen pixels, lower-left origin) darker (`dark`) or lighter than `level`.
int CountPixels(const engine::Texture& shot, engine::Rect r, float level, bool dark) {
    int n = 0;
    const int h = shot.height();
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
            const float l = Luminance(shot.GetPixel(x, h - 1 - y));
            n += dark ? (l < level) : (l > level);
        }
    return n;
}

/// The middle of a rectangle: its central `share` of the width and of the height.
engine::Rect Middle(engine::Rect r, float share) {
    const float dx = r.width * (1 - share) * 0.5f, dy = r.height * (1 - share) * 0.5f;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

class ServiceDrawing : public ::testing::TestWithParam<ScreenSize> {
protected:
    void Boot(std::function<void()> before = {}) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        o.beforeFirstFrame = [before] {
            engine::Application::OverrideReachability(
                engine::NetworkReachability::ReachableViaLocalAreaNetwork);
            if (before) before();
        };
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
    }
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        const auto file = testsupport::ScreenshotFile(name + "_" + SizeName(GetParam()) + ".png");
        EXPECT_TRUE(h->Screenshot(file));
        return engine::Texture::LoadPng(file.string(), name);
    }
    /// The dialog showing has a dark title and text on its card, and every button its light
    /// label: there is writing in each box, not a blank panel.
    void ExpectWriting(const engine::Texture& shot) {
        const engine::Rect title = SystemDialog::TitleRect();
        const engine::Rect message = SystemDialog::MessageRect();
        const float textPixels = title.height * 0.3f;  // a few strokes' worth, at any size
        EXPECT_GT(CountPixels(shot, title, 0.45f, true), textPixels) << "title";
        EXPECT_GT(CountPixels(shot, message, 0.6f, true), textPixels) << "text";
        for (int i = 0; i < static_cast<int>(SystemDialog::Showing().buttons.size()); ++i) {
            const engine::Rect button = SystemDialog::ButtonRect(i);
            EXPECT_GT(CountPixels(shot, Middle(button, 0.7f), 0.9f, false), button.height * 0.3f)
                << "label of button " << i;
        }
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& b : SystemDialog::Showing().buttons) labels.push_back(b.label);
        return labels;
    }

    std::unique_ptr<engine::Harness> h;
};

}  // namespace

TEST_P(ServiceDrawing, TheNotificationPromptAsksInTheAppsName) {
    Boot([] {
        sdk::AndroidNotificationCenter::SetPermissionAnswer(sdk::PermissionStatus::RequestPending);
    });
    ASSERT_TRUE(SystemDialog::IsShowing());
    EXPECT_EQ(SystemDialog::Showing().title, "Allow Beatmix to send you notifications?");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Allow", "Don't allow"}));
    ExpectWriting(*Shot("dialog_notification"));
}

TEST_P(ServiceDrawing, TheReviewCardShowsTheAppsNameAndFiveStars) {
    Boot([] { sdk::ReviewManager::Script({.showsCard = true}); });
    BeatFramework::GameMgr::instance->inAppReviewMgr->RateAndReview();
    h->Advance(1.0);
    ASSERT_TRUE(sdk::ReviewManager::IsCardShowing());
    EXPECT_EQ(SystemDialog::Showing().title, "Beatmix");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Submit", "Not now"}));
    const auto shot = Shot("dialog_review");
    ExpectWriting(*shot);
    // Five gold stars in a row: each star's box is mostly lit.
    ASSERT_EQ(SystemDialog::Showing().stars, 5);
    for (int i = 0; i < 5; ++i) {
        const engine::Rect star = SystemDialog::StarRect(i);
        EXPECT_GT(CountPixels(*shot, Middle(star, 0.5f), 0.6f, false),
                  star.width * star.height * 0.1f)
            << "star " << i;
    }
    EXPECT_LT(SystemDialog::StarRect(0).xMax(), SystemDialog::StarRect(1).x);
}

TEST_P(ServiceDrawing, TheConsentFormStatesItsMessageAndChoices) {
    Boot();
    auto& gdpr = *BeatFramework::GameMgr::instance->gdprMgr;
    gdpr.RequestConsendForm();
    h->Advance(1.0);
    gdpr.ShowConsendForm();
    ASSERT_TRUE(SystemDialog::IsShowing());
    EXPECT_NE(SystemDialog::Showing().message.find("ads"), std::string::npos);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Consent", "Do not consent"}));
    ExpectWriting(*Shot("dialog_consent"));
}

TEST_P(ServiceDrawing, TheBottomBannerShowsItsHeadline) {
    Boot();
    ASSERT_TRUE(testsupport::CollapseBanner(*h));  // the AppLovin banner comes out from under it
    h->Advance(0.5);
    const auto banner = sdk::MaxSdk::ShownViewRect("test-max-banner");
    ASSERT_TRUE(banner);
    const auto shot = Shot("banner");
    // The banner's three lines stand between its icon and its call to action: the marker at
    // the top, the headline in the middle, the advertiser at the foot.
    const float bh = banner->height;
    const engine::Rect headline{banner->x + bh * 1.05f, banner->y + bh * 0.4f, bh * 2.5f,
                                bh * 0.28f};
    EXPECT_GT(CountPixels(*shot, headline, 0.4f, true), bh * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ServiceDrawing,
                         ::testing::Values(ScreenSize{1080, 2520}, ScreenSize{450, 1050}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             return SizeName(p.param);
                         });

// Where a picture's pixels live: a content picture drawn once keeps only the device's copy,
// gives its file's pixels again to a reader or after a release, and a file gone meanwhile
// reads as transparent with one log line. Pixels made in memory are never let go.

#include <fstream>

#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

using TexturePixelsTest = EngineTest;

constexpr uint32_t kCorner = 0x11223344u, kMiddle = 0xAA5500FFu;

// A 4 x 3 picture: one pixel in the top-left corner, the rest another colour.
std::vector<uint8_t> SamplePng() {
    auto tex = Texture::Create(4, 3, "test:sample");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, x == 0 && y == 0 ? kCorner : kMiddle);
    return tex->EncodeToPNG();
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

TEST_F(TexturePixelsTest, ADrawnPictureKeepsOnlyTheDeviceCopyAndReadsItsFileAgain) {
    testsupport::TempFolder dir;
    WriteFile(dir.path() / "a.png", SamplePng());
    auto tex = Texture::OpenPng(dir.path() / "a.png", "a");
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->holdsPixels());

    // Uploaded for a draw: the device has them, the picture itself does not.
    ASSERT_NE(tex->DeviceTexture(), nullptr);
    EXPECT_TRUE(tex->uploaded());
    EXPECT_FALSE(tex->holdsPixels());
    // A reader gets the file's pixels, and they stay for further reads.
    EXPECT_EQ(tex->GetPixel(0, 0), kCorner);
    EXPECT_TRUE(tex->holdsPixels());
    EXPECT_EQ(tex->GetPixel(2, 1), kMiddle);
    ASSERT_NE(tex->DeviceTexture(), nullptr);
    EXPECT_TRUE(tex->holdsPixels());

    // Released: no copy at all, then uploaded again from the file on the next draw.
    EXPECT_TRUE(tex->ReleasePixels());
    EXPECT_FALSE(tex->uploaded());
    EXPECT_FALSE(tex->holdsPixels());
    ASSERT_NE(tex->DeviceTexture(), nullptr);
    EXPECT_FALSE(tex->holdsPixels());
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 3);

    // Its variants are made again from the picture after a release.
    EXPECT_EQ(tex->WhiteMask().GetPixel(0, 0), 0xFFFFFF44u);
    tex->ReleasePixels();
    EXPECT_EQ(tex->WhiteMask().GetPixel(1, 1), 0xFFFFFFFFu);
    EXPECT_FALSE(Log::Contains("image"));
}

TEST_F(TexturePixelsTest, AFileGoneAfterAReleaseReadsAsTransparentWithOneLine) {
    testsupport::TempFolder dir;
    WriteFile(dir.path() / "gone.png", SamplePng());
    auto tex = Texture::OpenPng(dir.path() / "gone.png", "gone");
    ASSERT_NE(tex->DeviceTexture(), nullptr);
    tex->ReleasePixels();
    std::filesystem::remove(dir.path() / "gone.png");
    Log::Clear();
    for (int draw = 0; draw < 3; ++draw) {
        EXPECT_NE(tex->DeviceTexture(), nullptr);
        tex->ReleasePixels();
    }
    EXPECT_EQ(tex->GetPixel(0, 0), 0u);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(Log::Count("gone.png"), 1u);
}

TEST_F(TexturePixelsTest, PixelsMadeOrChangedInMemoryAreKept) {
    auto made = Texture::Create(2, 2, "test:made");
    made->SetPixel(1, 1, kCorner);
    made->Apply();
    ASSERT_NE(made->DeviceTexture(), nullptr);
    EXPECT_FALSE(made->ReleasePixels());
    EXPECT_TRUE(made->holdsPixels());
    EXPECT_EQ(made->GetPixel(1, 1), kCorner);

    // A content picture changed in memory is the texture's own from then on.
    testsupport::TempFolder dir;
    WriteFile(dir.path() / "b.png", SamplePng());
    auto changed = Texture::OpenPng(dir.path() / "b.png", "b");
    changed->SetPixel(3, 2, kCorner);
    changed->Apply();
    ASSERT_NE(changed->DeviceTexture(), nullptr);
    EXPECT_FALSE(changed->ReleasePixels());
    EXPECT_EQ(changed->GetPixel(3, 2), kCorner);
}

}  // namespace

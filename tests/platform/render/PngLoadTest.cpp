// A content PNG is sized from its header when opened and decoded on first use: the pixels must be
// the file's, and a damaged file must show as transparent pixels of its size, with a log line. Once
// drawn it keeps only the device's copy, gives its file's pixels again to a reader or after a
// release, and a file gone meanwhile reads as transparent with one log line; pixels made in
// memory are never let go.

#include <fstream>

#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

using PngLoadTest = EngineTest;

uint32_t SamplePixel(int x, int y) {
    return 0x10203000u + static_cast<uint32_t>(x * 40 + y * 7 + 1);
}

std::vector<uint8_t> SamplePng() {
    auto tex = Texture::Create(5, 3, "test:sample");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) tex->SetPixel(x, y, SamplePixel(x, y));
    return tex->EncodeToPNG();
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PngLoadTest, APngIsSizedAtLoadAndDecodedToItsOwnPixels) {
    testsupport::TempFolder dir;
    const auto bytes = SamplePng();
    WriteFile(dir.path() / "a.png", bytes);

    auto tex = Texture::OpenPng(dir.path() / "a.png", "a");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->height(), 3);
    auto decoded = Texture::Decode(bytes, "a-bytes");
    ASSERT_TRUE(decoded);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(tex->GetPixel(x, y), decoded->GetPixel(x, y)) << x << "," << y;
}

TEST_F(PngLoadTest, BrokenFilesAreRefusedOrReadAsTransparentWithALogLine) {
    testsupport::TempFolder dir;
    auto bytes = SamplePng();

    // Not an image at all: refused at load.
    WriteFile(dir.path() / "text.png", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(Texture::OpenPng(dir.path() / "text.png", "text"));
    EXPECT_FALSE(Texture::OpenPng(dir.path() / "missing.png", "missing"));

    // An intact header with the image data cut off: the size holds, the pixels are transparent.
    bytes.resize(40);
    WriteFile(dir.path() / "cut.png", bytes);
    Log::Clear();
    auto cut = Texture::OpenPng(dir.path() / "cut.png", "cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 5);
    EXPECT_EQ(cut->GetPixel(2, 1), 0u);
    EXPECT_EQ(cut->height(), 3);
    EXPECT_TRUE(Log::Contains("cut.png"));
}

TEST_F(PngLoadTest, ADrawnPictureKeepsOnlyTheDeviceCopyAndReadsItsFileAgain) {
    Log::Clear();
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
    EXPECT_EQ(tex->GetPixel(0, 0), SamplePixel(0, 0));
    EXPECT_TRUE(tex->holdsPixels());
    EXPECT_EQ(tex->GetPixel(2, 1), SamplePixel(2, 1));
    ASSERT_NE(tex->DeviceTexture(), nullptr);
    EXPECT_TRUE(tex->holdsPixels());

    // Released: no copy at all, then uploaded again from the file on the next draw.
    EXPECT_TRUE(tex->ReleasePixels());
    EXPECT_FALSE(tex->uploaded());
    EXPECT_FALSE(tex->holdsPixels());
    ASSERT_NE(tex->DeviceTexture(), nullptr);
    EXPECT_FALSE(tex->holdsPixels());
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->height(), 3);

    // Its variants are made again from the picture after a release.
    EXPECT_EQ(tex->WhiteMask().GetPixel(0, 0), 0xFFFFFF00u | (SamplePixel(0, 0) & 0xFFu));
    tex->ReleasePixels();
    EXPECT_EQ(tex->WhiteMask().GetPixel(1, 1), 0xFFFFFF00u | (SamplePixel(1, 1) & 0xFFu));
    EXPECT_FALSE(Log::Contains("image"));
}

TEST_F(PngLoadTest, AFileGoneAfterAReleaseReadsAsTransparentWithOneLine) {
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
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(Log::Count("gone.png"), 1u);
}

TEST_F(PngLoadTest, PixelsMadeOrChangedInMemoryAreKept) {
    auto made = Texture::Create(2, 2, "test:made");
    made->SetPixel(1, 1, 0x11223344u);
    made->Apply();
    ASSERT_NE(made->DeviceTexture(), nullptr);
    EXPECT_FALSE(made->ReleasePixels());
    EXPECT_TRUE(made->holdsPixels());
    EXPECT_EQ(made->GetPixel(1, 1), 0x11223344u);

    // A content picture changed in memory is the texture's own from then on.
    testsupport::TempFolder dir;
    WriteFile(dir.path() / "b.png", SamplePng());
    auto changed = Texture::OpenPng(dir.path() / "b.png", "b");
    changed->SetPixel(3, 2, 0x11223344u);
    changed->Apply();
    ASSERT_NE(changed->DeviceTexture(), nullptr);
    EXPECT_FALSE(changed->ReleasePixels());
    EXPECT_EQ(changed->GetPixel(3, 2), 0x11223344u);
}

}  // namespace

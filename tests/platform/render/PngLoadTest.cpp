// A content PNG is sized from its header when opened and decoded on first use: the pixels must be the
// file's, and a damaged file must show as transparent pixels of its size, with a log line.

#include <fstream>

#include "platform/engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

using PngLoadTest = EngineTest;

std::vector<uint8_t> SamplePng() {
    auto tex = Texture::Create(5, 3, "test:sample");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) tex->SetPixel(x, y, 0x10203000u + static_cast<uint32_t>(x * 40 + y * 7 + 1));
    return tex->EncodeToPNG();
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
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
        for (int x = 0; x < 5; ++x) EXPECT_EQ(tex->GetPixel(x, y), decoded->GetPixel(x, y)) << x << "," << y;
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

}  // namespace

// The sprite sheets the generator packs: what a filtered draw finds just past a sprite.

#include <gtest/gtest.h>

#include <cstring>

#include "tools/contentgen/art/Sheet.h"

namespace contentgen {
namespace {

// A picture decoded from PNG bytes; null on failure.
struct Decoded {
    cairo_surface_t* surface = nullptr;
    explicit Decoded(const std::vector<uint8_t>& png) {
        struct Reader {
            const std::vector<uint8_t>* bytes;
            size_t at = 0;
        } reader{&png};
        surface = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* r = static_cast<Reader*>(closure);
                if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
                std::memcpy(data, r->bytes->data() + r->at, length);
                r->at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &reader);
    }
    ~Decoded() { cairo_surface_destroy(surface); }
    // The pixel at (x, y) from the top-left, ARGB.
    uint32_t At(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) +
                                   static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
};

// A 10 x 10 tile of one colour with its edges repeated 4 px outward, as board tiles are made.
std::shared_ptr<art::Canvas> ExtrudedTile(double r, double g, double b) {
    auto c = std::make_shared<art::Canvas>(18, 18);
    cairo_set_source_rgb(c->cr(), r, g, b);
    cairo_paint(c->cr());
    return c;
}

TEST(Sheet, AnExtrudedTileKeepsItsEdgeColourJustPastItsRectangleAndLeavesItsNeighbourAlone) {
    art::SheetBuilder sheet;
    sheet.Add("red", ExtrudedTile(1, 0, 0), 4, 4, 10, 10, 0.5, 0.5);
    sheet.Add("blue", ExtrudedTile(0, 0, 1), 4, 4, 10, 10, 0.5, 0.5);
    auto whole = std::make_shared<art::Canvas>(10, 10);
    cairo_set_source_rgb(whole->cr(), 0, 1, 0);
    cairo_paint(whole->cr());
    sheet.AddWhole("green", whole);
    const auto result = sheet.Build(64, 100);
    Decoded png(result.png);
    ASSERT_EQ(cairo_surface_status(png.surface), CAIRO_STATUS_SUCCESS);

    const uint32_t red = 0xffff0000, blue = 0xff0000ff, green = 0xff00ff00;
    std::map<std::string, uint32_t> colour{{"red", red}, {"blue", blue}, {"green", green}};
    for (const auto& e : sheet.Entries()) {
        SCOPED_TRACE(e.name);
        const uint32_t c = colour[e.name];
        // The rectangle itself, whole.
        EXPECT_EQ(png.At(e.sx, e.sy), c);
        EXPECT_EQ(png.At(e.sx + e.w - 1, e.sy + e.h - 1), c);
        const int midX = e.sx + e.w / 2, midY = e.sy + e.h / 2;
        if (e.name == "green") {
            // A whole picture has nothing past its edge: the gap stays clear.
            EXPECT_EQ(png.At(e.sx - 1, midY) >> 24, 0u);
            EXPECT_EQ(png.At(e.sx + e.w, midY) >> 24, 0u);
            continue;
        }
        // One pixel past each edge repeats the edge; the second is the neighbour's or clear.
        EXPECT_EQ(png.At(e.sx - 1, midY), c);
        EXPECT_EQ(png.At(e.sx + e.w, midY), c);
        EXPECT_EQ(png.At(midX, e.sy - 1), c);
        EXPECT_EQ(png.At(midX, e.sy + e.h), c);
        EXPECT_NE(png.At(e.sx + e.w + 1, midY), c);
    }
}

}  // namespace
}  // namespace contentgen

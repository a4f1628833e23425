// The theme cards of the home screen: every card's title reads on its white ribbon.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/contentgen/art/ThemeCards.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Generator.h"

namespace contentgen {
namespace {

// Relative luminance (0..1) of the opaque pixel at (x, y) of a card.
double LuminanceAt(const art::Canvas& card, int x, int y) {
    cairo_surface_flush(card.surface());
    const unsigned char* row =
        cairo_image_surface_get_data(card.surface()) +
        static_cast<size_t>(y) * cairo_image_surface_get_stride(card.surface());
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    auto linear = [](uint32_t byte) {
        const double v = byte / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((argb >> 16) & 0xff) + 0.7152 * linear((argb >> 8) & 0xff) +
           0.0722 * linear(argb & 0xff);
}

TEST(ThemeCard, EveryTitleStandsOutFromItsRibbonAtFourAndAHalfToOne) {
    const BandTable table = BandTable::Load(DefaultTablesDir());
    ASSERT_FALSE(table.Themes().empty());
    for (const ThemeDef& theme : table.Themes()) {
        auto card = art::ThemeCard(table, theme);
        // The ribbon spans x 60..420, y 22..82 with the title centred on it; its left end, inside
        // the outline, holds no text.
        const double ribbon = LuminanceAt(*card, 78, 52);
        double ink = 1.0;
        for (int y = 32; y < 74; ++y)
            for (int x = 100; x < 380; ++x) ink = std::min(ink, LuminanceAt(*card, x, y));
        EXPECT_GE((ribbon + 0.05) / (ink + 0.05), 4.5) << theme.name << "'s title";
    }
}

}  // namespace
}  // namespace contentgen

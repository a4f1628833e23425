#pragma once
// The shapes of the simulated ad networks' test creatives, in the Common UI sheet: flat and
// neutral (white cards, grey lines, a blue call to action) so that a test ad never reads as a
// part of the game. The white shapes are tinted when drawn.

#include <string>
#include <vector>

namespace contentgen::art {

class SheetBuilder;

/// Adds the ad shapes to the sheet: `ad_card`, `ad_pill`, `ad_round`, `ad_circle` (white, with
/// 9-slice borders where they stretch), `ad_close`, `ad_chevron` (white marks), `ad_choices`,
/// `ad_icon` and `ad_image` (the test advertiser's choices mark, icon and picture).
void AddAdSprites(SheetBuilder& sheet);

/// The names AddAdSprites adds.
const std::vector<std::string>& AdSpriteNames();

}  // namespace contentgen::art

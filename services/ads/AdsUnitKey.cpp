/*
 * Joins the names of the key's five fields with spaces for messages.
 */
#include "services/ads/AdsUnitKey.h"

#include <fmt/format.h>

std::string AdsUnitKey::ToString() const {
    return fmt::format("{0} {1} {2} {3} {4}", EnumName(network), EnumName(type), EnumName(addition),
                       EnumName(tier), EnumName(platform));
}

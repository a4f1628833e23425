#pragma once
// The ad-server switches read by the AdMob layer. RemoteConfigMgr::LoadDefaultConfig fills them
// with fixed values; nothing else writes them. Texts never set stay empty.

#include <string>

namespace BeatFramework {

struct ModelConfigGameServer {
    std::string version_name;
    int version_code = 0;
    int admob_show_banner = 0;  // banners and collapsible banners only when 1
    int admob_show_inter = 0;   // interstitials only when 1
    int admob_show_native = 0;
    int admob_show_reward = 0;  // rewarded videos only when 1
    int inter_start = 0;
    int inter_delay = 0;  // minimum seconds between two AdMob interstitials
    std::string admob_banner;
    std::string admob_inter;
    std::string admob_native;
    std::string admob_reward;
    std::string admob_account;
    std::string product;
    int update_mode = 0;
    std::string update_tile;
    std::string update_message;
    std::string update_action;
    std::string update_link;
    int update_is_ads = 0;
    int banner_reload = 0;
    int event_inter_play = 0;
};

}  // namespace BeatFramework

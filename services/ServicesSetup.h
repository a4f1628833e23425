#pragma once
// The registration of the ads, analytics and online services with the root: their manager
// builders (AdsMgr, ServerMgr), the two ad-network layers (AdMob, AppLovin MAX), the root's
// calls into them, their component types (the ad popups among them), and the settings of the
// simulated ad networks.
//
// Settings (environment variables, or Settings::Set before the engine starts):
//   BEATMIX_ADS_FILL_RATE          share of ad loads that fill, 0 to 1 (default 1)
//   BEATMIX_ADS_LATENCY_SECONDS    real seconds from an ad request to its outcome (0.5)
//   BEATMIX_ADS_REVENUE_USD        revenue of one impression in US dollars (0.0005)
//   BEATMIX_ADS_REFRESH_SECONDS    seconds between two loads of a shown banner (30)
//   BEATMIX_ADS_SEED               seed of the fill draws (1)
//   BEATMIX_COUNTRY_SERVICE_HOST   host of the country service; unset: no lookup
//   BEATMIX_COUNTRY_TIMEOUT_SECONDS  timeout of one country lookup (15)
// and those of the phone's own services (DeviceServicesSetup.h).

/// Registers everything above; called once per engine start by the game's type registration.
void RegisterServices();

#pragma once
// The registration of the phone's own services with the root: the consent form (GDPRMgr), the
// store review prompt (InAppReviewMgr) and the local notifications (NotificationMgr), with the
// root's calls into them and the settings of their stand-ins.
//
// Settings (environment variables, or Settings::Set before the engine starts):
//   BEATMIX_NOTIFICATION_PERMISSION  the player's answer to the notification permission:
//                                    allowed (default), denied, blocked, or pending (the system
//                                    prompt shows and waits for a tap)
//   BEATMIX_REVIEW_SHOWS_CARD        1: a review launch shows the store's card (default 0, as
//                                    the store does for an app it did not install)
//   BEATMIX_CONSENT_TEST_DEVICE_ID   hashed id of the developer's test device for the consent
//                                    service (32 upper-case hexadecimal characters); unset: none

/// Registers everything above; called by RegisterServices.
void RegisterDeviceServices();

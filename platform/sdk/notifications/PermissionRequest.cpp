/*
 * Makes the permission request on construction and keeps its shared answer.
 */
#include "platform/sdk/notifications/PermissionRequest.h"

namespace sdk {

PermissionRequest::PermissionRequest()
    : answer_(AndroidNotificationCenter::NewPermissionRequest()) {}

}  // namespace sdk

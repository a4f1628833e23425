#pragma once
// PermissionRequest: asks for the permission to show notifications (the stand-in of the
// device's request; see AndroidNotificationCenter::SetPermissionAnswer). Where the system needs
// it, making the request shows its prompt; the status stays RequestPending until the player
// answers. Main thread only.

#include <memory>

#include "platform/sdk/notifications/AndroidNotificationCenter.h"

namespace sdk {

class PermissionRequest {
public:
    /// Makes the request (and shows the prompt when the answer is still to be given).
    PermissionRequest();
    /// The answer so far: RequestPending while the player has not answered.
    PermissionStatus Status() const { return answer_->status; }

private:
    std::shared_ptr<AndroidNotificationCenter::PendingAnswer> answer_;
};

}  // namespace sdk

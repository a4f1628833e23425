#pragma once
// PopupText: the toast popup: a text part "txt_content" and the showing it belongs to.

#include <string>

#include "framework/ui/BaseUI.h"

namespace BeatFramework {

class PopupText : public BaseUI {
public:
    engine::GameObject* txt_content = nullptr;
    /// Which showing of the toast this instance is on (a timer acts only on its own).
    uint64_t showing = 0;

    void GetAllComponents() override;
    void SetContent(const std::string& content);
    /// Returns the toast's own object to the pool.
    void Despawn();
};

}  // namespace BeatFramework

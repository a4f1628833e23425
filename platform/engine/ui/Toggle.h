#pragma once
// Toggle: a switch that flips `isOn` on each click while interactable and then runs its
// onValueChanged listeners with the new value. Its `graphic` (the check mark) is shown while
// on and hidden while off, through the graphic's cross-fade alpha (the object stays active).

#include "platform/engine/core/Object.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; the listeners run when it changed.
    void SetIsOn(bool on);
    /// Sets the value without running the listeners.
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine

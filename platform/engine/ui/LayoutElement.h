#pragma once
// LayoutElement: overrides the sizes a UI element asks of its parent's layout group
// (canvas units; negative: not overridden), or takes it out of the layout (`ignoreLayout`).

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;
    int priority = 1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float flexibleSize(int axis) const override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int layoutPriority() const override { return priority; }
};

}  // namespace engine

#pragma once
// ContentSizeFitter: sizes its own rect on each axis to what its content asks for: the
// minimum or preferred size of the layout elements of its object (its layout group or its
// text), keeping the anchors. Unconstrained leaves the axis alone.

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/ILayoutElement.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool controlsSelf() const override { return true; }
};

}  // namespace engine

#pragma once
// LayoutUtility: the sizes a UI element asks for, combined from its layout elements (the
// highest priority with an opinion wins; among equals the largest). Canvas units.

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    /// At least the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    /// True when a LayoutElement on the object asks to be left out of layouts.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine

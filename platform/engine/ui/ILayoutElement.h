#pragma once
// The layout interfaces. An ILayoutElement tells its parent's layout group the sizes it asks
// for, per axis (0 = width, 1 = height), in canvas units; a negative value means "no opinion".
// An ILayoutController places and sizes rectangles (a layout group its children, a
// content size fitter its own rect). The rebuild order is LayoutRebuilder's.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Computes the sizes of one axis (called children first, width before height).
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float minSize(int /*axis*/) const { return -1.f; }
    virtual float preferredSize(int /*axis*/) const { return -1.f; }
    virtual float flexibleSize(int /*axis*/) const { return -1.f; }
    /// Among several elements of one object, values of the highest priority win.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    /// Sets the sizes and positions of one axis (called parents first, width before height).
    virtual void SetLayout(int axis) = 0;
    /// Controls its own rect (a fitter) rather than its children's: runs first on its object.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace engine

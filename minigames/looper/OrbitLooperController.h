#pragma once
// OrbitLooperController: one orbit of a Looper level, the path a ball rides. It sits on an
// object carrying the orbit's curve (SplineContainer) and its tube (SplineTube), with a start
// marker child "pointStart" ("effect" glow, "arrow" and "circle" sprites). It keeps the tube
// one world thickness and the marker one world size whatever the template's scale, and
// switches the looks: off (dim), on (next to launch) and active (launched, marker gone).

#include "platform/engine/core/Component.h"

namespace engine {
class SplineTube;
class Transform;
}  // namespace engine

class OrbitLooperController : public engine::Component {
public:
    /// World half-width of every tube, world units.
    static constexpr float kTubeWorldRadius = 0.036f;
    /// World scale of every start marker.
    static constexpr float kMarkerWorldScale = 1.2f;

    engine::Ref<engine::SplineTube> splineExtrude;
    engine::Ref<engine::Transform> trPointStart;
    /// Set in the template: the orbit launches by itself at level entry when every orbit
    /// before it does too.
    bool isAutoPlay = false;

    void Awake() override;
    /// Sizes the tube and the marker for the orbit's world scale; the tube is rebuilt at the
    /// end of the frame.
    void OnEnable() override;

    /// Marker shown without its glow; marker sprites and tube in their "off" materials.
    void TurnOff();
    /// Marker shown with its glow; marker sprites and tube in their "on" materials.
    void TurnOn();
    /// The orbit is launched: its marker disappears.
    void Active();

private:
    void SetLook(bool on);
};

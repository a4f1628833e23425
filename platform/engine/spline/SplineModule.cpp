/*
 * Binds the spline components and their field names to members in the type registry;
 * RegisterSplineTypes is a friend of both classes because it takes the addresses of the private
 * members knots_, closed_ and radius_.
 */
#include "platform/engine/spline/SplineModule.h"

#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/spline/SplineContainer.h"
#include "platform/engine/spline/SplineTube.h"

namespace engine {

void RegisterSplineTypes() {
    TypeRegistry::Register<SplineContainer>("SplineContainer")
        .Field("knots", &SplineContainer::knots_)
        .Field("closed", &SplineContainer::closed_);
    TypeRegistry::Register<SplineTube>("SplineTube")
        .Field("radius", &SplineTube::radius_)
        .Field("segmentsPerUnit", &SplineTube::segmentsPerUnit)
        .Field("color", &SplineTube::color)
        .Field("material", &SplineTube::sharedMaterial)
        .Field("sortingLayer", &SplineTube::sortingLayerName)
        .Field("order", &SplineTube::sortingOrder);
}

}  // namespace engine

/*
 * Ties the names used in data to components and their members. The two may differ, as "order" sets
 * sortingOrder and "material" sets sharedMaterial, so changing a string here cuts off data that
 * still uses the old name.
 */
#include "platform/engine/tilemap/TilemapModule.h"

#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/tilemap/TileGrid.h"
#include "platform/engine/tilemap/Tilemap.h"
#include "platform/engine/tilemap/TilemapRenderer.h"

namespace engine {

void RegisterTilemapTypes() {
    RegisterTileGridLoader();
    TypeRegistry::Register<Tilemap>("Tilemap")
        .Field("map", &Tilemap::map)
        .Field("color", &Tilemap::color);
    TypeRegistry::Register<TilemapRenderer>("TilemapRenderer")
        .Field("color", &TilemapRenderer::color)
        .Field("material", &TilemapRenderer::sharedMaterial)
        .Field("sortingLayer", &TilemapRenderer::sortingLayerName)
        .Field("order", &TilemapRenderer::sortingOrder);
}

}  // namespace engine

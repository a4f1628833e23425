#pragma once
// TilemapRenderer: draws the Tilemap on its object, each tile's sprite stretched over its
// cell, tinted by the tile map's colour and the renderer's "color", with the renderer's
// "material", "sortingLayer" and "order".

#include "platform/engine/render/Renderer.h"

namespace engine {

class TilemapRenderer : public Renderer {
public:
    Color color = Color::White();

    void Submit(DrawList& list) override;
};

}  // namespace engine

#pragma once
// Draws the scene tree into a framebuffer the size of the window.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Director;
class Sprite;

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Clears, draws the scene to show (with the fade overlay) into the
    // framebuffer, sized to the director's window.
    void renderFrame(Director& director);
    // Paints one sprite's texture rectangle with the node-to-target map.
    void drawSprite(const Sprite& sprite, const Affine& toTarget);
};

}  // namespace engine

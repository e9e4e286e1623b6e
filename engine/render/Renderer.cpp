#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;
void Renderer::renderFrame(Director&) {}
void Renderer::drawSprite(const Sprite&, const Affine&) {}

}  // namespace engine

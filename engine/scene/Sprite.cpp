/*
 * Ties a sprite's texture to its source rectangle and content size. Both setTexture overloads end
 * in setTextureRect, so a new texture drops any earlier sub-rectangle and resizes the node.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// Defined here, where SpriteDrawCache is complete, because the unique_ptr member must be able to
// delete it.
Sprite::~Sprite() = default;

Sprite* Sprite::create(const std::string& fileName) { return createInitialised<Sprite>(fileName); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = new Sprite();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
}

bool Sprite::init(const std::string& fileName) {
    setTexture(fileName);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    fileName_ = fileName;
    texture_ = TextureCache::instance().get(fileName);
    setTextureRect({0, 0, float(texture_->width()), float(texture_->height())});
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    fileName_ = texture ? texture->name() : std::string();
    // A null texture leaves an empty rectangle and file name, and draw then skips the sprite.
    setTextureRect(texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{});
}

void Sprite::setTextureRect(const Rect& rectPx) {
    rect_ = rectPx;
    setContentSize(rectPx.size);
}

void Sprite::draw(Renderer& renderer, const Affine& toTarget) {
    if (texture_) renderer.drawSprite(*this, toTarget);
}

SpriteDrawCache& Sprite::drawCache() {
    // Built on first request, so a sprite that never asks for its cache carries only a null
    // pointer.
    if (!drawCache_) drawCache_ = std::make_unique<SpriteDrawCache>();
    return *drawCache_;
}

}  // namespace engine

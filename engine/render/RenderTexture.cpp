/*
 * Pairs a texture with a renderer that draws into it and shows that texture as the sprite's own;
 * init() must succeed before the other calls, which use both unchecked.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kMaxSide = 16384;
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createInitialised<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        logTagged("canvas", "refused canvas size %d x %d", width, height);
        return false;
    }
    canvas_ = Texture::createClear(width, height);
    renderer_ = std::make_unique<Renderer>(*canvas_);
    setTexture(canvas_.get());
    return true;
}

// Also works outside begin() and end(): the renderer then opens and closes a recording of its own.
void RenderTexture::clear(float r, float g, float b, float a) { renderer_->clear({r, g, b, a}); }

void RenderTexture::begin() { renderer_->begin(); }

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    if (!renderer_->isRecording()) {
        ENGINE_ASSERT(false, "canvas drawNode outside begin()/end()");
        return;
    }
    Node* parent = node->getParent();
    Affine parentToScene = parent ? parent->nodeToWorldTransform() : Affine::identity();
    // sceneToTarget() flips y: on a canvas 100 high, scene y 30 lands 70 pixels from the top.
    node->visit(*renderer_, renderer_->sceneToTarget() * parentToScene);
}

void RenderTexture::end() { renderer_->end(); }

Image RenderTexture::newImage() const { return {canvas_->width(), canvas_->height(), canvas_->pixels()}; }

}  // namespace engine

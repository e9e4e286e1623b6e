/*
 * Draws a snapshot of chosen nodes into a render texture and erases it under a brush; build comes
 * first, then setSnapshotNodes, then clearTexture, which draws the nodes set.
 */
#include "spa/RevealCanvas.h"

using namespace engine;

void RevealCanvas::build(Node* layer, Size visible, Vec2 ratio, int canvasZ, float brushScale) {
    brush_ = Sprite::create("dott_sprite.png");
    brush_->setScale(brushScale * ratio.x, brushScale * ratio.y);
    brush_->setBlendFunc(kBlendErase);
    brush_->setPosition({100000, 100000});
    layer->addChild(brush_, -100);

    canvas_ = RenderTexture::create(int(visible.width), int(visible.height));
    canvas_->setPosition({384 * ratio.x, 512 * ratio.y});
    canvas_->setTag(1);
    layer->addChild(canvas_, canvasZ);
}

void RevealCanvas::clearTexture() {
    canvas_->clear(0, 0, 0, 1);
    canvas_->begin();
    for (Node* node : snapshot_) canvas_->drawNode(node);
    canvas_->end();
}

void RevealCanvas::stamp(Vec2 point) {
    // No clear comes before this pass, so earlier holes stay and strokes add up.
    canvas_->begin();
    brush_->setPosition(point);
    canvas_->drawNode(brush_);
    canvas_->end();
}

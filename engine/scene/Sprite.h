#pragma once
#include <memory>
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

struct SpriteDrawCache;

// A node that draws a texture (or a rectangle of one). Anchor (0.5, 0.5);
// content size is the rectangle's size in points.
class Sprite : public Node {
public:
    // Never null: a missing image gives the placeholder texture.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    Sprite();
    ~Sprite() override;
    using Node::init;
    bool init(const std::string& fileName);
    bool initWithTexture(Texture* texture);
    const char* className() const override { return "Sprite"; }

    // A new texture, its full rectangle and content size.
    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The file the texture came from ("" for a made texture).
    const std::string& getFileName() const { return fileName_; }
    void setTextureRect(const Rect& rectPx);
    Rect getTextureRect() const { return rect_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    // A program to draw the texture through (null: the texture as it is).
    void setProgramState(ProgramState* state) { programState_ = state; }
    ProgramState* getProgramState() const { return programState_.get(); }

    void draw(Renderer& renderer, const Affine& toTarget) override;
    // The renderer's per-sprite store of drawn pixels.
    SpriteDrawCache& drawCache();

protected:
    Ref<Texture> texture_;
    std::string fileName_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = kBlendPremultiplied;
    Ref<ProgramState> programState_;
    std::unique_ptr<SpriteDrawCache> drawCache_;
};

}  // namespace engine

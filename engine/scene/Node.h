#pragma once
// The scene-graph node: transform, tree, z order, opacity, visibility, tag,
// actions, timers and input listeners. Coordinates are y up, origin at the
// bottom left; rotation is in degrees, positive clockwise on screen; the
// position is where the anchor point lies in the parent.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class TouchListener;
class KeyListener;

class Node : public Object {
public:
    using TimerFn = void (Node::*)(float);

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    // Class name used by the node dump ("Sprite", "Layer", ...).
    virtual const char* className() const { return "Node"; }

    // Tree. Children are kept in draw order: ascending z, ties by arrival.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    // A reorder counts as a new arrival: the child goes last among its new z.
    void reorderChild(Node* child, int z);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getChildByTag(int tag) const;
    Scene* getScene() const;

    // Transform.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Layers and scenes sit with their origin at the position, anchor ignored.
    void setIgnoreAnchorForPosition(bool ignore);
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box, in the parent's space, of the transformed content.
    Rect getBoundingBox() const;
    // The same box in the scene's (world) space.
    Rect getWorldBoundingBox() const;

    // Appearance. Opacity is 0..255 and does not cascade; visibility does.
    virtual void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    int getNumberOfRunningActions() const;

    // Timers. A one-shot timer already pending keeps its first time; delay 0
    // fires on the next frame, never inline.
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleTimer(static_cast<TimerFn>(fn), delay, false);
    }
    template <class T>
    void schedule(void (T::*fn)(float), float interval) {
        scheduleTimer(static_cast<TimerFn>(fn), interval, true);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleTimer(static_cast<TimerFn>(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return timerPending(static_cast<TimerFn>(fn));
    }
    void unscheduleAllTimers();
    // Per-frame update for engine nodes that animate themselves (particles).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // Input listeners attached to this node.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }
    // Pauses this node's own listeners (not its children's).
    void pauseListeners();
    // While a hold lasts, resumes leave the listeners paused: a short timed
    // pause that ends inside a longer held wait does not cut the wait short.
    void resumeListeners();
    void holdListeners();
    void releaseListeners();
    bool listenersPaused() const { return listenersPaused_; }

    // Life cycle: running while part of the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Whether its actions and per-frame update step this frame: while it
    // runs, or while it belongs to the scene fading out (`leaving`).
    bool animates(const Scene* leaving) const { return running_ || (leaving && getScene() == leaving); }

    // Drawing. visit draws the subtree (negative z children before this
    // node's own content); draw paints this node alone.
    virtual void visit(Renderer& renderer, const Affine& parentToTarget);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*toTarget*/) {}
    // Called whenever the displayed opacity changes.
    virtual void onColorChanged() {}
    // Numbers of this node's own that the node dump prints after "box"
    // (a slider's value, a tinted sprite's angle); none by default.
    virtual std::vector<std::pair<const char*, double>> dumpValues() const { return {}; }

    std::uint64_t arrivalStamp() const { return arrival_; }

private:
    void scheduleTimer(TimerFn fn, float delay, bool repeat);
    void unscheduleTimer(TimerFn fn);
    bool timerPending(TimerFn fn) const;
    void insertChild(Node* child);
    void detachChild(Node* child);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    int opacity_ = 255;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    bool listenersPaused_ = false;
    bool listenersHeld_ = false;
    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

}  // namespace engine

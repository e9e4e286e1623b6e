/*
 * Keeps the scene tree: ownership of children, their drawing order, transforms and the enter and
 * exit calls. A parent holds one reference on each child from addChild() until removal or its own
 * destruction, and keeps children_ sorted, which visit() relies on to draw without sorting.
 * Actions and timers live in the director's managers under the node's address, so removal and
 * destruction both clear them there. The running flag decides whether a newly added child is
 * entered at once or later with its parent.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Director.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {
// One counter for all nodes, raised at each insertion, so no two insertions share a stamp and
// children of equal z have a definite order.
std::uint64_t g_arrival = 0;
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->arrivalStamp() < b->arrivalStamp();
}
}  // namespace

Node* Node::create() { return createInitialised<Node>(); }

Node::Node() = default;

Node::~Node() {
    Director& d = Director::instance();
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeAllFor(this);
    // A dispatch in progress may still hold a listener; it must not reach us.
    for (auto& l : touchListeners_) l->owner = nullptr;
    for (auto& l : keyListeners_) l->owner = nullptr;
    // Children held elsewhere outlive this node, so their parent pointer is cleared before the
    // reference is dropped. No onExit() is sent from here.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
    if (!child) return;
    if (child->parent_) {
        ENGINE_ASSERT(false, "child already has a parent");
        return;
    }
    // The z must be set before insertChild(), which sorts by it. onEnter() comes last so that the
    // child already has its parent and its place in the list when its own code runs.
    child->retain();
    child->z_ = z;
    child->parent_ = this;
    insertChild(child);
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    if (child) child->setTag(tag);
    addChild(child, z);
}

void Node::insertChild(Node* child) {
    child->arrival_ = ++g_arrival;
    // The fresh stamp is the highest yet, so the child lands behind its equals: with z values 0,
    // 0, 1, a new child of z 0 goes to index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

// Takes the child out of the list only; the parent pointer and the reference are left to the
// caller, which lets reorderChild() put it straight back.
void Node::detachChild(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    // The child exits while it is still attached, so its onExit() can reach the parent and the
    // scene.
    if (child->running_) child->onExit();
    detachChild(child);
    child->parent_ = nullptr;
    // Removal stops the child's actions and timers, as its scene is left.
    Director::instance().actionManager().removeAllFor(child);
    Director::instance().scheduler().unscheduleAll(child);
    // This may delete the child, so nothing may touch it afterwards.
    child->release();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back());
}

// The child stays running, with its actions and timers, since no exit or enter is sent. It gets a
// new stamp even when z is unchanged, which moves it in front of its siblings of equal z.
void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    detachChild(child);
    child->z_ = z;
    insertChild(child);
}

// An attached node has to go through its parent, because changing z_ alone would leave the
// parent's list out of order.
void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        z_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

// Climbs to the root; the result is null when that root is not a Scene, as in a tree not yet
// attached to one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }

// Scales, then rotates, then moves so that the anchor lands on the position. With size 100 x 50,
// anchor (0.5, 0.5), scale 2, no rotation and position (10, 20), the anchor is local (50, 25) and
// the translation (-90, -30), which takes (50, 25) to (10, 20).
Affine Node::nodeToParentTransform() const {
    // Clockwise on screen with y up is a negative mathematical angle.
    double rad = -double(rotation_) * std::numbers::pi / 180.0;
    float c = float(std::cos(rad)), s = float(std::sin(rad));
    // When the anchor is ignored, local (0, 0) sits on the position and is also the point that
    // scaling and rotation turn about.
    Vec2 anchorPts = ignoreAnchor_ ? Vec2{} : Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Affine m;
    m.a = c * scaleX_;
    m.b = s * scaleX_;
    m.c = -s * scaleY_;
    m.d = c * scaleY_;
    m.tx = position_.x - (m.a * anchorPts.x + m.c * anchorPts.y);
    m.ty = position_.y - (m.b * anchorPts.x + m.d * anchorPts.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    Affine inv;
    // A node squashed to nothing has no inside: give a point no box holds.
    constexpr float kNowhere = std::numeric_limits<float>::max();
    if (!nodeToWorldTransform().invert(inv)) return {kNowhere, kNowhere};
    return inv.apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::setOpacity(int opacity) {
    // Bytes wrap in the engines this game was shaped on; clamping is safer.
    opacity_ = std::clamp(opacity, 0, 255);
    onColorChanged();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().add(action, this);
    return action;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllFor(this); }
void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action); }
int Node::getNumberOfRunningActions() const { return Director::instance().actionManager().countFor(this); }

void Node::scheduleTimer(TimerFn fn, float delay, bool repeat) {
    Director::instance().scheduler().scheduleTimer(this, fn, delay, repeat);
}
void Node::unscheduleTimer(TimerFn fn) { Director::instance().scheduler().unscheduleTimer(this, fn); }
bool Node::timerPending(TimerFn fn) const { return Director::instance().scheduler().isPending(this, fn); }
void Node::unscheduleAllTimers() { Director::instance().scheduler().unscheduleAll(this); }
void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    listener->owner = this;
    touchListeners_.push_back(std::move(listener));
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    listener->owner = this;
    keyListeners_.push_back(std::move(listener));
}

void Node::pauseListeners() { listenersPaused_ = true; }
// A hold outranks a resume: after holdListeners() this leaves the listeners paused until
// releaseListeners(), which also ends an ordinary pause.
void Node::resumeListeners() { listenersPaused_ = listenersHeld_; }

void Node::holdListeners() { listenersHeld_ = listenersPaused_ = true; }

void Node::releaseListeners() { listenersHeld_ = listenersPaused_ = false; }

void Node::onEnter() {
    // Set before the children are entered: a child added from an onEnter() below is then entered
    // by addChild() itself, and since the loop runs over a copy, it isn't entered twice.
    running_ = true;
    auto kids = children_;
    for (Node* c : kids) c->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added to this node during the exit is not entered.
    running_ = false;
    auto kids = children_;
    for (Node* c : kids) c->onExit();
}

// Draws children of negative z, then the node, then the rest; children with z -1, 0 and 2 give -1,
// node, 0, 2. The sorted list makes one index enough for both loops. An invisible node hides its
// whole subtree.
void Node::visit(Renderer& renderer, const Affine& parentToTarget) {
    if (!visible_) return;
    Affine m = parentToTarget * nodeToParentTransform();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, m);
    draw(renderer, m);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, m);
}

}  // namespace engine

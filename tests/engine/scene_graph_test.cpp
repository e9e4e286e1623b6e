// Box maths, draw order and tree rules of the scene graph.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class SceneGraphTest : public testing_support::EngineTest {};

// One input transform and the axis-aligned box it must give in the parent's space, as lower-left
// corner and size.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float sx, sy, rotation;
    Rect expected;
};

TEST_F(SceneGraphTest, BoundingBoxFollowsScaleRotationAndAnchor) {
    // In the per-axis case the width is 40 * 2 = 80 with the anchor at its middle, so x runs from
    // -40 to 40, while the height is 20 * 0.5 = 10 upwards from 0. A quarter turn swaps width and
    // height about the centre. A negative scale mirrors 0..40 to -40..0, yet the box must still
    // report a positive width.
    const BoxCase cases[] = {
        {"plain centred", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 90, 40, 20}},
        {"anchor bottom-left", {10, 20}, {0, 0}, {40, 20}, 1, 1, 0, {10, 20, 40, 20}},
        {"per-axis scale", {0, 0}, {0.5f, 0}, {40, 20}, 2, 0.5f, 0, {-40, 0, 80, 10}},
        {"quarter turn", {0, 0}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {-10, -20, 20, 40}},
        {"scale zero", {50, 60}, {0.5f, 0.5f}, {40, 20}, 0, 0, 30, {50, 60, 0, 0}},
        {"negative scale", {0, 0}, {0, 0}, {40, 20}, -1, 1, 0, {-40, 0, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> n(Node::create());
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        Rect b = n->getBoundingBox();
        // A tolerance is used because rotation brings in rounding.
        EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-3);
        EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(SceneGraphTest, RotationIsClockwiseOnScreen) {
    Ref<Node> n(Node::create());
    n->setContentSize({10, 10});
    n->setAnchorPoint({0, 0});
    n->setRotation(90);
    // The local +x axis turns to screen-down (negative y in a y-up space).
    Vec2 p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(SceneGraphTest, NestedWorldBoxAndSingularInverse) {
    Ref<Node> parent(Node::create());
    parent->setPosition({100, 200});
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0, 0});
    child->setPosition({5, 5});
    parent->addChild(child);
    // The parent's transform applies on top of the child's: 100 + 2 * 5 = 110, 200 + 2 * 5 = 210,
    // and each side is 10 * 2 = 20. The child's own box stays in parent space and ignores that
    // scale.
    EXPECT_EQ(child->getWorldBoundingBox(), Rect(110, 210, 20, 20));
    EXPECT_EQ(child->getBoundingBox(), Rect(5, 5, 10, 10));

    parent->setScale(0);
    // A zero scale has no inverse: conversions must not blow up.
    Vec2 local = child->convertToNodeSpace({100, 200});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}

TEST_F(SceneGraphTest, EdgesCountForContainsAndIntersects) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({0, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    // Touching counts as intersecting, even for a rectangle of no size.
    EXPECT_TRUE(r.intersectsRect({10, 10, 0, 0}));  // a point on the corner
    EXPECT_TRUE(r.intersectsRect({5, 5, 0, 0}));
    EXPECT_FALSE(r.intersectsRect({11, 0, 1, 1}));
}

std::vector<int> tagsOf(const Node* n) {
    std::vector<int> out;
    for (const Node* c : n->getChildren()) out.push_back(c->getTag());
    return out;
}

TEST_F(SceneGraphTest, DrawOrderIsZThenArrivalAndReorderRestamps) {
    Ref<Node> root(Node::create());
    root->addChild(Node::create(), 5, 1);
    root->addChild(Node::create(), 0, 2);
    root->addChild(Node::create(), 5, 3);
    root->addChild(Node::create(), -1, 4);
    // Lowest z comes first; tags 1 and 3 share z 5 and so keep the order in which they were added.
    EXPECT_EQ(tagsOf(root.get()), (std::vector<int>{4, 2, 1, 3}));
    // Same z again still moves it behind its z-peers' arrivals.
    root->reorderChild(root->getChildByTag(1), 5);
    EXPECT_EQ(tagsOf(root.get()), (std::vector<int>{4, 2, 3, 1}));
    // Changing z on the node itself must re-sort the parent's children too, which takes tag 4 from
    // first to last.
    root->getChildByTag(4)->setLocalZOrder(7);
    EXPECT_EQ(tagsOf(root.get()), (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(SceneGraphTest, OpacityClampsAndDoesNotCascade) {
    Ref<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    // Opacity belongs to the node alone: a fully transparent parent leaves the child's value at
    // 255. Values outside 0..255 are clamped, not wrapped, so 300 gives 255 and -5 gives 0.
    parent->setOpacity(0);
    EXPECT_EQ(child->getOpacity(), 255);
    parent->setOpacity(300);
    EXPECT_EQ(parent->getOpacity(), 255);
    parent->setOpacity(-5);
    EXPECT_EQ(parent->getOpacity(), 0);
}

TEST_F(SceneGraphTest, RemovedNodeIsFreedAtFrameEndUnlessKept) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* kept = Node::create();
    scene->addChild(kept);
    // This reference is taken before the removal, so the node outlives its parent's claim and can
    // still be inspected below. After one frame it must be the sole reference left.
    Ref<Node> hold(kept);
    kept->removeFromParent();
    frames(1);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->referenceCount(), 1);
    EXPECT_FALSE(kept->isRunning());
}

TEST_F(SceneGraphTest, LayersSitAtOriginWithTheVisibleSize) {
    director().setWindowSize(1080, 1920);
    Layer* layer = Layer::create();
    Ref<Layer> hold(layer);
    // Window and layer share one shape: 1080 / 576 and 1920 / 1024 are both 1.875, so the size is
    // in design units, not window pixels.
    EXPECT_EQ(layer->getContentSize(), Size(576, 1024));
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 0));
}

}  // namespace

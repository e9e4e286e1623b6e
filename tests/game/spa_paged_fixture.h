#pragma once
// What the tests of the spa scenes with a paged desk share: the scene built
// and settled, design points, sound counts, page changes by arrow taps,
// tool picks from the desk, and a table check of sprites as built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spa/ToolDeskPager.h"
#include "support/GameTest.h"

namespace spa_test {

// A sprite as the scene builds it: image, anchor, design place, z and tag.
struct PlacedSprite {
    const engine::Sprite* s;
    const char* file;
    engine::Vec2 anchor;
    engine::Vec2 place;
    int z;
    int tag;
};

// A desk tool as the scene builds it: its number k, page, shown design x,
// held sprite's anchor and probe scale (0: no probe, the held sprite's own
// box is the hit area).
struct DeskToolRow {
    int k;
    int page;
    float shownX;
    engine::Vec2 heldAnchor;
    float probeScale;
};

template <class Scene>
class PagedSpaTest : public testing_support::GameTest {
protected:
    Scene* spa = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        for (const char* image : smallImages()) testing_support::writeOpaquePng(tempDir() + "/" + image, 4, 4);
        director().runWithScene(Scene::createScene());
        spa = layer<Scene>();
        ASSERT_NE(spa, nullptr);
        seconds(0.5);  // the menu fold-in
    }

    // Images this test has drawn 4 x 4 instead of the 128 x 128 placeholder,
    // so that crowded targets stand apart.
    virtual std::vector<const char*> smallImages() const { return {}; }

    float sx() const { return spa->screenRatio().x; }
    engine::Vec2 design(float x, float y) const { return {x * sx(), y * spa->screenRatio().y}; }
    int sounds(const std::string& file) const { return trace.count("sound play " + file); }
    int shownDrops() const {
        int n = 0;
        for (int k = 1; k <= spa->drops().count(); ++k) n += spa->drops().present(k) ? 1 : 0;
        return n;
    }

    void tapArrow(bool next) {
        tapNode(spa->pager().arrow(next ? ToolDeskPager::kForward : ToolDeskPager::kBack));
        seconds(1.1);  // the slide and its input pause
    }
    void goToPage(int page) {
        while (spa->currentPage() < page) tapArrow(true);
        while (spa->currentPage() > page) tapArrow(false);
    }
    // Touches tool k's desk icon and keeps the finger down.
    void pickTool(int k) {
        engine::Vec2 c = centreOf(spa->toolDesk(k));
        down(c.x, c.y);
    }
    void moveTo(engine::Vec2 p) { move(p.x, p.y); }
    void press(engine::Vec2 p) { down(p.x, p.y); }
    void lift(engine::Vec2 p = {560, 900}) { up(p.x, p.y); }
    // The finger point that centres a probe held at `designOffset` on the point.
    engine::Vec2 fingerFor(engine::Vec2 probeCentre, engine::Vec2 designOffset) const {
        return probeCentre - design(designOffset.x, designOffset.y);
    }
    // The finger point that centres tool k's held sprite on the point.
    engine::Vec2 heldOn(int tool, engine::Vec2 centre) const {
        const engine::Sprite* h = spa->heldTool(tool);
        engine::Vec2 a = h->getAnchorPoint();
        float w = h->getContentSize().width * h->getScaleX(), t = h->getContentSize().height * h->getScaleY();
        return centre + engine::Vec2((a.x - 0.5f) * w, (a.y - 0.5f) * t);
    }

    // The towel over every drop shown, its probe held 50 design units above
    // the finger (the arm, back and leg spa's towels).
    void towelAllDrops(int towel) {
        pickTool(towel);
        for (int k = 1; k <= spa->drops().count(); ++k)
            if (spa->drops().present(k)) moveTo(fingerFor(centreOf(spa->drops().drop(k)), {0, 50}));
        lift();
    }
    engine::Size probeSize(int k) const {
        const engine::Sprite* p = spa->probeDot(k);
        return {p->getContentSize().width * p->getScaleX(), p->getContentSize().height * p->getScaleY()};
    }
    // A probe centre inside the target's box whose probe box of the given
    // size meets the target and none of `avoid` (the target itself may
    // stand among them).
    static engine::Vec2 soloSpot(const engine::Sprite* target, const std::vector<const engine::Sprite*>& avoid,
                                 engine::Size probe) {
        engine::Rect t = target->getBoundingBox();
        for (float y = t.minY(); y <= t.maxY(); y += 2)
            for (float x = t.minX(); x <= t.maxX(); x += 2) {
                engine::Rect r{x - probe.width / 2, y - probe.height / 2, probe.width, probe.height};
                if (!r.intersectsRect(t)) continue;
                bool clear = true;
                for (const engine::Sprite* a : avoid)
                    clear = clear && !(a != target && a->getBoundingBox().intersectsRect(r));
                if (clear) return {x, y};
            }
        ADD_FAILURE() << "no spot meets the target alone";
        return {};
    }

    // Tool k's finger point that puts its probe on the target alone.
    engine::Vec2 soloFinger(int tool, const engine::Sprite* target, const std::vector<const engine::Sprite*>& avoid,
                            engine::Vec2 offset) const {
        return fingerFor(soloSpot(target, avoid, probeSize(tool)), offset);
    }
    // One pick and one move of the towel onto drop k alone.
    void wipeDrop(int towel, int k) {
        std::vector<const engine::Sprite*> drops;
        for (int j = 1; j <= spa->drops().count(); ++j) drops.push_back(spa->drops().drop(j));
        pickTool(towel);
        moveTo(soloFinger(towel, spa->drops().drop(k), drops, {0, 50}));
        lift();
    }

    // A task finished by a count of targets (or moves), `treat` doing the
    // k-th: one before the last leaves it undone with no feedback, the last
    // sets its flag with the feedback once.
    template <class Treat>
    void expectDoneOnTheLast(int task, int count, Treat treat) {
        const int chimes = sounds("Necklace_Sound.mp3");
        for (int k = 1; k < count; ++k) treat(k);
        EXPECT_EQ(spa->doneFlag(task), 0) << "one before the last";
        EXPECT_EQ(sounds("Necklace_Sound.mp3"), chimes) << "one before the last";
        treat(count);
        EXPECT_EQ(spa->doneFlag(task), 1) << "on the last";
        EXPECT_EQ(sounds("Necklace_Sound.mp3"), chimes + 1) << "on the last";
    }

    // The eleven-tool desk of the arm and leg spa, slid forward from page 1
    // to 4: on each page its tools stand at their shown x and every other
    // one off screen, and the decor shows on page 2 only. A row gives a
    // tool's number k, its page and its shown design x.
    template <class Row, std::size_t N>
    void expectElevenToolPagesSlide(const Row (&tools)[N]) {
        for (int page = 2; page <= 4; ++page) {
            tapArrow(true);
            SCOPED_TRACE(page);
            for (const Row& t : tools) {
                float x = spa->toolDesk(t.k)->getPositionX();
                if (t.page == page) EXPECT_NEAR(x, t.shownX * sx(), 1e-3) << t.k;
                else EXPECT_TRUE(x < 0 || x > 768 * sx()) << t.k;  // off screen
            }
            EXPECT_NEAR(spa->deskDecor()->getPositionX(), (page == 2 ? 170 : 170 - 768) * sx(), 1e-3);
        }
    }

    // Each tool's numbered desk and held images, the held sprite parked at
    // z 10, the probe at z -1 at its scale, the desk icon in its page's column.
    template <std::size_t N>
    void expectDeskTools(const DeskToolRow (&tools)[N], const std::string& deskPrefix,
                         const std::string& heldPrefix) const {
        for (const DeskToolRow& t : tools) {
            SCOPED_TRACE(t.k);
            EXPECT_EQ(spa->toolDesk(t.k)->getFileName(), deskPrefix + std::to_string(t.k) + ".png");
            EXPECT_EQ(spa->heldTool(t.k)->getFileName(), heldPrefix + std::to_string(t.k) + ".png");
            EXPECT_EQ(spa->heldTool(t.k)->getAnchorPoint(), t.heldAnchor);
            EXPECT_EQ(spa->heldTool(t.k)->getPosition(), design(500000, 500000));
            EXPECT_EQ(spa->heldTool(t.k)->getLocalZOrder(), 10);
            if (t.probeScale == 0) {
                EXPECT_EQ(spa->probeDot(t.k), nullptr);
            } else {
                ASSERT_NE(spa->probeDot(t.k), nullptr);
                EXPECT_FLOAT_EQ(spa->probeDot(t.k)->getScaleX(), t.probeScale * sx());
                EXPECT_EQ(spa->probeDot(t.k)->getLocalZOrder(), -1);
            }
            EXPECT_FLOAT_EQ(spa->toolDesk(t.k)->getPositionX(), (t.shownX + (t.page > 1 ? 768 : 0)) * sx());
        }
    }

    template <std::size_t N>
    void expectPlaced(const PlacedSprite (&rows)[N]) const {
        for (const PlacedSprite& r : rows) {
            SCOPED_TRACE(r.file);
            EXPECT_EQ(r.s->getFileName(), r.file);
            EXPECT_EQ(r.s->getAnchorPoint(), r.anchor);
            EXPECT_EQ(r.s->getPosition(), design(r.place.x, r.place.y));
            EXPECT_EQ(r.s->getLocalZOrder(), r.z);
            EXPECT_EQ(r.s->getTag(), r.tag);
        }
    }
};

}  // namespace spa_test

// The renderer's shortcuts against drawing everything the plain way: draws
// hidden under a later opaque draw are skipped without changing a pixel,
// and particles blitted from pre-scaled copies stay within 2 per channel of
// the filtered draw on all but a sliver of a busy frame, whether the copies
// are made on the workers or on one thread. The copies go with their
// texture and stay within their budget, their storage reused as they churn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopies.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render_test_helpers.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderShortcutsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
    }
    // The frame as drawn with both shortcuts on or off.
    std::vector<std::uint32_t> frame(bool shortcuts, int bands = 0) {
        renderer.setBands(bands);
        renderer.setSkipHiddenDraws(shortcuts);
        renderer.setScaledQuads(shortcuts);
        renderer.renderFrame(director());
        return renderer.framebuffer().pixels();
    }
    Sprite* add(Texture* t, Vec2 at, int z = 0) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(at);
        scene->addChild(s, z);
        return s;
    }

    Renderer renderer;
    Scene* scene = nullptr;
};

// Opaque, with a colour ramp, so every covered pixel shows what it was.
Texture* ramp(int w, int h, bool opaque = true) {
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = opaque ? 255 : 128;
            px[std::size_t(y) * w + x] = argb(a, (x * 7) % a, (y * 5) % a, ((x + y) * 3) % a);
        }
    return Texture::createWithPixels(w, h, std::move(px));
}

// A round soft glow, as particle images are: alpha falls off to the rim.
Texture* glow(int n) {
    std::vector<std::uint32_t> px(std::size_t(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
            double a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            auto v = std::uint32_t(std::lround(255 * a * a));
            px[std::size_t(y) * n + x] = argb(v, v, v, v);
        }
    return Texture::createWithPixels(n, n, std::move(px));
}

TEST_F(RenderShortcutsTest, OnlyAPlainOpaqueDrawOverTheWholeBoxHidesWhatIsUnder) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> over;  // made from a 100 x 100 opaque ramp on the red one
        bool hides;
    } cases[] = {
        {"opaque at full opacity", [](Sprite&) {}, true},
        {"replacing blend with a half-clear texture",
         [](Sprite& s) {
             s.setTexture(ramp(100, 100, false));
             s.setBlendFunc({kBlendOne, kBlendZero});
         },
         true},
        {"opaque at 254", [](Sprite& s) { s.setOpacity(254); }, false},
        {"half-clear texture over", [](Sprite& s) { s.setTexture(ramp(100, 100, false)); }, false},
        {"opaque added", [](Sprite& s) { s.setBlendFunc(kBlendAdditive); }, false},
        {"one pixel short of the box", [](Sprite& s) { s.setTexture(ramp(99, 100)); }, false},
        {"turned", [](Sprite& s) { s.setRotation(0.5f); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        add(ramp(576, 1024), {288, 512});  // hides the clear in every case
        add(solidTexture(100, 100, kRed), {200, 300});
        c.over(*add(ramp(100, 100), {200, 300}));
        // Warm: a turned or scaled sprite draws from its copy from the second frame on.
        frame(false);
        const std::vector<std::uint32_t> plain = frame(false);
        EXPECT_EQ(renderer.skippedDraws(), 0u);
        for (int bands : {1, 3, 16}) {
            SCOPED_TRACE(bands);
            EXPECT_EQ(frame(true, bands), plain);
            // Each band the red square falls in skips it; every band skips the clear.
            const std::size_t clears = std::size_t(bands);
            if (c.hides)
                EXPECT_GT(renderer.skippedDraws(), clears);
            else
                EXPECT_EQ(renderer.skippedDraws(), clears);
        }
    }
}

TEST_F(RenderShortcutsTest, LayeredSceneWithAFadeIsTheSameWithHiddenDrawsSkipped) {
    // Two full-screen layers (the lower one hidden), a scaled opaque layer
    // drawn from its copy, translucent and turned sprites across all of
    // them, then a half-way fade over everything.
    add(ramp(576, 1024), {288, 512});
    add(ramp(576, 1024), {288, 512}, 1)->setFlippedX(true);
    add(ramp(50, 40), {300, 600}, 2)->setScale(3);
    add(ramp(90, 90, false), {320, 620}, 3)->setRotation(30);
    add(ramp(200, 60, false), {100, 200}, 3)->setOpacity(100);
    add(ramp(64, 64), {500, 900}, 4)->setBlendFunc(kBlendErase);
    director().replaceScene(Scene::create(), 1.0f);
    frames(12);
    frame(false);
    const std::vector<std::uint32_t> plain = frame(false);
    EXPECT_EQ(frame(true, 4), plain);
    EXPECT_GE(renderer.skippedDraws(), 8u);  // the clear and the lower layer in every band
    EXPECT_EQ(frame(true, 100000), plain);   // more bands than rows: one row each
}

// Pixels where the two frames differ by more than 2 in some channel.
std::size_t offByMoreThanTwo(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.size(); ++i) off += !pixelNear(a[i], b[i], 2);
    return off;
}

struct ParticleKind {
    const char* name;
    BlendFunc blend;
    ParticleColor start, startVariance, finish;
};

EmitterConfig busyEmitter(const ParticleKind& kind) {
    EmitterConfig c;
    c.maxParticles = 600;
    c.life = {3, 0.5f};
    c.angle = {90, 180};
    c.sourcePosition = {288, 512};
    c.sourcePositionVariance = {260, 420};
    c.speed = {40, 10};
    c.startSize = {24, 4};
    c.finishSize = {8, 0};
    c.startColor = {kind.start, kind.startVariance};
    c.finishColor = {kind.finish, {}};
    c.blend = kind.blend;
    return c;
}

TEST_F(RenderShortcutsTest, ParticlesFromScaledCopiesStayWithinTwoOfTheFilteredDraw) {
    const ParticleKind kinds[] = {
        {"additive, fading white", kBlendAdditive, {1, 1, 1, 1}, {}, {1, 1, 1, 0}},
        {"additive, tinted", kBlendAdditive, {0.8f, 0.5f, 0.3f, 1}, {0.2f, 0.5f, 0.3f, 0}, {0.2f, 0.9f, 1, 0.2f}},
        {"normal, tinted", kBlendPremultiplied, {0.9f, 0.4f, 0.6f, 1}, {0.1f, 0.4f, 0.4f, 0}, {0.3f, 0.3f, 1, 0}},
        {"normal, half grey", kBlendPremultiplied, {1, 1, 1, 0.5f}, {}, {1, 1, 1, 0.5f}},
    };
    director().setWindowSize(1080, 1920);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        scene->removeAllChildren();
        add(ramp(768, 1024), {288, 512});
        Texture* image = glow(32);
        ParticleSystem* particles = ParticleSystem::createWithConfig(busyEmitter(kind), image);
        scene->addChild(particles, 1);
        seconds(3);
        const std::vector<std::uint32_t> filtered = frame(false);
        const std::vector<std::uint32_t> scaled = frame(true);
        ASSERT_GT(image->scaledCopies().size(), 0u);
        // The same copies made afresh in one band on this thread, rather
        // than on the workers ahead of the bands.
        image->markModified();
        EXPECT_EQ(frame(true, 1), scaled);
        particles->setVisible(false);
        const std::vector<std::uint32_t> background = frame(false);
        std::size_t touched = 0;
        for (std::size_t i = 0; i < filtered.size(); ++i) touched += filtered[i] != background[i];
        EXPECT_GT(touched, filtered.size() / 20) << "not a busy frame";
        const std::size_t off = offByMoreThanTwo(scaled, filtered);
        EXPECT_LE(off, filtered.size() / 1000) << off << " pixels off by more than 2";
    }
}

TEST_F(RenderShortcutsTest, ScaledCopiesStayInBudgetAndGoWithTheirTexture) {
    director().setWindowSize(1080, 1920);
    director().setRenderer(&renderer);
    frames(1);
    const std::size_t before = Texture::liveBytes();
    {
        Ref<Texture> image(glow(64));
        EmitterConfig config = busyEmitter({"sizes everywhere", kBlendAdditive, {1, 1, 1, 1}, {}, {1, 1, 1, 1}});
        config.startSize = {60, 58};
        config.finishSize = {120, 110};
        scene->addChild(ParticleSystem::createWithConfig(config, image.get()));
        seconds(1);
        EXPECT_GT(Texture::liveBytes(), before + ScaledCopies::kBudget / 2);
        ScaledCopies& copies = image->scaledCopies();
        EXPECT_GT(copies.size(), 50u);
        EXPECT_LE(copies.bytes(), ScaledCopies::kBudget);
        // Copies made in storage that dropped ones left draw as fresh ones.
        const std::size_t off = offByMoreThanTwo(frame(true), frame(false));
        EXPECT_LE(off, renderer.framebuffer().pixels().size() / 1000) << off << " pixels off by more than 2";
        // New pixels: the old copies are freed at the next draw, and what
        // the copies count is what they hold.
        image->mutablePixels()[0] = 0;
        frames(1);
        EXPECT_EQ(Texture::liveBytes(), before + std::size_t(64) * 64 * 4 + copies.bytes());
        scene->removeAllChildren();
        ReleasePool::instance().drain();
    }
    EXPECT_EQ(Texture::liveBytes(), before);
    director().setRenderer(nullptr);
}

}  // namespace

namespace {
// Booking copies straight from the cache, each key new, until those
// booked first must have gone for the budget: 100 x 100 pixels each.
struct Churn {
    Ref<Texture> image{glow(32)};
    ScaledCopies copies;
    std::vector<std::shared_ptr<const ScaledCopy>> dropped;

    std::shared_ptr<const ScaledCopy> book(int i) {
        return copies.copy(*image, {{0, 0, 32, 32}, 400 + 4 * (i / 8), 400, i % 8, 0}, dropped);
    }
    // A key none of the others has.
    std::shared_ptr<const ScaledCopy> bookFirst() { return copies.copy(*image, {{0, 0, 32, 32}, 400, 404, 0, 0}, dropped); }
    static constexpr int kRounds = 3 * int(ScaledCopies::kBudget / (101 * 101 * 4));
};
}  // namespace

TEST_F(RenderShortcutsTest, ACopyUsedAgainOutlivesCopiesUsedOnce) {
    Churn churn;
    const ScaledCopy* keptCopy = nullptr;
    {
        const auto kept = churn.bookFirst();
        kept->fill(*churn.image);
        keptCopy = kept.get();
    }
    for (int i = 0; i < Churn::kRounds; ++i) {
        ASSERT_EQ(churn.bookFirst().get(), keptCopy) << "round " << i;
        churn.book(i)->fill(*churn.image);
    }
    EXPECT_TRUE(keptCopy->isFilled());
    EXPECT_LE(churn.copies.bytes(), ScaledCopies::kBudget);
}

TEST_F(RenderShortcutsTest, ACopyADrawStillHoldsIsNeverBookedAgain) {
    Churn churn;
    const auto held = churn.bookFirst();
    held->fill(*churn.image);
    const int width = held->width();
    for (int i = 0; i < Churn::kRounds; ++i) {
        const auto copy = churn.book(i);
        ASSERT_NE(copy.get(), held.get()) << "round " << i;
        copy->fill(*churn.image);
    }
    // Dropped from the cache, left to the draw, its pixels untouched.
    ASSERT_EQ(churn.dropped.size(), 1u);
    EXPECT_EQ(churn.dropped[0], held);
    EXPECT_TRUE(held->isFilled());
    EXPECT_EQ(held->width(), width);
}

// Particle systems from property-list files: loading (both texture forms),
// emission and motion of both emitter types, the idle state of finished
// systems, and refusal of broken files without a crash.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/SequenceActions.h"
#include "engine/base/Random.h"
#include "engine/particles/Base64.h"
#include "engine/particles/EmitterPlist.h"
#include "engine/particles/Inflate.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

using Keys = std::map<std::string, std::string>;

// std::to_string writes six decimals, so 0.5 becomes 0.500000 and anything smaller than a
// millionth is lost. Large values such as 1e12 are written out in full, without an exponent.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(long long v) { return "<integer>" + std::to_string(v) + "</integer>"; }
// The content is not escaped, so the caller must pass text that is valid inside XML. The character
// reference case below depends on its "&amp;" going through untouched.
std::string text(const std::string& s) { return "<string>" + s + "</string>"; }

// A small valid gravity emitter: 60 particles living 1 s, born still at the
// emitter, forever, white, no texture named. Cases override or drop keys.
Keys baseKeys() {
    // 60 particles over a 1 s life means 60 births a second, the rate behind most of the counts
    // expected below. A duration of -1 runs forever, a finish size of -1 keeps the birth size, and
    // angle 90 points up.
    Keys k = {
        {"emitterType", real(0)},         {"maxParticles", integer(60)},
        {"duration", real(-1)},           {"particleLifespan", real(1)},
        {"angle", real(90)},              {"speed", real(0)},
        {"gravityx", real(0)},            {"gravityy", real(0)},
        {"startParticleSize", real(8)},   {"finishParticleSize", real(-1)},
        {"positionType", integer(1)},     {"blendFuncSource", integer(770)},
        {"blendFuncDestination", integer(771)},
    };
    // Adds eight keys, startColorRed to finishColorAlpha, all 1 for opaque white at both ends of
    // the life.
    for (const char* part : {"Red", "Green", "Blue", "Alpha"}) {
        k[std::string("startColor") + part] = real(1);
        k[std::string("finishColor") + part] = real(1);
    }
    return k;
}

// An empty value drops the key.
std::string plistText(const Keys& overrides) {
    Keys keys = baseKeys();
    // Overrides replace or add by name. A dropped key stays in the map with an empty value and is
    // passed over when the text is written.
    for (const auto& [key, value] : overrides) keys[key] = value;
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys)
        if (!value.empty()) out += "\t<key>" + key + "</key>\n\t" + value + "\n";
    return out + "</dict>\n</plist>\n";
}

// Makes a PNG with every pixel the same. The colour is given straight, not multiplied by alpha, as
// PNG stores it.
std::string pngOf(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    png_alloc_size_t size = 0;
    // With no buffer this call just reports the size needed; the second call does the writing.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    // The size now holds the bytes actually written, so any excess is cut off.
    out.resize(size);
    return out;
}

enum class Wrap { Zlib, Gzip };

std::string compress(const std::string& data, Wrap wrap) {
    z_stream zs{};
    // A window of 15 bits gives a zlib header and trailer; adding 16 asks for gzip ones instead.
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, wrap == Wrap::Gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound covers the worst case for this stream, so one deflate call with Z_FINISH can
    // complete and no output loop is needed.
    std::string out(deflateBound(&zs, uLong(data.size())), '\0');
    // zlib declares its input pointer without const but does not write through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters. "hello" becomes "aGVs"
// for "hel" and "bG8=" for "lo", the missing third byte showing as padding.
std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte comes first; where char is signed, a byte such as 0x89
        // would otherwise spread its sign into the upper bits.
        std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= std::uint8_t(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
        // Property-list editors wrap the text; the decoder must not care.
        if (i % 48 == 45) out += "\n\t";
    }
    return out;
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class ParticlesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Textures are cached by name and the names repeat from test to test.
        TextureCache::instance().removeAll();
        // A fixed seed makes the random spread of births the same on each run, so the checks on
        // variance cannot fail by chance.
        Random::seed(7);
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }

    // Writes the property list and creates the system without adding it to the scene. Tests reuse
    // one name with other contents, so they depend on the file being read again at each create. An
    // object nobody holds is let go at the frame's end, so attach it or finish with it before
    // running frames.
    ParticleSystem* load(const std::string& name, const Keys& overrides = {}) {
        writeFile(name, plistText(overrides));
        return ParticleSystem::create(name);
    }
    // Like load, but the scene then holds the system and updates it, so it emits as soon as frames
    // run.
    ParticleSystem* addLoaded(const std::string& name, const Keys& overrides = {}) {
        ParticleSystem* ps = load(name, overrides);
        scene_->addChild(ps);
        return ps;
    }
    // The particle that has lived longest (the one with the least time left).
    static const ParticleSystem::Particle& oldest(const ParticleSystem& ps) {
        // Needs at least one particle, since the end iterator must not be dereferenced. Least time
        // left means greatest age only while all lives are equally long, so use it without a
        // lifespan variance.
        return *std::min_element(ps.particles().begin(), ps.particles().end(),
                                 [](const auto& a, const auto& b) { return a.timeToLive < b.timeToLive; });
    }

    std::string allLines() const {
        std::string out;
        for (const auto& line : logs_.lines()) out += line + "\n";
        return out;
    }

    Scene* scene_ = nullptr;
    // Records from the construction of the fixture, so it also holds lines from SetUp. Tests that
    // count lines per case clear it first.
    LogCapture logs_;
};

TEST_F(ParticlesTest, ReadsTheEmitterFields) {
    // Numbers are accepted as either real or integer: the particle count is given here as a real
    // and the emitter type as an integer. The text in speed does no harm because a radial emitter
    // has no use for that field, whereas a gravity emitter with a non-number there is refused.
    ParticleSystem* ps = load("fields.plist", {
        {"emitterType", integer(1)}, {"maxParticles", real(250)}, {"duration", real(2.5)},
        {"particleLifespan", real(1.5)}, {"particleLifespanVariance", real(0.25)},
        {"maxRadius", real(120)}, {"maxRadiusVariance", real(5)}, {"minRadius", real(10)},
        {"rotatePerSecond", real(-45)}, {"rotatePerSecondVariance", real(3)},
        {"sourcePositionx", real(160)}, {"sourcePositiony", real(240)},
        {"sourcePositionVariancex", real(7)}, {"sourcePositionVariancey", real(9)},
        {"startParticleSize", real(32)}, {"finishParticleSize", real(4)}, {"finishParticleSizeVariance", real(2)},
        {"rotationStart", real(10)}, {"rotationEndVariance", real(90)},
        {"startColorGreen", real(0.5)}, {"finishColorVarianceAlpha", real(0.125)},
        {"positionType", integer(0)}, {"speed", text("ignored in radial mode")},
    });
    const EmitterConfig& c = ps->config();
    EXPECT_EQ(c.mode, EmitterConfig::Mode::Radial);
    EXPECT_EQ(c.motion, EmitterConfig::Motion::Free);
    EXPECT_EQ(ps->totalParticles(), 250);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_FLOAT_EQ(c.life.variance, 0.25f);
    // The rate is the maximum count over the mean life, 250 / 1.5 or about 167 a second; the
    // life's variance plays no part.
    EXPECT_FLOAT_EQ(c.emissionRate(), 250 / 1.5f);
    // Particles start at maxRadius and end at minRadius, so the larger value is the start.
    EXPECT_FLOAT_EQ(c.startRadius.value, 120);
    EXPECT_FLOAT_EQ(c.startRadius.variance, 5);
    EXPECT_FLOAT_EQ(c.endRadius.value, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond.value, -45);
    EXPECT_EQ(c.sourcePositionVariance, Vec2(7, 9));
    // The source position becomes the node's own position, where the scene can move it, while its
    // variance stays in the configuration.
    EXPECT_EQ(ps->getPosition(), Vec2(160, 240));
    EXPECT_FLOAT_EQ(c.finishSize.value, 4);
    EXPECT_FLOAT_EQ(c.finishSize.variance, 2);
    EXPECT_FLOAT_EQ(c.startSpin.value, 10);
    EXPECT_FLOAT_EQ(c.finishSpin.variance, 90);
    EXPECT_FLOAT_EQ(c.startColor.value.g, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColor.variance.a, 0.125f);
    EXPECT_STREQ(ps->className(), "ParticleSystem");
}

TEST_F(ParticlesTest, MapsPlistBlendAndPositionTypes) {
    struct Case { long long src, dst; BlendFunc expected; };
    // Texture colours are already multiplied by alpha when loaded, so a source factor of 770
    // becomes kBlendOne; applying alpha again would darken soft edges. That makes the first and
    // third rows come out the same.
    const Case blends[] = {
        {770, 771, {kBlendOne, kBlendOneMinusSrcAlpha}},  // straight alpha-over
        {770, 1, {kBlendOne, kBlendOne}},                 // additive glow
        {1, 771, {kBlendOne, kBlendOneMinusSrcAlpha}},
        {774, 0, {kBlendDstColor, kBlendZero}},
    };
    for (const Case& b : blends) {
        // Joins both factors into one label: 770 and 771 show as 7700771.
        SCOPED_TRACE(b.src * 10000 + b.dst);
        ParticleSystem* ps = load("blend.plist", {{"blendFuncSource", integer(b.src)},
                                                  {"blendFuncDestination", integer(b.dst)}});
        EXPECT_EQ(ps->config().blend, b.expected);
    }
    using Motion = EmitterConfig::Motion;
    // Types 1 and 2 are treated alike: both make the particles follow the emitter.
    const std::pair<int, Motion> motions[] = {{0, Motion::Free}, {1, Motion::Relative}, {2, Motion::Relative}};
    for (auto [type, expected] : motions)
        EXPECT_EQ(load("motion.plist", {{"positionType", integer(type)}})->config().motion, expected) << type;
}

TEST_F(ParticlesTest, LoadsTheTextureFromAFileOrFromEmbeddedData) {
    // Half-transparent red, so the premultiplication shows.
    const std::string png = pngOf(3, 2, 255, 0, 0, 128);
    // Alpha comes first, then red, green and blue. Red 255 at alpha 128 becomes 255 * 128 / 255 =
    // 128, or 0x80, in both of the top bytes.
    const std::uint32_t premultipliedRed = 0x80800000u;
    writeFile("spark.png", png);
    // The flag tells which name the texture is cached under: the image file's own, or the property
    // list's when the image is embedded.
    struct Case { const char* name; Keys keys; bool fromFile; };
    const Case cases[] = {
        {"file", {{"textureFileName", text("spark.png")}}, true},
        {"gzip data", {{"textureImageData", text(base64(compress(png, Wrap::Gzip)))}}, false},
        {"zlib data", {{"textureImageData", text(base64(compress(png, Wrap::Zlib)))}}, false},
        // Shipped files name the image they were made from and embed it.
        {"data beside a missing file",
         {{"textureFileName", text("lost.png")}, {"textureImageData", text(base64(compress(png, Wrap::Gzip)))}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a name of its own, because an embedded image is cached under the
        // property list's name and a shared name would find the previous case's texture.
        std::string plist = std::string(c.name) + ".plist";
        ParticleSystem* ps = load(plist, c.keys);
        Texture* t = ps->texture();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 3);
        EXPECT_EQ(t->height(), 2);
        // The last pixel of the 3 x 2 image, so a wrong row length or a missing row would show as
        // well as a wrong colour.
        EXPECT_EQ(t->pixel(2, 1), premultipliedRed);
        EXPECT_EQ(t, TextureCache::instance().find(c.fromFile ? "spark.png" : plist));
        // Every later system of the same file shares the decoded image.
        EXPECT_EQ(ParticleSystem::create(plist)->texture(), t);
        // The encoded text is dropped from the configuration once the image is decoded, so systems
        // do not carry a second copy of it.
        EXPECT_TRUE(ps->config().textureImageData.empty());
    }
    // Holds for all four cases, so the missing lost.png goes unreported when embedded data
    // supplies the image.
    EXPECT_TRUE(logs_.lines().empty());
}

TEST_F(ParticlesTest, WithoutAUsableImageTheSystemRunsButDrawsNothing) {
    // The length is given because the fourth byte is zero and would otherwise end the string. The
    // 60 bytes after it are filler; the first four are enough to name the format in the log.
    const std::string tiff = std::string("II*\0", 4) + std::string(60, '\x01');
    struct Case { const char* name; Keys keys; const char* reason; };
    const Case cases[] = {
        {"missing", {{"textureFileName", text("absent.png")}}, "texture missing: absent.png"},
        {"none named", {}, "no texture named"},
        {"tiff", {{"textureImageData", text(base64(compress(tiff, Wrap::Gzip)))}}, "TIFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs_.clear();
        std::string plist = std::string(c.name) + ".plist";
        ParticleSystem* ps = addLoaded(plist, c.keys);
        seconds(0.5);
        EXPECT_EQ(ps->texture(), nullptr);
        // A failed image leaves nothing in the cache under this name, so no later system can pick
        // up a broken texture.
        EXPECT_FALSE(TextureCache::instance().find(plist));
        // Half a second at 60 births a second gives about 30; the looser bound just shows that
        // emission goes on without an image.
        EXPECT_GT(ps->particleCount(), 20);
        // One line must carry both the property list's name and the reason, and running for half a
        // second must not add more.
        ASSERT_EQ(logs_.lines().size(), 1u);
        EXPECT_EQ(logs_.count(plist), 1);
        EXPECT_EQ(logs_.count(c.reason), 1);
    }
}

TEST_F(ParticlesTest, EmitsMaxParticlesPerLifespanEverySecondUpToTheMaximum) {
    struct Case { int maxParticles; double life; int afterHalfSecond; };
    // The count is maxParticles / life * 0.5: 100 / 2 gives 50 a second and so 25, and 600 / 10
    // gives 60 a second and so 30. A maximum of zero is valid and emits nothing. No life is
    // shorter than the half second, so no deaths lower the counts.
    const Case cases[] = {{100, 2, 25}, {30, 1, 15}, {600, 10, 30}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        ParticleSystem* ps = addLoaded("rate.plist", {{"maxParticles", integer(c.maxParticles)},
                                                      {"particleLifespan", real(c.life)}});
        seconds(0.5);
        // The margin of one allows for a birth falling just before or after the last frame.
        EXPECT_NEAR(ps->particleCount(), c.afterHalfSecond, 1);
    }
    // 100 a second for 0.1 s lives keeps hitting the ceiling of 10.
    ParticleSystem* full = addLoaded("full.plist", {{"maxParticles", integer(10)}, {"particleLifespan", real(0.1)}});
    int peak = 0;
    // Looks after every frame, because the count can dip as particles die and a single look at the
    // end could miss the peak.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        peak = std::max(peak, full->particleCount());
    }
    EXPECT_EQ(peak, 10);
}

TEST_F(ParticlesTest, GravityModeIntegratesLaunchSpeedAndAcceleration) {
    // Particles are born at the emitter one per frame; after 0.5 s the oldest
    // has flown about half a second.
    struct Case { const char* name; Keys keys; Vec2 expected; };
    // Half the acceleration times the time squared: -200 gives -0.5 * 200 * 0.25 = -25. In the
    // last row the launch at 100 upward covers 50, and the pull of -80 moves it 10 to the left.
    const Case cases[] = {
        {"falls", {{"gravityy", real(-200)}}, {0, -25}},
        {"launched right", {{"angle", real(0)}, {"speed", real(100)}}, {50, 0}},
        {"launched up, pulled left", {{"speed", real(100)}, {"gravityx", real(-80)}}, {-10, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = addLoaded("gravity.plist", c.keys);
        seconds(0.5);
        Vec2 p = oldest(*ps).pos;
        // The oldest particle may be a frame younger than half a second, and at a speed of 100 one
        // frame at 60 a second is about 1.7 points.
        EXPECT_NEAR(p.x, c.expected.x, 2.0);
        EXPECT_NEAR(p.y, c.expected.y, 2.0);
    }
}

TEST_F(ParticlesTest, RadialAccelerationPushesOutwardAndTangentialTurns) {
    // Births are spread up to 10 points to either side because a particle exactly on the emitter
    // has no outward direction to be pushed in.
    ParticleSystem* ps = addLoaded("radial_accel.plist", {{"sourcePositionVariancex", real(10)},
                                                          {"radialAcceleration", real(400)},
                                                          {"tangentialAcceleration", real(200)}});
    seconds(0.5);
    for (const auto& p : ps->particles()) {
        // Skips those younger than 0.25 s. By then the push alone gives 0.5 * 400 * 0.0625 = 12.5
        // points, which clears the 10 point birth spread that the next check compares against.
        if (p.timeToLive > 0.75f) continue;  // old enough to have moved
        EXPECT_GT(p.pos.length(), 10);
        // Tangential pull turns counter-clockwise: right side up, left side down.
        EXPECT_GT(p.pos.x * p.pos.y, 0);
    }
}

TEST_F(ParticlesTest, RadialModeCirclesInwardFromTheStartRadius) {
    ParticleSystem* ps = addLoaded("radial.plist", {{"emitterType", real(1)}, {"maxRadius", real(100)},
                                                    {"minRadius", real(0)}, {"rotatePerSecond", real(180)},
                                                    {"particleLifespan", real(2)}});
    // Shorter than the 2 s life, so none has died yet: 60 / 2 gives 30 births a second and about
    // 45 particles.
    seconds(1.5);
    ASSERT_GT(ps->particleCount(), 40);
    const float pi = 3.14159265f;
    for (const auto& p : ps->particles()) {
        // Radius 100 at birth, 0 at the end of the 2 s life; born at 90
        // degrees, turning 180 degrees a second.
        float age = 2 - p.timeToLive;
        // The signs below put a particle on the far side of the emitter from its angle. At birth
        // it is at (0, -100); after 1 s the radius is 50 and the angle 270 degrees, which gives
        // (0, 50).
        float radius = 100 * (1 - age / 2), angle = pi / 2 + pi * age;
        EXPECT_LE(p.pos.length(), 100.01f);
        EXPECT_NEAR(p.pos.x, -std::cos(angle) * radius, 0.5);
        EXPECT_NEAR(p.pos.y, -std::sin(angle) * radius, 0.5);
    }
}

TEST_F(ParticlesTest, SizeColourAndSpinMoveFromStartToFinishOverTheLife) {
    ParticleSystem* ps = addLoaded("fade.plist", {{"startParticleSize", real(40)}, {"finishParticleSize", real(0)},
                                                  {"finishColorAlpha", real(0)}, {"finishColorRed", real(0)},
                                                  {"rotationStart", real(0)}, {"rotationEnd", real(360)}});
    seconds(0.5);
    for (const auto& p : ps->particles()) {
        // The life is exactly 1 s here, so one minus the time left is both the age and the
        // fraction of life gone. At 0.25 that means size 30, alpha and red 0.75, and rotation 90.
        float age = 1 - p.timeToLive;
        EXPECT_NEAR(p.size, 40 * (1 - age), 0.1);
        EXPECT_NEAR(p.color.a, 1 - age, 1e-3);
        EXPECT_NEAR(p.color.r, 1 - age, 1e-3);
        // Green keeps its full value while alpha falls, so a particle's colour is held straight
        // and not multiplied by its alpha.
        EXPECT_NEAR(p.color.g, 1, 1e-6);
        EXPECT_NEAR(p.rotation, 360 * age, 0.1);
    }
    ParticleSystem* same = addLoaded("same_size.plist", {{"startParticleSize", real(12)},
                                                         {"startParticleSizeVariance", real(4)}});
    seconds(0.5);
    ASSERT_GT(same->particleCount(), 0);
    // Both start outside the possible 8 to 16, so the first particle replaces them.
    float smallest = 100, largest = 0;
    for (const auto& p : same->particles()) {
        EXPECT_EQ(p.deltaSize, 0);  // finish -1 keeps each particle's birth size
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
    }
    // A variance is the largest deviation either way: 12 with a variance of 4 stays within 8 and
    // 16.
    EXPECT_GE(smallest, 8);
    EXPECT_LE(largest, 16);
    // Without this, sizes that ignored the variance and were all 12 would pass the two bounds
    // above.
    EXPECT_GT(largest - smallest, 2);
}

TEST_F(ParticlesTest, AFinishedSystemGoesIdleButStaysInTheScene) {
    // 60 particles over a 0.5 s life is 120 births a second, so the system is near its maximum
    // when the emission ends.
    ParticleSystem* ps = addLoaded("burst.plist", {{"duration", real(0.5)}, {"particleLifespan", real(0.5)}});
    seconds(0.5);
    // Emission is ending, but the system counts as active while it still has particles to move.
    EXPECT_TRUE(ps->isActive());
    int atEnd = ps->particleCount();
    EXPECT_GT(atEnd, 20);
    frames(1);
    EXPECT_LE(ps->particleCount(), atEnd);  // no new births after the duration
    // Longer than the 0.5 s life, so even the last particle born has died.
    seconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isActive());
    // The storage itself is given back, not merely emptied, since a finished system may stay in
    // the scene for a long time.
    EXPECT_EQ(ps->particles().capacity(), 0u);
    EXPECT_EQ(ps->getParent(), scene_);
    // Idle means no update at all: its clock stops.
    float stoppedAt = ps->elapsed();
    seconds(1);
    EXPECT_EQ(ps->elapsed(), stoppedAt);
    EXPECT_EQ(ps->particleCount(), 0);

    ParticleSystem* forever = addLoaded("forever.plist");
    seconds(5);
    EXPECT_TRUE(forever->isActive());
    // Five lives on, births and deaths balance at 60 a second for 1 s each, so the count must hold
    // near the maximum instead of running dry.
    EXPECT_NEAR(forever->particleCount(), 60, 1);
}

TEST_F(ParticlesTest, EmitsWhileParkedOffScreenHiddenOrOnAMovingSprite) {
    ParticleSystem* parked = addLoaded("parked.plist");
    // A float this large moves in steps of 4, so positions out here are coarse. The count is what
    // matters: emission must not depend on where the emitter is.
    parked->setPosition(50000000, 50000000);
    ParticleSystem* hidden = addLoaded("hidden.plist");
    hidden->setVisible(false);
    // No holder.png is written; the sprite serves here as a parent with a position, and its
    // picture does not matter.
    Sprite* holder = Sprite::create("holder.png");
    scene_->addChild(holder);
    holder->setPosition(500000, 500000);
    // Loaded without being added to the scene, because its parent is to be the sprite.
    ParticleSystem* carried = load("carried.plist");
    holder->addChild(carried, 0);
    seconds(0.5);
    for (ParticleSystem* ps : {parked, hidden, carried}) EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticlesTest, FreeParticlesStayPutWhenTheEmitterMovesRelativeOnesFollow) {
    struct Case { int positionType; bool follow; };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.positionType);
        ParticleSystem* ps = addLoaded("trail.plist", {{"positionType", integer(c.positionType)},
                                                       {"sourcePositionVariancex", real(20)}});
        ps->setPosition(100, 100);
        // Set before the first birth, so every particle is born under this scale. A spread of 20
        // at a horizontal scale of 2 puts births within 40 points of the emitter.
        ps->setScale(2, 0.5f);
        seconds(0.25);
        std::vector<Vec2> before;
        // Positions are given in the system's own space, so they are turned into world points
        // while the emitter is still in its first place.
        for (Vec2 local : ps->particlePositions()) before.push_back(ps->convertToWorldSpace(local));
        // No frame runs between the two readings, so the particles and their order are unchanged
        // and can be compared one by one. Any difference comes from the move alone.
        ps->setPosition(300, 200);
        std::vector<Vec2> after = ps->particlePositions();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            Vec2 world = ps->convertToWorldSpace(after[i]);
            // The emitter goes from (100, 100) to (300, 200), so particles that follow shift by
            // (200, 100) and free ones by nothing.
            Vec2 expected = c.follow ? before[i] + Vec2(200, 100) : before[i];
            EXPECT_NEAR(world.x, expected.x, 1e-3);
            EXPECT_NEAR(world.y, expected.y, 1e-3);
            // The spread of birth points follows the per-axis scale.
            EXPECT_LE(std::fabs(world.x - (c.follow ? 300 : 100)), 40.01f);
        }
    }
}

TEST_F(ParticlesTest, SurvivesTheGameUses) {
    // A sparkle flies, rests and removes itself; another is reordered and
    // moved between parents; a third is removed at once.
    Ref<ParticleSystem> sparkle(addLoaded("sparkle.plist"));
    sparkle->setScale(0.75f);
    // The move and the rest take 1 s together. The test runs 0.5 s and then 0.6 s, so the removal
    // has happened by the time the parent is checked.
    sparkle->runAction(Sequence::create(MoveTo::create(0.5f, {293, 612}), DelayTime::create(0.5f),
                                        RemoveSelf::create()));
    Ref<ParticleSystem> moved(addLoaded("moved.plist"));
    scene_->reorderChild(moved.get(), 9);
    ParticleSystem* gone = addLoaded("gone.plist");
    seconds(0.5);
    gone->removeFromParent();
    // The reference held above keeps the system alive while it has no parent; without it the node
    // could be freed before it is added again.
    moved->removeFromParent();
    Node* other = Node::create();
    scene_->addChild(other);
    other->addChild(moved.get());
    float movedAt = moved->elapsed();
    // The system removed at once must cause no trouble in these frames. Nothing holds it any more,
    // so its pointer must not be used from here on.
    seconds(0.6);
    EXPECT_EQ(sparkle->getParent(), nullptr);
    EXPECT_EQ(sparkle->getPosition(), Vec2(293, 612));
    EXPECT_EQ(moved->getParent(), other);
    // Changing parents neither stops nor restarts the clock.
    EXPECT_NEAR(moved->elapsed() - movedAt, 0.6, 1e-3);
    // A restart on the move would leave about 36 particles after 0.6 s, so a full count shows the
    // old ones were kept.
    EXPECT_NEAR(moved->particleCount(), 60, 1);
}

TEST_F(ParticlesTest, DrawsTintedSquaresWhereTheParticlesAreOnlyWhenShown) {
    // A plain white image, so the red that is checked can only come from the particle's tint.
    writeFile("dot.png", pngOf(4, 4, 255, 255, 255, 255));
    const std::uint32_t red = 0xffff0000u, clear = 0;
    // Opaque red squares of 8 points, born at the emitter and staying there.
    Keys keys = {{"textureFileName", text("dot.png")}, {"positionType", integer(0)}};
    // Takes green and blue out at both ends of the life, leaving the colour red whatever a
    // particle's age.
    for (const char* part : {"Green", "Blue"}) {
        keys[std::string("startColor") + part] = real(0);
        keys[std::string("finishColor") + part] = real(0);
    }
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> after;  // applied once particles exist
        std::vector<Vec2> redAt, clearAt;            // canvas points, y up
    };
    // An 8 point square centred on 32 covers 28 to 36, so 29 and 35 are red while 26 and 38 are
    // clear. Scaled by 3 and 0.5 it covers 20 to 44 across and 30 to 34 up. Hidden and fully faded
    // systems must leave the centre clear.
    const Case cases[] = {
        {"in place", [](ParticleSystem&) {}, {{32, 32}, {29, 29}, {35, 35}}, {{26, 32}, {38, 32}, {32, 38}}},
        {"scaled per axis", [](ParticleSystem& ps) { ps.setScale(3, 0.5f); },
         {{21, 32}, {43, 32}, {32, 34}}, {{18, 32}, {46, 32}, {32, 36}}},
        {"moved: free particles stay", [](ParticleSystem& ps) { ps.setPosition(10, 10); },
         {{32, 32}}, {{10, 10}}},
        {"hidden", [](ParticleSystem& ps) { ps.setVisible(false); }, {}, {{32, 32}}},
        {"faded out", [](ParticleSystem& ps) { ps.setOpacity(0); }, {}, {{32, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = addLoaded("dots.plist", keys);
        ps->setPosition(32, 32);
        seconds(0.25);
        // Runs after the last frame, so the picture shows the change applied to particles already
        // born, with no update between.
        c.after(*ps);
        Ref<Texture> canvas = Texture::createOwned(64, 64, {});
        Renderer renderer(*canvas);
        renderer.begin();
        renderer.clear({0, 0, 0, 0});
        scene_->visit(renderer, renderer.sceneToTarget());
        renderer.end();
        // Canvas rows count down from the top while points count up from the bottom: a point at
        // height 34 is read from row 30.
        for (Vec2 p : c.redAt) EXPECT_EQ(canvas->pixel(int(p.x), 64 - int(p.y)), red) << p.x << "," << p.y;
        for (Vec2 p : c.clearAt) EXPECT_EQ(canvas->pixel(int(p.x), 64 - int(p.y)), clear) << p.x << "," << p.y;
        // The whole scene is drawn each time, so a system left behind would show up in the next
        // case's picture.
        ps->removeFromParent();
    }
}

TEST_F(ParticlesTest, ABrokenFileGivesAnEmptySystemAndOneLogLine) {
    std::string validPlist = plistText({});
    // 17 MiB of zeros shrink to a small file, so the refusal has to come from the size reached
    // while inflating and not from the size of the file.
    std::string bomb = base64(compress(std::string(17 * 1024 * 1024, '\0'), Wrap::Gzip));
    // Already compressed here. Half of it still encodes to valid base64, so the short data case
    // gets as far as inflating before it fails.
    std::string png = compress(pngOf(2, 2, 1, 2, 3, 255), Wrap::Zlib);
    // The last field is false for names that must have no file behind them, among them one that
    // points outside the directory and so must not be written.
    struct Case { const char* name; std::string bytes; const char* reason; bool write = true; };
    // Most rows start from the valid property list and spoil a single key, so the expected reason
    // can come from that fault alone. The reason is a fragment the log line must contain.
    const Case cases[] = {
        {"not_xml.plist", "particles, please", "not an XML property list"},
        {"empty.plist", "", "empty file"},
        {"binary.plist", std::string("\0\xff\x01<plist>", 10), "not an XML property list"},
        {"cut.plist", validPlist.substr(0, validPlist.size() / 2), "not an XML property list"},
        {"array.plist", "<plist version=\"1.0\"><array/></plist>", "not a dictionary"},
        {"string_count.plist", plistText({{"maxParticles", text("lots")}}), "maxParticles is not a number"},
        {"bool_speed.plist", plistText({{"speed", "<true/>"}}), "speed is not a number"},
        {"huge_count.plist", plistText({{"maxParticles", real(1e12)}}), "maxParticles is out of range"},
        {"negative_count.plist", plistText({{"maxParticles", integer(-5)}}), "maxParticles is out of range"},
        {"above_cap.plist", plistText({{"maxParticles", integer(10001)}}), "maxParticles is out of range"},
        {"no_count.plist", plistText({{"maxParticles", ""}}), "maxParticles is missing"},
        {"zero_life.plist", plistText({{"particleLifespan", real(0)}}), "particleLifespan"},
        {"nan_angle.plist", plistText({{"angle", "<real>nan</real>"}}), "angle is out of range"},
        {"vast_gravity.plist", plistText({{"gravityy", real(-1e30)}}), "gravityy is out of range"},
        {"odd_type.plist", plistText({{"emitterType", integer(3)}}), "emitterType is out of range"},
        {"odd_blend.plist", plistText({{"blendFuncSource", integer(0x0200)}}), "not a blend factor"},
        {"number_name.plist", plistText({{"textureFileName", real(4)}}), "textureFileName is not a string"},
        {"garbage_data.plist", plistText({{"textureImageData", text("#not*base64#")}}), "not base64"},
        {"raw_data.plist", plistText({{"textureImageData", text(base64("plain bytes"))}}), "compressed data broken"},
        {"short_data.plist", plistText({{"textureImageData", text(base64(png.substr(0, png.size() / 2)))}}),
         "truncated"},
        {"bomb.plist", plistText({{"textureImageData", text(bomb)}}), "exceeds"},
        {"not_png.plist", plistText({{"textureImageData", text(base64(compress("GIF89a....", Wrap::Gzip)))}}),
         "textureImageData"},
        {"deep.plist", "<plist>" + repeat("<array>", 100000), "too many dictionaries or arrays"},
        {"many_keys.plist", plistText({{"speed", repeat("<key>k</key><real>1</real>", 3000)}}), "too many elements"},
        {"references.plist", plistText({{"textureFileName", text(repeat("&amp;", 100000))}}), "character references"},
        {"large.plist", std::string(kMaxEmitterFileSize + 1, ' '), "file too large"},
        {"absent.plist", "", "file missing", false},
        {"odd%s%n name.plist", "", "file missing", false},
        {"../outside.plist", "", "outside the asset directory", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs_.clear();
        if (c.write) writeFile(c.name, c.bytes);
        ParticleSystem* ps = ParticleSystem::create(c.name);
        // Even a broken file yields a system, so a caller can add it and run it without checking.
        ASSERT_NE(ps, nullptr);
        scene_->addChild(ps);
        // A second pick of the same file says nothing new.
        scene_->addChild(ParticleSystem::create(c.name));
        seconds(0.25);
        // Checked after frames have run, to show that the empty system also copes with being
        // updated.
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_EQ(ps->totalParticles(), 0);
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(ps->texture(), nullptr);
        // Covers both systems made from the file: the first reports the fault and the second stays
        // silent.
        ASSERT_EQ(logs_.lines().size(), 1u) << allLines();
        // The name must appear exactly as given, including the one holding %s and %n.
        EXPECT_EQ(logs_.count(c.name), 1) << allLines();
        EXPECT_EQ(logs_.count(c.reason), 1) << allLines();
    }
}

TEST(Base64Test, DecodesWrappedTextAndRefusesDamage) {
    struct Case { const char* text; bool ok; const char* bytes; };
    // Each character carries 6 bits. The seven of "aGVsbG8" make 42, which is five bytes with 2
    // bits to spare, so the padding can be left out. In "aGVsb" the fifth character brings just 6
    // bits, short of a byte, and the text is refused.
    const Case cases[] = {
        {"aGVsbG8=", true, "hello"},
        {"aGVs\n\tbG8", true, "hello"},  // wrapped, padding left out
        {"aGVsbA==", true, "hell"},
        {"", true, ""},
        {"aGVsbG8=aGVs", false, ""},  // data after the padding
        {"aGVsb", false, ""},         // a lone final character holds no byte
        {"aGV-bG8=", false, ""},      // URL alphabet is not ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::uint8_t> out;
        ASSERT_EQ(decodeBase64(c.text, out), c.ok);
        // After a refusal the output is not looked at, so callers should not count on what it
        // holds.
        if (c.ok) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        }
    }
}

TEST(InflateTest, StopsAtTheCeilingAndNotBefore) {
    const std::string data(1000, 'x');
    // The same call takes both wrappers without being told which one it has.
    for (Wrap wrap : {Wrap::Zlib, Wrap::Gzip}) {
        std::vector<std::uint8_t> compressed = bytesOf(compress(data, wrap));
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_TRUE(inflateCapped(compressed, 1000, out, error)) << error;
        EXPECT_EQ(out.size(), 1000u);
        // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999. The output
        // still holds the first result when this call starts, so reusing it must not upset the
        // count.
        EXPECT_FALSE(inflateCapped(compressed, 999, out, error));
        EXPECT_NE(error.find("exceeds 999 bytes"), std::string::npos);
    }
}

}  // namespace

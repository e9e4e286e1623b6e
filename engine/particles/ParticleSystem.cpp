/*
 * Loads an emitter file into a node and runs its particles. An update adds births, advances the
 * clock, then ages and moves the particles, and puts the node to rest once emission is over and
 * none are left. Positions are stored as a birth point plus an offset, and both drawing and
 * position queries bring the birth point into node space before adding the offset. The order of
 * particles is not stable, because a dead one is replaced by the last.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <new>
#include <numbers>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/EmitterPlist.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
bool readFile(const std::string& path, std::string& out, std::string& error) {
    // Opened at the end, so the position is the file size. That lets an oversized file be refused
    // before any memory is taken for it.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0) {
        error = "cannot read the file";
        return false;
    }
    if (size > std::streamoff(kMaxEmitterFileSize)) {
        error = "file too large";
        return false;
    }
    out.resize(std::size_t(size));
    in.seekg(0);
    if (!in.read(out.data(), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// Stretches the random unit value to both sides of zero: 0 becomes -1 and 0.5 becomes 0. So a
// value of 10 with variance 2 samples from 8 up to 12.
float signedUnit() { return float(2 * Random::unit() - 1); }
float sample(const Varied& v) { return v.value + v.variance * signedUnit(); }
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// Each channel takes its own random draw, so the hue can vary and not just the brightness.
ParticleColor sample(const VariedColor& c) {
    auto channel = [](float value, float variance) {
        return std::clamp(value + variance * signedUnit(), 0.0f, 1.0f);
    };
    return {channel(c.value.r, c.variance.r), channel(c.value.g, c.variance.g), channel(c.value.b, c.variance.b),
            channel(c.value.a, c.variance.a)};
}

// Results are not clamped, because colour rates are differences and need negative channels for
// fading.
ParticleColor operator-(ParticleColor x, ParticleColor y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
ParticleColor operator*(ParticleColor x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
ParticleColor operator+(ParticleColor x, ParticleColor y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }

// A zero vector has no direction and gives zero instead of a division by zero. That happens for a
// particle sitting exactly on its birth point.
Vec2 unit(Vec2 v) {
    float len = v.length();
    return len > 0 ? v * (1 / len) : Vec2{};
}

// Both axes are negated, so angle 0 lies to the left of the centre and 90 degrees lies below it.
Vec2 polar(float angle, float radius) { return {-std::cos(angle) * radius, -std::sin(angle) * radius}; }
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // A default config has a particle limit of 0, so init leaves the node inactive and onEnter
    // never schedules it.
    auto empty = [&](const std::string& why) {
        logOnce("particles: " + plistFile + " unusable, left empty: " + why);
        return createWithConfig(EmitterConfig{}, nullptr);
    };
    // Checked before a path is built from the name.
    if (!FileUtils::isSafeName(plistFile)) return empty("name outside the asset directory");
    std::string path = FileUtils::instance().assetPath(plistFile);
    if (path.empty()) return empty("file missing");
    std::string error;
    EmitterConfig config;
    // Declared outside the try block so that the texture is still held when init stores it in the
    // new node.
    ParticleTexture found;
    // Short of memory the file is as unusable as a broken one; the game goes on.
    try {
        std::string text;
        if (!readFile(path, text, error)) return empty(error);
        if (!parseEmitterPlist(text, config, error)) return empty(error);
        found = findParticleTexture(config, plistFile);
    } catch (const std::bad_alloc&) {
        return empty("out of memory");
    }
    // Only a corrupt image empties the system. With any other miss the config is kept, so
    // particles are still born, moved and counted.
    if (found.status == ParticleTexture::Status::Corrupt) return empty(found.problem);
    if (found.status != ParticleTexture::Status::Found)
        logOnce("particles: " + plistFile + " draws nothing: " + found.problem);
    return createWithConfig(config, found.texture.get());
}

ParticleSystem* ParticleSystem::createWithConfig(const EmitterConfig& config, Texture* texture) {
    return createInitialised<ParticleSystem>(config, texture);
}

bool ParticleSystem::init(const EmitterConfig& config, Texture* texture) {
    config_ = config;
    // The texture holds the pixels now; a copy of their text per system
    // would be the largest thing it keeps.
    config_.textureImageData = std::string();
    texture_ = texture;
    setPosition(config_.sourcePosition);
    emitting_ = active_ = config_.maxParticles > 0;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Out of the scene it stands still (one fading out animates on); a
    // system put back resumes.
    if (active_) scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (emitting_) {
        // Fractions of a birth carry over between frames. 100 particles living 2 s make 50 a
        // second, so steps of 1/60 s bank 0.83, then 1.67: one birth on the second step, with 0.67
        // left.
        emitCounter_ += dt * config_.emissionRate();
        if (emitCounter_ >= 1 && particleCount() < config_.maxParticles) {
            // Worked out once for all births of this step, and only when one is due. Relative
            // particles use the identity, which puts their birth point at the origin.
            Affine toBirthSpace = config_.motion == EmitterConfig::Motion::Free ? nodeToWorldTransform() : Affine{};
            while (emitCounter_ >= 1 && particleCount() < config_.maxParticles) {
                emit(toBirthSpace);
                emitCounter_ -= 1;
            }
        }
        // A full system does not bank births for a burst once it has room.
        emitCounter_ = std::min(emitCounter_, 1.0f);
    }
    elapsed_ += dt;
    // Tested after the births, so even a duration of 0 emits for one step.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) emitting_ = false;

    // The index moves on only past a living particle. Particles born in this same update are
    // stepped here too.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
            continue;
        }
        // The last particle fills the gap, which avoids shifting the rest. The index stays put so
        // that the moved one gets its step in this frame as well.
        p = particles_.back();
        particles_.pop_back();
    }
    if (!emitting_ && particles_.empty()) becomeIdle();
}

void ParticleSystem::emit(const Affine& toBirthSpace) {
    Particle p;
    // A variance larger than the value can draw a negative life, which is treated as zero.
    float life = std::max(0.0f, sample(config_.life));
    // A zero life dies on its first step; its rates do not matter.
    float perLife = life > 0 ? 1 / life : 0;
    p.timeToLive = life;
    p.pos = {config_.sourcePositionVariance.x * signedUnit(), config_.sourcePositionVariance.y * signedUnit()};
    p.birthPoint = toBirthSpace.apply({});

    p.color = sample(config_.startColor);
    // End values are turned into a change per second: from 1 to 0 over 2 s is -0.5. The end colour
    // is sampled once here, so each particle keeps a steady rate for life.
    p.deltaColor = (sample(config_.finishColor) - p.color) * perLife;
    p.size = std::max(0.0f, sample(config_.startSize));
    // An exact comparison works because -1 is held exactly in a float. In this case the finish
    // variance is ignored.
    bool sameSize = config_.finishSize.value == EmitterConfig::kSameAsStart;
    float endSize = sameSize ? p.size : std::max(0.0f, sample(config_.finishSize));
    p.deltaSize = (endSize - p.size) * perLife;
    p.rotation = sample(config_.startSpin);
    p.deltaRotation = (sample(config_.finishSpin) - p.rotation) * perLife;

    // One sampled angle serves both modes: the direction of flight under gravity, or the starting
    // place on the circle.
    float angle = radians(sample(config_.angle));
    if (config_.mode == EmitterConfig::Mode::Gravity) {
        float speed = sample(config_.speed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = sample(config_.radialAcceleration);
        p.tangentialAcceleration = sample(config_.tangentialAcceleration);
    } else {
        // The spread offset becomes the centre of the circle, so it has to be saved before the
        // position is overwritten below.
        p.centre = p.pos;
        p.angle = angle;
        p.radius = sample(config_.startRadius);
        p.deltaRadius = (sample(config_.endRadius) - p.radius) * perLife;
        p.radiansPerSecond = radians(sample(config_.rotatePerSecond));
        p.pos = p.centre + polar(p.angle, p.radius);
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterConfig::Mode::Gravity) {
        // The position is an offset, so this points away from the birth point, wherever the node
        // is now. The tangent is the same direction turned a quarter counter-clockwise: (1, 0)
        // gives (0, 1).
        Vec2 radial = unit(p.pos);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acceleration = config_.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        // Velocity changes first and the position then uses the new one; swapping the two would
        // alter every path.
        p.velocity = p.velocity + acceleration * dt;
        p.pos = p.pos + p.velocity * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius, so rounding errors in the position do not pile
        // up.
        p.pos = p.centre + polar(p.angle, p.radius);
    }
    p.color = p.color + p.deltaColor * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

Affine ParticleSystem::worldToNode() const {
    Affine inverse;
    // A zero scale has no inverse, and shows nothing anyway.
    if (config_.motion == EmitterConfig::Motion::Free && nodeToWorldTransform().invert(inverse)) return inverse;
    return {};
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    Affine toNode = worldToNode();
    // Only the birth point is mapped, as the offset is already in node space. Born at world x 100
    // with the unscaled, unrotated emitter now at 130, a particle with offset 5 is at -30 + 5 =
    // -25.
    for (const Particle& p : particles_) out.push_back(toNode.apply(p.birthPoint) + p.pos);
    return out;
}

void ParticleSystem::becomeIdle() {
    emitting_ = active_ = false;
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<Particle>().swap(particles_);
    unscheduleUpdate();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toTarget) {
    // The width check also protects the division by w in the scale below.
    if (!texture_ || particles_.empty() || texture_->width() <= 0 || texture_->height() <= 0) return;
    const float w = float(texture_->width()), h = float(texture_->height());
    const Rect texRect{0, 0, w, h};
    const Affine toNode = worldToNode();
    const float opacity = float(getOpacity()) / 255;
    for (const Particle& p : particles_) {
        Vec2 at = toNode.apply(p.birthPoint) + p.pos;
        // Written as a negation so that a NaN size is skipped too.
        if (!(p.size > 0) || !std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(p.rotation)) continue;
        // The size is the drawn width; the height keeps the image's aspect.
        float scale = p.size / w;
        double rad = -double(p.rotation) * std::numbers::pi / 180;  // clockwise on screen
        float c = float(std::cos(rad)) * scale, s = float(std::sin(rad)) * scale;
        Affine quad{c, s, -s, c, 0, 0};
        // The quad has no translation yet, so this is the turned and scaled offset from the middle
        // to its origin corner. A 64x32 image at size 32 has scale 0.5 and, unrotated, a corner at
        // (-16, -8), which centres it on the particle.
        Vec2 corner = quad.apply({-w / 2, -h / 2});
        quad.tx = at.x + corner.x;
        quad.ty = at.y + corner.y;
        // Node opacity goes into alpha first, so the premultiplied colour fades with it: red 1 and
        // alpha 0.5 at half opacity give 0.25 for both.
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        Color4F tint{std::clamp(p.color.r, 0.0f, 1.0f) * a, std::clamp(p.color.g, 0.0f, 1.0f) * a,
                     std::clamp(p.color.b, 0.0f, 1.0f) * a, a};
        renderer.drawQuad(*texture_, toTarget * quad, texRect, tint, config_.blend);
    }
}

}  // namespace engine

#pragma once
// A node that emits, moves and draws particles as a particle file says.
//
// It emits from the moment it enters the scene, wherever it stands (also
// parked off screen or hidden), until its duration is over; then its last
// particles live out their lifespan. A finished system stays in the scene
// as an idle node: no per-frame update, particle storage freed.
//
// Particle positions are kept relative to where they were born. Free
// particles (positionType 0) are born at the emitter's world position and
// stay there when the emitter moves; relative ones (1 and 2) move along.
// Either way the emitter's current scale and rotation apply to the offsets.
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    struct Particle {
        // Offset from the birth point, in the emitter's space.
        Vec2 pos;
        // Free particles: the emitter's world position at their birth.
        // Relative ones: the emitter's origin, (0, 0).
        Vec2 birthPoint;
        ParticleColor color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        // Radial mode: polar position around a centre offset from the emitter.
        Vec2 centre;
        float angle = 0, radiansPerSecond = 0;
        float radius = 0, deltaRadius = 0;
    };

    // Never null. A missing or unusable file gives an empty system that never
    // emits, with one log line naming the file and the reason.
    static ParticleSystem* create(const std::string& plistFile);
    // A system from a description already read; a null texture draws nothing.
    static ParticleSystem* createWithConfig(const EmitterConfig& config, Texture* texture);
    using Node::init;
    bool init(const EmitterConfig& config, Texture* texture);
    const char* className() const override { return "ParticleSystem"; }

    const EmitterConfig& config() const { return config_; }
    Texture* texture() const { return texture_.get(); }
    int totalParticles() const { return config_.maxParticles; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where each live particle is, in this node's space.
    std::vector<Vec2> particlePositions() const;
    // Still emitting, or particles still alive.
    bool isActive() const { return active_; }
    // Seconds updated so far; it stops growing once the system is idle.
    float elapsed() const { return elapsed_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toTarget) override;
    std::vector<std::pair<const char*, double>> dumpValues() const override {
        return {{"particles", particleCount()}};
    }

private:
    void emit(const Affine& toBirthSpace);
    void advance(Particle& p, float dt) const;
    // Takes birth points into this node's space (identity for relative
    // particles, whose birth point is already the node's origin).
    Affine worldToNode() const;
    void becomeIdle();

    EmitterConfig config_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool emitting_ = false;
    bool active_ = false;
};

}  // namespace engine

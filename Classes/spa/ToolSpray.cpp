/*
 * Poses a can, runs one particle effect as its child and takes it down again, holding a bare
 * pointer to the effect between `start` and `end`.
 */
#include "spa/ToolSpray.h"

using namespace engine;

void ToolSpray::pose(Sprite* can, const SprayPose& pose, Vec2 place) {
    can->setAnchorPoint(pose.anchor);
    can->setFlippedX(pose.flipped);
    can->setPosition(place);
}

void ToolSpray::start(Sprite* can, const SprayPose& pose) {
    if (particle_) particle_->removeFromParent();
    particle_ = ParticleSystem::create("Spray_Part.plist");
    particle_->setPosition(pose.nozzle);
    particle_->setRotation(pose.rotation);
    can->addChild(particle_, 100);
}

void ToolSpray::end(Sprite* can, Vec2 restAnchor) {
    if (particle_) particle_->removeFromParent();
    // A later `start` or a second `end` tests this pointer, so it must not outlast the particle.
    particle_ = nullptr;
    can->setFlippedX(false);
    can->setAnchorPoint(restAnchor);
}

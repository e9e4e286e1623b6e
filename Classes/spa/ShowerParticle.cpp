/*
 * Adds the shower water to a layer and holds its one handle; while that is null, moveTo and remove
 * do nothing.
 */
#include "spa/ShowerParticle.h"

using namespace engine;

void ShowerParticle::create(Node* layer, Vec2 farPoint, float scale, int z) {
    particle_ = ParticleSystem::create("water_Shower.plist");
    particle_->setPosition(farPoint);
    particle_->setScale(scale);
    layer->addChild(particle_, z);
}

void ShowerParticle::moveTo(Vec2 point) const {
    if (particle_) particle_->setPosition(point);
}

void ShowerParticle::remove() {
    if (!particle_) return;
    particle_->removeFromParent();
    particle_ = nullptr;
}

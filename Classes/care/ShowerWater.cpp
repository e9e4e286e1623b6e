/*
 * Creates the spray at its parking point and remembers that point so park() can return it.
 */
#include "care/ShowerWater.h"

using namespace engine;

void ShowerWater::build(Node* layer, Vec2 parkPoint, Vec2 scale, int z) {
    park_ = parkPoint;
    spray_ = ParticleSystem::create("water_Shower.plist");
    spray_->setPosition(parkPoint);
    spray_->setScale(scale.x, scale.y);
    layer->addChild(spray_, z);
}

/*
 * Runs a washing round over numbered plates: soapFirst grows bubbles on a plate, rinseFirst
 * shrinks them, and rinseRound resets the round once all plates carry the rinsed tag. The soaped_
 * flag decides which of the two a plate accepts, while the tag remembers the rinse. Slot 0 of each
 * list is a placeholder, so plate numbers index directly. configure comes before add, which places
 * and scales plates by the ratio.
 */
#include "spa/SoapPlates.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
float draw() { return float(Random::unit()); }
}  // namespace

void SoapPlates::configure(Vec2 ratio, int bubbleCount) {
    ratio_ = ratio;
    bubbleCount_ = bubbleCount;
}

Sprite* SoapPlates::add(Node* layer, Vec2 design, float rotation) {
    Sprite* plate = Sprite::create("Soap_Plate.png");
    plate->setPosition({design.x * ratio_.x, design.y * ratio_.y});
    plate->setScale(ratio_.x, ratio_.y);
    plate->setRotation(rotation);
    plate->setOpacity(0);
    plate->setTag(0);
    layer->addChild(plate, 5);
    plates_.push_back(plate);
    soaped_.push_back(false);
    bubbles_.emplace_back();
    return plate;
}

int SoapPlates::soapFirst(const Rect& area) {
    for (int k = 1; k <= count(); ++k) {
        if (soaped(k) || !plate(k)->getBoundingBox().intersectsRect(area)) continue;
        soaped_[std::size_t(k)] = true;
        createBubbles(k);
        return k;
    }
    return 0;
}

int SoapPlates::rinseFirst(const Rect& area) {
    for (int k = 1; k <= count(); ++k) {
        if (!soaped(k) || !plate(k)->getBoundingBox().intersectsRect(area)) continue;
        soaped_[std::size_t(k)] = false;
        plate(k)->setTag(kRinsedTag);
        removeBubbles(k);
        return k;
    }
    return 0;
}

bool SoapPlates::allRinsed() const {
    for (int k = 1; k <= count(); ++k)
        if (plate(k)->getTag() != kRinsedTag) return false;
    return true;
}

bool SoapPlates::rinseRound(const Rect& area) {
    rinseFirst(area);
    if (!allRinsed()) return false;
    reset();
    return true;
}

void SoapPlates::reset() {
    for (int k = 1; k <= count(); ++k) {
        soaped_[std::size_t(k)] = false;
        plate(k)->setTag(0);
    }
}

void SoapPlates::abandon() {
    // Bubbles go first, because reset clears the soaped flags that this test reads.
    for (int k = 1; k <= count(); ++k)
        if (soaped(k)) removeBubbles(k);
    reset();
}

void SoapPlates::createBubbles(int k) {
    playEffect("Pimple Burst.mp3");
    std::vector<Sprite*>& set = bubbles_[std::size_t(k)];
    // Forgets the handles only: sprites of an earlier soaping stay children of the plate, and
    // removeBubbles acts on the latest set.
    set.clear();
    for (int i = 0; i < bubbleCount_; ++i) {
        Sprite* bubble = Sprite::create("Soap_Bubble.png");
        // Separate statements fix the order of the draws, which C++ leaves open between the
        // arguments of one call. Draws of 0.5, 0.5, 0.4 and 0.2 put a bubble at (35, 75) that
        // grows to 0.4 in 1.2 s.
        const float x = 70 * draw();
        const float y = 150 * draw();
        bubble->setPosition({x, y});
        bubble->setScale(0);
        plate(k)->addChild(bubble);
        const float size = draw();
        bubble->runAction(ScaleTo::create(1 + draw(), size));
        set.push_back(bubble);
    }
}

void SoapPlates::removeBubbles(int k) {
    playEffect("Pimple Burst.mp3");
    for (Sprite* bubble : bubbles_[std::size_t(k)]) {
        // A rinse that comes while the bubbles still grow takes over from it.
        bubble->stopAllActions();
        bubble->runAction(ScaleTo::create(1 + draw(), 0));
    }
}

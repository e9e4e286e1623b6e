#include "shell/LevelScenes.h"

#include "care/Foot_Spa.h"
#include "care/HairSpa.h"
#include "care/HandWashScene.h"
#include "care/Room_Clean.h"
#include "dressup/DressUpScene.h"
#include "makeup/MakeUpScene.h"
#include "spa/Arm_Spa.h"
#include "spa/Back_Spa.h"
#include "spa/Leg_Spa.h"
#include "spa/SpaScene.h"

LevelSceneFactory levelSceneFactory(int level) {
    static const LevelSceneFactory factories[10] = {
        &Room_Clean::createScene,  // 1 room cleaning
        &Foot_Spa::createScene,    // 2 foot spa
        &Leg_Spa::createScene,     // 3 leg spa
        &HandWashScene::createScene, // 4 hand wash
        &Arm_Spa::createScene,     // 5 arm spa
        &Back_Spa::createScene,    // 6 back spa
        &HairSpa::createScene,     // 7 hair spa
        &SpaScene::createScene,    // 8 face spa
        &MakeUpScene::createScene, // 9 make-up
        &DressUpScene::createScene, // 10 dress-up
    };
    return level >= 1 && level <= 10 ? factories[level - 1] : nullptr;
}

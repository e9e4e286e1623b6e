#include "shell/LevelScenes.h"

#include "care/Room_Clean.h"
#include "spa/SpaScene.h"

LevelSceneFactory levelSceneFactory(int level) {
    // Room, foot, leg, hand, arm, back, hair, face, make-up, dress-up.
    static const LevelSceneFactory factories[10] = {&Room_Clean::createScene, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr,                  nullptr, &SpaScene::createScene};
    return level >= 1 && level <= 10 ? factories[level - 1] : nullptr;
}

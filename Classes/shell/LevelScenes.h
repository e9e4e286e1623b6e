#pragma once
// Which scene factory opens each level. A level whose scene is not in the
// game yet has no factory: its button logs one line and does nothing.
#include "engine/scene/Scene.h"

using LevelSceneFactory = engine::Scene* (*)();

// The factory of level n (1..10), or null.
LevelSceneFactory levelSceneFactory(int level);

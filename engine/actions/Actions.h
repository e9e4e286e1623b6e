#pragma once
// Every action a game scene uses, in one include.
#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Eases.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/SequenceActions.h"
#include "engine/actions/TransformActions.h"

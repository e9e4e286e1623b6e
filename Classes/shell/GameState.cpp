/*
 * Defines the globals through which the screens pass settings, progress and choices to one
 * another. They are set to their start values during static initialisation, and unlockFlag gives
 * loops access to the ten separate level flags by number.
 */
#include "shell/GameState.h"

int MUSIC;
int UNLOCK_LVL_1, UNLOCK_LVL_2, UNLOCK_LVL_3, UNLOCK_LVL_4, UNLOCK_LVL_5;
int UNLOCK_LVL_6, UNLOCK_LVL_7, UNLOCK_LVL_8, UNLOCK_LVL_9, UNLOCK_LVL_10;
int ONE_TIME_LOAD;
int Idea_Sound;
int VocalSound;
int VocalSoundFlag;
int SELECTED_CHAR;
int BRIDGE_HAIR, BRIDGE_EYES, BRIDGE_EYESHADOW, BRIDGE_EYELASH, BRIDGE_EYEBROW;
int BRIDGE_BLUZER, BRIDGE_LIPS, BRIDGE_EARINGS, BRIDGE_NECKLACE;
float hatFlagColor, TiaraFlagColor, DrawmaskGlagColor, bracelateColorFlag;
float HairFlagcolor, DressFlagcolor, nathdiColorFlag, ShoeFlagColor;

namespace {
struct InitialState {
    // Without this call the globals would start at zero, with music off and level 1 locked. An
    // initialiser in another source file may run earlier and still see those zeros.
    InitialState() { resetGameState(); }
} g_initial;
}  // namespace

int* unlockFlag(int level) {
    static int* const flags[] = {&UNLOCK_LVL_1, &UNLOCK_LVL_2, &UNLOCK_LVL_3, &UNLOCK_LVL_4, &UNLOCK_LVL_5,
                                 &UNLOCK_LVL_6, &UNLOCK_LVL_7, &UNLOCK_LVL_8, &UNLOCK_LVL_9, &UNLOCK_LVL_10};
    // Level 1 maps to index 0 and level 10 to index 9; 0 and 11 give null.
    return level >= 1 && level <= 10 ? flags[level - 1] : nullptr;
}

void resetGameState() {
    MUSIC = 1;
    UNLOCK_LVL_1 = 1;
    for (int n = 2; n <= 10; ++n) *unlockFlag(n) = 0;
    ONE_TIME_LOAD = 0;
    Idea_Sound = VocalSound = VocalSoundFlag = 0;
    SELECTED_CHAR = 1;
    BRIDGE_HAIR = BRIDGE_EYES = BRIDGE_EYESHADOW = BRIDGE_EYELASH = BRIDGE_EYEBROW = 1;
    BRIDGE_BLUZER = 2;
    BRIDGE_LIPS = 1;
    BRIDGE_EARINGS = BRIDGE_NECKLACE = 0;
    hatFlagColor = TiaraFlagColor = DrawmaskGlagColor = bracelateColorFlag = 0;
    HairFlagcolor = DressFlagcolor = nathdiColorFlag = ShoeFlagColor = 0;
}

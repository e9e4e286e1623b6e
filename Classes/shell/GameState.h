#pragma once
// State shared by every screen for the life of the process.

// 1 while background music and sound effects are on; 1 at every launch.
extern int MUSIC;
// 1 = level unlocked; each mirrors "UNLOCK_LVL_n_KEY".
extern int UNLOCK_LVL_1, UNLOCK_LVL_2, UNLOCK_LVL_3, UNLOCK_LVL_4, UNLOCK_LVL_5;
extern int UNLOCK_LVL_6, UNLOCK_LVL_7, UNLOCK_LVL_8, UNLOCK_LVL_9, UNLOCK_LVL_10;
// 1 once the first-launch defaults are written; mirrors "ONE_TIME_LOAD_KEY".
extern int ONE_TIME_LOAD;
// Effect id of the last tool-pickup sound.
extern int Idea_Sound;
// Effect id of the current looping work sound, and 1 while it plays.
extern int VocalSound;
extern int VocalSoundFlag;
// The character variant; always 1.
extern int SELECTED_CHAR;
// Make-up choices carried to the dress-up level (item numbers, 0 = none).
extern int BRIDGE_HAIR, BRIDGE_EYES, BRIDGE_EYESHADOW, BRIDGE_EYELASH, BRIDGE_EYEBROW;
extern int BRIDGE_BLUZER, BRIDGE_LIPS, BRIDGE_EARINGS, BRIDGE_NECKLACE;
// Hue angles in radians of eyes, eye shadow, blush and lips (0 = untinted).
extern float hatFlagColor, TiaraFlagColor, DrawmaskGlagColor, bracelateColorFlag;
// Hue angles in radians of the dress-up hair, dress, flowers item and shoes.
extern float HairFlagcolor, DressFlagcolor, nathdiColorFlag, ShoeFlagColor;

// The unlock flag of level n (1..10); null outside that range.
int* unlockFlag(int level);
// Puts every global back to its value at process start (tests).
void resetGameState();

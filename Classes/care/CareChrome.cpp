/*
 * Each function starts from its struct's defaults, overrides the fields named here and returns the
 * record by value.
 */
#include "care/CareChrome.h"

NextButtonStyle careChainNextButton() {
    NextButtonStyle s;
    s.parked = {1000, 800};
    s.z = 100;
    s.tagged = false;
    s.backOut = false;
    return s;
}

ChromeStyle tapSoundChrome() {
    ChromeStyle s;
    s.settingsSound = "Tap_Sound.mp3";
    s.tapSound = "Tap_Sound.mp3";
    s.praiseRange = 10;
    s.praiseFallback = "Realy_Nice.mp3";
    return s;
}

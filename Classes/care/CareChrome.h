#pragma once
// Chrome values the care-chain scenes share (foot spa, hand wash, hair spa).
#include "shell/PlayScene.h"

// Parked at design (1000, 800) at z 100, untagged, pulsing; it arrives with
// ease back-in-out.
NextButtonStyle careChainNextButton();
// The foot spa's and hand wash's menu: "Tap_Sound.mp3" for the settings
// button and every tap, praise n = random mod 10 + 1 with "Realy_Nice.mp3"
// for 10.
ChromeStyle tapSoundChrome();

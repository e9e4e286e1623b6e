/*
 * Turns each request into a static host call named by a string. The signature "()V" means no
 * argument and no result, and "(Z)V" one boolean, so name and signature must change together with
 * the host's method; some differ from the C++ name.
 */
#include "shell/AdCall_Jni.h"

#include "engine/base/HostBridge.h"

using engine::HostBridge;

void AdCall_Jni::showFullScreenAd() { HostBridge::instance().callStatic("showInterstitial", "()V"); }
void AdCall_Jni::MoreGame() { HostBridge::instance().callStatic("OpenMoreGame", "()V"); }
void AdCall_Jni::RateGame() { HostBridge::instance().callStatic("openRateGame", "()V"); }
void AdCall_Jni::BackButtonClicked() { HostBridge::instance().callStatic("BackButtonClicked", "()V"); }
void AdCall_Jni::showChartboostSmallInterstitial() {
    HostBridge::instance().callStatic("showChartboostInterstitial", "()V");
}
void AdCall_Jni::SaveImageToJNI(bool value) {
    HostBridge::instance().callStatic("SaveImageAndroidJNI", "(Z)V", value);
}
void AdCall_Jni::ShareImageToJNI(bool value) { HostBridge::instance().callStatic("shareGame", "(Z)V", value); }

#pragma once
// Requests to the host app. Each asks the host for one static method by name
// and signature and calls it when the host has it; nothing comes back.
class AdCall_Jni {
public:
    AdCall_Jni() = delete;
    static void showFullScreenAd();
    static void MoreGame();
    static void RateGame();
    static void BackButtonClicked();
    static void showChartboostSmallInterstitial();
    static void SaveImageToJNI(bool value);
    static void ShareImageToJNI(bool value);
};

// The store-rating prompt: a thin bridge to the native rating class, which decides
// itself whether its dialog may appear. Only Android does anything; in the editor and
// on the desktop Init marks the program as such and ShowRateApp stays silent. Its
// operations are static; no instance is needed.
#pragma once
#include <string>

#include "services/framework/SingletonMono.h"

namespace game {

class TesselAppRate : public SingletonMono<TesselAppRate> {
public:
    static inline const std::string JAVA_CLASS = "com.corvane.tessel_payment_java.appreview.AppRate";

    // Android: the rating object of the current activity with a remind interval of 1;
    // the editor and every platform but iPhone: marks the program as a desktop run.
    static void Init();
    // Android (unless Init marked a desktop run): asks the rating class to show its
    // dialog if its conditions are met.
    static void ShowRateApp();
    static void AppGoesToBackground(bool isInBackground);
    static bool IsPCEditor() { return isPCEditor; }
    static void ResetForTests() { isPCEditor = false; }

    // Only used when an instance exists.
    bool isPause = false;
    bool isFocus = false;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    bool WantsUpdate() const override { return false; }

private:
    static inline bool isPCEditor = false;
};

}  // namespace game

/*
 * Passes the store-rating prompt to a Java class through NativeLayer and records pause and focus
 * changes. Init either prepares the Java side on Android or, in the editor and off the iPhone,
 * sets isPCEditor, which ShowRateApp tests before it calls Java.
 */
#include "services/framework/TesselAppRate.h"

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/PlatformKind.h"

namespace game {
namespace {
const char* const kActivity = "currentActivity";
}  // namespace

void TesselAppRate::Init() {
    if (PlatformKind::IsAndroidDevice()) {
        NativeLayer::Call(JAVA_CLASS, "with", {kActivity});
        NativeLayer::Call(JAVA_CLASS + " (rating object)", "setRemindInterval", {"1"});
        return;
    }
    if (PlatformKind::IsEditor() || engine::Platform::PlatformName() != PlatformKind::kIPhone) isPCEditor = true;
}

void TesselAppRate::ShowRateApp() {
    // Init leaves the flag false on an iPhone, so the platform test is what ends the call there.
    if (isPCEditor || !PlatformKind::IsAndroidDevice()) return;
    engine::Debug::Log("Show RateApp");
    NativeLayer::CallForResult(JAVA_CLASS, "showRateDialogIfMeetsConditions", {kActivity}, "false");
}

void TesselAppRate::AppGoesToBackground(bool) {
    if (PlatformKind::IsEditor() || engine::Platform::PlatformName() != PlatformKind::kIPhone)
        engine::Debug::Log("AppGoesToBackground");
}

void TesselAppRate::OnApplicationPause(bool paused) {
    isPause = paused;
    AppGoesToBackground(paused);
}

void TesselAppRate::OnApplicationFocus(bool focused) {
    isFocus = focused;
    // Losing focus counts as going to the background, hence the negation.
    AppGoesToBackground(!focused);
}

}  // namespace game

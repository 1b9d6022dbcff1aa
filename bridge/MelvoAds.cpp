/*
 * Forwards the game's ad requests to static methods of the Java class named by kMelvoAdsClass,
 * keeping no state between calls. The Java signature is built from the C++ argument types and the
 * chosen call variant, so changing a parameter or return type here must go along with the same
 * change in Java. Only the banner height is worked on after it comes back.
 */
#include "bridge/MelvoAds.h"

#include "engine/base/Director.h"
#include "engine/platform/JavaCalls.h"

namespace melvo {

using engine::JavaCalls;

bool isAdReady(int placement) { return JavaCalls::callStaticBooleanMethod(kMelvoAdsClass, "isAdReady", placement); }
bool isAdSdkInited() { return JavaCalls::callStaticBooleanMethod(kMelvoAdsClass, "isAdSdkInited"); }
void showAd(int placement, const std::string& unitName) {
    JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "showAd", placement, unitName);
}
bool isSubjectToGDPR() { return JavaCalls::callStaticBooleanMethod(kMelvoAdsClass, "isSubjectToGDPR"); }
void showGdprDialog(bool show) { JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "showGdprDialog", show); }
void enableShowGdpr() { JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "enableShowGdpr"); }
// The Java names differ from the C++ ones here: showBannerAd, hideBannerAd and setGameLevel. They
// are looked up by text, so the compiler does not notice a mismatch.
void showBanner() { JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "showBannerAd"); }
void hideBanner() { JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "hideBannerAd"); }
void setGameLevelForAd(int level) { JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "setGameLevel", level); }

float getBannerHeight() {
    const int pixels = JavaCalls::callStaticIntMethod(kMelvoAdsClass, "getBannerHeight");
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The scale is a divisor, so it must be positive. With a vertical scale of 1.5, a banner of
    // 150 pixels gives 100 design units.
    if (!view || view->getScaleY() <= 0) return 0.0f;
    return static_cast<float>(pixels) / view->getScaleY();
}

void showAdDebugUI() { JavaCalls::callStaticVoidMethod(kMelvoAdsClass, "showAdDebugUI"); }
double getAdLTV() { return JavaCalls::callStaticDoubleMethod(kMelvoAdsClass, "getAdLTV"); }
int getAdTop30Count() { return JavaCalls::callStaticIntMethod(kMelvoAdsClass, "getAdTop30Count"); }
void grantGdprConsent() {}
void revokeGdprConsent() {}

}  // namespace melvo

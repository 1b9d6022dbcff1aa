#pragma once
// The game's calls into the app's ad class "com/qaxgame/ad/MelvoAds": ad mediation, banner,
// consent dialog and ad value figures. Each calls one static method through the engine's Java
// call service and returns at once; a missing method gives the zero value (no ad ready, height
// 0). Ad outcomes come back through the ad natives (natives/NativeAdCallbacks.h). Main thread.
#include <string>

namespace melvo {

inline constexpr const char* kMelvoAdsClass = "com/qaxgame/ad/MelvoAds";

bool isAdReady(int placement);
bool isAdSdkInited();
void showAd(int placement, const std::string& unitName);
bool isSubjectToGDPR();
void showGdprDialog(bool show);
void enableShowGdpr();
void showBanner();
void hideBanner();
void setGameLevelForAd(int level);
// The Java side's pixel height divided by the GL view's vertical scale: design units; 0 without
// a view or with a non-positive scale.
float getBannerHeight();
void showAdDebugUI();
double getAdLTV();
int getAdTop30Count();
// Nothing to do on this platform.
void grantGdprConsent();
void revokeGdprConsent();

}  // namespace melvo

/*
 * Builds the about page and supplies the two heights its layout needs. makeContent() works out the
 * heights first, passes them as layout parameters, then wires the buttons by id on the tree it
 * gets back. Both heights are measured from the bottom edge and use the same safe area, so the top
 * bar and content fill the frame down to the banner.
 */
#include "Classes/AboutDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/AppConfig.h"
#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/layout/Align.h"

float AboutDialog::topBarHeight() {
    // A visible height of 800 with a safe area from y 30, 730 high, leaves 40 above it, so the bar
    // is 158 high.
    const engine::Rect& safe = kavren::getSafeAreaRect();
    return kavren::getVisibleSize().height - (safe.origin.y + safe.size.height) + kTopBarExtra;
}

float AboutDialog::contentHeight() {
    const engine::Rect& safe = kavren::getSafeAreaRect();
    // Only a bottom banner takes room here: in that same frame a 50 high banner leaves 800 - 158 -
    // 80 = 562.
    const float banner = kavren::exp::isBannerOnTop() ? 0 : kavren::exp::getBannerAdHeight();
    return kavren::getVisibleSize().height - topBarHeight() - (safe.origin.y + banner);
}

void AboutDialog::makeContent() {
    _dismissOnBackKey = true;  // the base's init cleared it
    _animationStyle = kAnimSlideFromRight;
    const nlohmann::json params = {
        {"topBarHeight", zkui::layoutNumber(topBarHeight())},
        {"contentHeight", zkui::layoutNumber(contentHeight())},
        {"copyright", kCopyrightNotice},
    };
    _content = zkui::makeDialogLayout(kLayout, params);
    // Without a layout there are no buttons to wire, and the show event is not sent.
    if (!_content) return;
    zkui::onButtonClick(_content, "btn_back", [this] { dismiss(); });
    zkui::onButtonClick(_content, "btn_term", [] { melvo::openLink(kavren::kTermsUrl); });
    zkui::onButtonClick(_content, "btn_privacy", [] { melvo::openLink(kavren::kPrivacyUrl); });
    if (engine::Node* personal = kavren::findChildById(_content, "btn_personal")) {
        if (melvo::isAdTrackingDenied() || !melvo::isSubjectToGDPR()) personal->removeFromParent();
        else zkui::onButtonClick(_content, "btn_personal", [] { melvo::showGdprDialog(true); });
    }
    Stats::onEvent(kShowEvent);
}

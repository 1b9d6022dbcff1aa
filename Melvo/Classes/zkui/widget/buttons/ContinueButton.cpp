/*
 * Lays out one tap target from the safe area, the banner's side and the visible size, then styles
 * its label and starts the pulse. It all happens once in init, so a later banner change leaves the
 * button as it is.
 */
#include "Melvo/Classes/zkui/widget/buttons/ContinueButton.h"

#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/actions/ActionInterval.h"
#include "engine/label/Label.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/layout/Align.h"
#include "framework/strings/StringTables.h"

namespace zkui {

bool ContinueButton::init() {
    if (!FlatButton::init(std::string())) return false;
    const engine::Rect& safe = kavren::getSafeAreaRect();
    const bool bannerOnTop = kavren::exp::isBannerOnTop();
    const float banner = kavren::exp::getBannerAdHeight();
    const float top = safe.getMaxY() - (bannerOnTop ? banner : 0);
    const float bottom = safe.getMinY() + (bannerOnTop ? 0 : banner);
    const engine::Size visible = kavren::getVisibleSize();
    const float height = top - bottom;
    setContentSize(engine::Size(visible.width, height));
    // With a safe area from y 0 to 1600 and a 100 high banner at the bottom, height is 1500 and y
    // is 100 + 750 - 80 = 770.
    setPosition(engine::Vec2(visible.width / 2, bottom + height / 2 - 80));

    setText(kavren::L_STR("TAP TO CONTINUE"), 60);
    enableBold();
    setTextColor(engine::Color4B(0, 0, 0, 255));
    setLabelOffset(engine::Vec2(0, -302));

    engine::Label* label = getLabel();
    if (!label) return true;
    const float width = label->getContentSize().width;
    if (width > kMaxLabelWidth) label->setScale(kMaxLabelWidth / width);
    // The pulse takes the scale after the shrink: a label 1000 wide pulses around 0.65, not 1.
    label->runAction(makePulseAction(label->getScale(), engine::DelayTime::create(1.5f), nullptr, 4294967295u));
    return true;
}

}  // namespace zkui

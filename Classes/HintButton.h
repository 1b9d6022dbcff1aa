#pragma once
// The hint button of both play scenes: the image family "game/hint" with a price tag that reads
// "100" with a coin icon, or "AD" when the player holds fewer than 100 coins (the hint is then
// paid with a rewarded video). It follows the coin prop of the default data store while it is on
// stage, swaps the tag's image while pressed, and can flash to draw the eye (each flash adds its
// own glow and sweep, which remove themselves after three rounds). Made with
// kavren::make<HintButton>(parent). Main thread only.
#include <string>

#include "Melvo/Classes/zkui/data/PropChangeListener.h"
#include "engine/label/Label.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/FlatButton.h"

class HintButton : public kavren::FlatButton, public zkui::PropChangeListener {
public:
    static constexpr int kHintPrice = 100;
    static constexpr const char* kImage = "game/hint";
    static constexpr const char* kTagNormal = "game/hint_count_nor.png";
    static constexpr const char* kTagPressed = "game/hint_count_click.png";

    HintButton() = default;
    std::string getDescription() const override { return "HintButton"; }

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPropChanged(const std::string& prop, const std::string& way) override;

    // Shows the tag for the current coin balance.
    void onPropsChanged();
    void runFlashAnimation();

    engine::ui::Scale9Sprite* getPriceTag() const { return _priceTag.get(); }
    engine::Sprite* getCoinIcon() const { return _coinIcon.get(); }
    engine::Label* getPriceLabel() const { return _priceLabel.get(); }

private:
    engine::ChildRef<engine::ui::Scale9Sprite> _priceTag;
    engine::ChildRef<engine::Sprite> _coinIcon;
    engine::ChildRef<engine::Label> _priceLabel;
};

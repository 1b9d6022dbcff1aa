#pragma once
// A reward to claim: the layout "zkui/layout/dialog/bonus_dialog.xml" with the icon at the root's
// centre raised by 70 and "+amount" under it; "btn_claim" reports 0 and dismisses. Made with
// `kavren::create<BonusDialog>(icon, amount)` (or `kavren::show`). Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace zkui {

class BonusDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "zkui/layout/dialog/bonus_dialog.xml";
    static constexpr const char* kCoinIcon = "zkui/coin/3.png";

    std::string getDescription() const override { return "BonusDialog"; }

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using kavren::DialogBase::init;

public:
    bool init(const std::string& icon, int amount);
    void makeContent() override;

    const std::string& getIcon() const { return _icon; }
    int getAmount() const { return _amount; }
    engine::Sprite* getIconSprite() const { return _iconSprite; }
    engine::Label* getAmountLabel() const { return _amountLabel; }

private:
    std::string _icon;
    int _amount = 0;
    engine::Sprite* _iconSprite = nullptr;
    engine::Label* _amountLabel = nullptr;
};

}  // namespace zkui

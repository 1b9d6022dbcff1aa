/*
 * Keeps an icon and an amount and builds the dialog's content from them when the base's init asks
 * for it.
 */
#include "Melvo/Classes/zkui/dialog/BonusDialog.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"

namespace zkui {

bool BonusDialog::init(const std::string& icon, int amount) {
    // Stored before the base's init, which itself calls makeContent: set later, the icon name
    // would be empty and the label would read "+0".
    _icon = icon;
    _amount = amount;
    return DialogBase::init(0);
}

void BonusDialog::makeContent() {
    _content = makeDialogLayout(kLayout, nlohmann::json::object());
    if (!_content) return;
    onButtonClick(_content, "btn_claim", [this] {
        notifyCallback(0);
        dismiss();
    });
    _iconSprite = kavren::makeSprite(_content, _icon);
    if (_iconSprite) _iconSprite->setPosition(kavren::getCenter(_content) + engine::Vec2(0, 70));
    _amountLabel = kavren::makeBoldLabel(_content, "+" + std::to_string(_amount), 60, engine::Color4B(101, 101, 101, 255));
    // A negative gap: the amount overlaps the icon's bottom by 20.
    kavren::Align(_amountLabel).belowCenter(_iconSprite, -20);
}

}  // namespace zkui

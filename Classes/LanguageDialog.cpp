/*
 * Fills a dialog with one row per supported language and keeps a single row marked. A tap goes
 * through onItemTapped, which switches the language, moves the mark, reports the change and closes
 * the dialog. Scrolling to the current language is put off until after the content is built.
 */
#include "Classes/LanguageDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/LanguageItem.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "engine/ui/ListView.h"
#include "framework/base/Kavren.h"
#include "framework/strings/Language.h"

namespace {

const engine::Size kListSize(620, 750);
const engine::Vec2 kListPosition(0, 20);
const engine::Vec2 kMiddle(0.5f, 0.5f);

}  // namespace

void LanguageDialog::makeContent() {
    _bgOpacity = kDimmerOpacity;
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    _content = zkui::makeDialogLayout(kLayout, nlohmann::json::object());
    if (!_content) return;
    zkui::onButtonClick(_content, "btn_close", [this] {
        notifyCallback(kResultClose);
        dismiss();
    });

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setName(kListName);
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setContentSize(kListSize);
    list->setPosition(kListPosition);
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    _content->addChild(list);
    _list = list;

    const int current = kavren::getLang();
    for (int language : kavren::getSupportedLangs()) {
        auto* item = kavren::create<LanguageItem>(language);
        // A language without a name gives no row and is skipped, so row positions can differ from
        // positions in the supported list.
        if (!item) continue;
        item->setCallBack([this, item] { onItemTapped(item); });
        list->pushBackCustomItem(item);
        if (language == current) {
            item->selectBox(true);
            _selected = item;
        }
    }
    // Runs on a later frame, when the new rows have had a chance to be laid out; the jump needs
    // their positions. Both members are read again then, and a null one ends it.
    scheduleOnce(
        [this](float) {
            engine::ui::ListView* view = _list;
            LanguageItem* selected = _selected;
            if (!view || !selected) return;
            const long index = view->getIndex(selected);
            if (index < 0) return;
            // Without bounce the jump stops at the list's edge instead of overshooting it.
            view->setBounceEnabled(false);
            view->jumpToItem(index, kMiddle, kMiddle);
            view->setBounceEnabled(true);
        },
        0, kJumpKey);
}

void LanguageDialog::onItemTapped(LanguageItem* item) {
    // While closing, a second tap would switch the language again and report twice.
    if (_dismissing || !item || item == _selected) return;
    if (LanguageItem* old = _selected) old->selectBox(false);
    kavren::setLang(item->getLanguage());
    item->selectBox(true);
    _selected = item;
    // Reported after the switch and the new mark, so the receiver already sees the chosen
    // language.
    notifyCallback(kResultChanged);
    dismiss();
}

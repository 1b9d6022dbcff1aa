#pragma once
// The language list: "layout/dialog/language_dialog.xml" over a black dimmer at 217 with a
// vertical list of 620 x 750 at (0, 20) holding one LanguageItem per supported language, in the
// supported order; the current language is marked and scrolled into the middle. Choosing another
// language switches the game to it and reports 1; "btn_close" reports 0; a touch outside and the
// back key close it without a result. A tap on the marked row or while closing does nothing.
// Shown with delay 0 at z 500. Main thread only.
#include <string>

#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

class LanguageItem;

namespace engine::ui {
class ListView;
}

class LanguageDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/language_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr int kResultClose = 0;
    static constexpr int kResultChanged = 1;
    static constexpr const char* kJumpKey = "jump_to_selected";
    static constexpr const char* kListName = "language_list";

    std::string getDescription() const override { return "LanguageDialog"; }
    void makeContent() override;

    LanguageItem* getSelectedItem() const { return _selected; }
    engine::ui::ListView* getList() const { return _list; }

private:
    void onItemTapped(LanguageItem* item);

    engine::ChildRef<LanguageItem> _selected;
    engine::ChildRef<engine::ui::ListView> _list;
};

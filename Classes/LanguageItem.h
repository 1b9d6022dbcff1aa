#pragma once
// One row of the language list: a 600 x 100 button with a check box at icon offset (240, 0)
// ("rate/checkbox_sel.png" / "rate/checkbox_unsel.png"), the language's own name in bold system
// font 36 from x 60, and a 570 x 2 separator at x 30. Main thread only.
#include <string>

#include "framework/widget/FlatButton.h"

class LanguageItem : public kavren::FlatButton {
public:
    static constexpr const char* kUnselectedIcon = "rate/checkbox_unsel.png";
    static constexpr const char* kSelectedIcon = "rate/checkbox_sel.png";
    static constexpr const char* kNameLabel = "name";
    static constexpr const char* kSeparator = "separator";
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 100;

    std::string getDescription() const override { return "LanguageItem"; }

    // `language`: an engine language value with a row in the name table.
    bool init(int language);
    using kavren::FlatButton::init;
    void selectBox(bool selected);

    int getLanguage() const { return _language; }
    bool isBoxSelected() const { return _boxSelected; }

private:
    int _language = 0;
    bool _boxSelected = false;
};

/*
 * Builds UI widgets from JSON elements, translating the words used in layouts into engine enum
 * values through small constant tables. All tables go through one lookup that may find nothing,
 * and each builder decides what that means: the layout keeps its type, the list view gets no
 * direction, and the edit box is not built at all. Most edit box keys are applied only when
 * present, which leaves the engine's own setting in place otherwise.
 */
#include "framework/layout/elements/WidgetElements.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/TextElements.h"
#include "framework/strings/StringTables.h"

namespace kavren {

namespace {

using engine::ui::EditBox;
using engine::ui::Layout;
using engine::ui::ListView;

// One table row. The name is only a view, which is fine for the string literals used below but
// would dangle over a temporary string.
template <class T>
struct Named {
    std::string_view name;
    T value;
};

// Takes the table by reference to array, so its length is deduced and a new row needs no count to
// be changed. The match is exact and case-sensitive, and the first matching row wins.
template <class T, size_t N>
std::optional<T> lookUp(const Named<T> (&table)[N], std::string_view name) {
    for (const Named<T>& row : table)
        if (row.name == name) return row.value;
    return std::nullopt;
}

// The names must match the layout files letter for letter: "horizontal" finds no row here, though
// it does in the direction table below.
constexpr Named<Layout::Type> kOrientations[] = {
    {"vertical", Layout::Type::VERTICAL},
    {"horizantal", Layout::Type::HORIZONTAL},
    {"relative", Layout::Type::RELATIVE},
};

constexpr Named<ListView::Direction> kDirections[] = {
    {"horizontal", ListView::Direction::HORIZONTAL},
    {"vertical", ListView::Direction::VERTICAL},
    {"both", ListView::Direction::BOTH},
};

constexpr Named<EditBox::InputMode> kInputModes[] = {
    {"ANY", EditBox::InputMode::ANY},
    {"EMAIL_ADDRESS", EditBox::InputMode::EMAIL_ADDRESS},
    {"NUMERIC", EditBox::InputMode::NUMERIC},
    {"PHONE_NUMBER", EditBox::InputMode::PHONE_NUMBER},
    {"URL", EditBox::InputMode::URL},
    {"DECIMAL", EditBox::InputMode::DECIMAL},
    {"SINGLE_LINE", EditBox::InputMode::SINGLE_LINE},
};

}  // namespace

engine::Node* buildLayoutElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    Layout* layout = Layout::create();
    if (!layout) return nullptr;
    if (auto type = lookUp(kOrientations, getString(element, "orientation"))) layout->setLayoutType(*type);
    return layout;
}

engine::Node* buildListViewElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    ListView* list = ListView::create();
    if (!list) return nullptr;
    // Unlike the layout's type, the direction is set in every case, so an unknown word gives NONE
    // whatever direction the new list started with.
    list->setDirection(lookUp(kDirections, getString(element, "dir")).value_or(ListView::Direction::NONE));
    if (element.contains("itemMargin")) list->setItemsMargin(getFloat(element, "itemMargin", 0));
    return list;
}

engine::Node* buildCheckBoxElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return engine::ui::CheckBox::create(getString(element, "bg"), getString(element, "cross"),
                                        engine::ui::TextureResType::PLIST);
}

engine::Node* buildEditBoxElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    // The mode is settled before the box is created, so an unknown name can return without leaving
    // a half-built widget. An absent key leaves this empty and the box keeps its own mode, whereas
    // an empty string under the key counts as unknown.
    std::optional<EditBox::InputMode> mode;
    if (element.contains("inputMode")) {
        const std::string name = getString(element, "inputMode");
        mode = lookUp(kInputModes, name);
        if (!mode) {
            engine::logf(engine::LogLevel::Warn, "layout: EditBox with unknown inputMode \"%s\"", name.c_str());
            return nullptr;
        }
    }
    EditBox* box = EditBox::create(getSize(element, "size"), engine::ui::Scale9Sprite::create());
    if (!box) return nullptr;
    if (mode) box->setInputMode(*mode);
    // Text and placeholder share one font name, but their sizes and colours are set separately:
    // "textSize" alone does not pass through to the placeholder's setter.
    const std::string font = getFontName(element);
    box->setFontName(font);
    box->setPlaceholderFontName(font);
    if (element.contains("placeHolderText")) box->setPlaceHolder(L_STR(getString(element, "placeHolderText")));
    if (element.contains("textSize")) box->setFontSize(getInt(element, "textSize", 0));
    if (element.contains("placeHolderTextSize"))
        box->setPlaceholderFontSize(getInt(element, "placeHolderTextSize", 0));
    if (element.contains("textColor")) box->setFontColor(getColor(element, "textColor"));
    if (element.contains("placeHolderTextColor"))
        box->setPlaceholderFontColor(getColor(element, "placeHolderTextColor"));
    if (element.contains("maxLength")) box->setMaxLength(getInt(element, "maxLength", 0));
    return box;
}

}  // namespace kavren

#pragma once
// An empty widget of a fixed size: keeps room in a linear layout (a wrap container, a list).
#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace kavren {

class Spacer : public engine::ui::Widget {
public:
    Spacer() = default;

    using engine::ui::Widget::init;
    bool init(const engine::Size& size);

    std::string getDescription() const override { return "Spacer"; }
};

}  // namespace kavren

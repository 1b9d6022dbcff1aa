#pragma once
// Told after a prop's stored amount changed, with the prop name and the change way (one of the
// zkui::kPropChangeWay* texts). Registered per prop with zkui::PropStore, which does not own it.
#include <string>

namespace zkui {

class PropChangeListener {
public:
    virtual ~PropChangeListener() = default;
    virtual void onPropChanged(const std::string& prop, const std::string& way) = 0;
};

}  // namespace zkui

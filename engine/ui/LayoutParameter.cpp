/*
 * Creates the three kinds of layout parameter in the same way: construct the object, run init, and
 * pass both the object and init's result to autoreleasedIf, whose return value goes to the caller.
 */
#include "engine/ui/LayoutParameter.h"

#include "engine/actions/Action.h"  // autoreleasedIf

namespace engine::ui {

LayoutParameter* LayoutParameter::create() {
    auto* parameter = new LayoutParameter();
    return autoreleasedIf(parameter, parameter->init());
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* parameter = new LinearLayoutParameter();
    return autoreleasedIf(parameter, parameter->init());
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    auto* parameter = new RelativeLayoutParameter();
    return autoreleasedIf(parameter, parameter->init());
}

}  // namespace engine::ui

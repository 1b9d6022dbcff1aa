#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

namespace {
template <class T>
T* makeParameter(T* parameter) {
    if (parameter->init()) {
        parameter->autorelease();
        return parameter;
    }
    delete parameter;
    return nullptr;
}
}  // namespace

LayoutParameter* LayoutParameter::create() { return makeParameter(new LayoutParameter()); }
LinearLayoutParameter* LinearLayoutParameter::create() { return makeParameter(new LinearLayoutParameter()); }
RelativeLayoutParameter* RelativeLayoutParameter::create() { return makeParameter(new RelativeLayoutParameter()); }

}  // namespace engine::ui

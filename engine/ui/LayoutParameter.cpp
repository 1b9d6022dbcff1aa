#include "engine/ui/LayoutParameter.h"

#include "engine/ui/Autorelease.h"

namespace engine::ui {

namespace {
template <class T>
T* makeParameter(T* parameter) {
    return autoreleaseIfInit(parameter, parameter->init());
}
}  // namespace

LayoutParameter* LayoutParameter::create() { return makeParameter(new LayoutParameter()); }
LinearLayoutParameter* LinearLayoutParameter::create() { return makeParameter(new LinearLayoutParameter()); }
RelativeLayoutParameter* RelativeLayoutParameter::create() { return makeParameter(new RelativeLayoutParameter()); }

}  // namespace engine::ui

#pragma once
// Two-phase creation of the UI types: a freshly constructed object whose init succeeded goes to
// the autorelease pool and is returned; one whose init failed is deleted and gives null.
//   auto* box = new CheckBox();
//   return autoreleaseIfInit(box, box->init());
namespace engine::ui {

template <class T>
T* autoreleaseIfInit(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine::ui

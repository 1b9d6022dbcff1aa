/*
 * Keeps the one default DataStores, made on demand, and lets the builder fill it in place.
 */
#include "Melvo/Classes/zkui/data/DataStores.h"

#include "Melvo/Classes/zkui/data/KitAssert.h"

namespace zkui {

namespace {

std::unique_ptr<DataStores>& defaultHolder() {
    // Function-local, so it is constructed at first use whatever the start-up order.
    static std::unique_ptr<DataStores> holder;
    return holder;
}

}  // namespace

DataStores* DataStores::getDefault() {
    auto& holder = defaultHolder();
    if (!holder) holder = std::make_unique<DataStores>();
    return holder.get();
}

void DataStores::setDefault(std::unique_ptr<DataStores> holder) {
    auto& current = defaultHolder();
    ZKUI_SOFT_ASSERT(!current, "setDefault");
    // Destroys a previous holder, ending pointers taken from getDefault(); after a null, the next
    // getDefault() makes a new one.
    current = std::move(holder);
}

DataStores::Builder::Builder() : _holder(getDefault()) {}

DataStores::Builder& DataStores::Builder::setPropStore(PropStore* store) {
    _holder->setPropStore(store);
    return *this;
}

}  // namespace zkui

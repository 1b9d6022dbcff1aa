#pragma once
// The holder of the process-wide data stores the kit's widgets reach without being handed them:
// for now the prop store (null until set; not owned). One default holder lives until the process
// ends; the start-up fills it once through the builder. Main thread only.
#include <memory>

namespace zkui {

class PropStore;

class DataStores {
public:
    // The default holder, created empty on first call.
    static DataStores* getDefault();
    // Replaces the default holder; replacing an existing one logs an assertion line and goes on.
    static void setDefault(std::unique_ptr<DataStores> holder);

    PropStore* getPropStore() const { return _propStore; }
    void setPropStore(PropStore* store) { _propStore = store; }

    // Fills the default holder (creating it when none exists).
    class Builder {
    public:
        Builder();
        Builder& setPropStore(PropStore* store);

    private:
        DataStores* _holder = nullptr;
    };

private:
    PropStore* _propStore = nullptr;
};

}  // namespace zkui

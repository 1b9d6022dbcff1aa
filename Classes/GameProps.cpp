#include "Classes/GameProps.h"

#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"

zkui::PropStore* setUpDefaultPropStore() {
    // Lives until the process ends, as the data stores that point at it.
    static zkui::PropStore store;
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        store.setInitValues({{zkui::kPropTypeCoin, kInitialCoins}});
        zkui::DataStores::Builder().setPropStore(&store);
    }
    return &store;
}

#include "Classes/MiniEventManager.h"

MiniEventManager* MiniEventManager::shared() {
    static MiniEventManager* manager = new MiniEventManager();
    return manager;
}

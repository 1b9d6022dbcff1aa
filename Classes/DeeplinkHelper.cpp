#include "Classes/DeeplinkHelper.h"

bool DeeplinkHelper::openPendingUrl() { return false; }

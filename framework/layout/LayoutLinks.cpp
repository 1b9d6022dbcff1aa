/*
 * Keeps one process-wide LayoutLinks, created on first use and reset in place.
 */
#include "framework/layout/LayoutLinks.h"

namespace kavren {

LayoutLinks& layoutLinks() {
    static LayoutLinks links;
    return links;
}

void resetLayoutLinks() { layoutLinks() = LayoutLinks{}; }

}  // namespace kavren

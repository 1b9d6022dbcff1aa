#include "Classes/PlayLinks.h"

PlayLinks& playLinks() {
    static PlayLinks links;
    return links;
}

void resetPlayLinks() { playLinks() = PlayLinks{}; }

/*
 * Holds the one set of links; resetting assigns into it, so references handed out earlier stay
 * valid.
 */
#include "Classes/ShellLinks.h"

ShellLinks& shellLinks() {
    static ShellLinks links;
    return links;
}

void resetShellLinks() { shellLinks() = ShellLinks{}; }

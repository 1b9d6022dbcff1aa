#pragma once
// Links that open the game from outside. Until deep links are built none is ever pending. Main
// thread.
class DeeplinkHelper {
public:
    // Home is on screen: links may open from now on; opens the pending one, if any, and tells
    // whether there was one.
    static bool openPendingUrl();
};

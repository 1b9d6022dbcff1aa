#pragma once
// Installs the game's side of every link the framework and the kit call (kavren::gameLinks():
// analytics to Stats with the own event engine's filter of EventTables, effect sounds to Sounds,
// fonts and the base address to AppConfig, the account token to AccountStore), the kit's maker
// of the account store, the game's and the kit's element-type tables of the layout builder, and
// the special records' package reader. Called once at start, before the first frame: by the
// library's load on the Java side (natives/NativesLoad.cpp), the host and the test fixture;
// calling it again changes nothing. Main thread only.

void installGameLinks();

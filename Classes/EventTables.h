#pragma once
// The game's two analytics tables: which events the framework's own event engine receives, and
// the Adjust event token of each event name that Adjust counts. The token table is built on
// first use and never changes; the tokens are the app's Adjust configuration (six characters,
// lower-case letters and digits each).
#include <string>
#include <unordered_map>

// `name` itself when it begins with "Game", "Level" or "Tutorial" (case-sensitive), else null.
const char* getZarvickKey(const char* name);
// The Adjust token of `name` (kAdjustEventTokens), or null when the name has none.
const char* getAdjustKey(const char* name);

// kAdjustEventTokens: event name -> Adjust token (45 names).
const std::unordered_map<std::string, std::string>& adjustEventTokens();

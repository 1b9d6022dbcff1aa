#pragma once
// The value syntax of layout attributes. Every reader takes an element object and a key; the
// key is "present" when the element is a JSON object holding it. Readers never fail: wrong types
// and unparsable text give the stated fallbacks. Numbers are the longest decimal prefix after
// leading white space ("12px" is 12, "abc" is 0).
//
// Pairs "a,b" set x (width) from the first piece and y (height) from the second; a piece with
// "%" is that percentage of the visible width (first) or height (second). Colours are
// "#AARRGGBB", "#RRGGBB" or "#RGB" (each digit doubled); anything else is opaque white.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace kavren {

// Whether `json` is an object holding `key`.
bool isPresent(const nlohmann::json& json, const std::string& key);
// The string value with every backslash-"n" pair turned into a line feed; "" when absent or
// not a string.
std::string getString(const nlohmann::json& json, const std::string& key);
// Present: the number read from getString (so a non-string reads 0); absent: `fallback`.
float getFloat(const nlohmann::json& json, const std::string& key, float fallback);
int getInt(const nlohmann::json& json, const std::string& key, int fallback);
// Exactly "true"/"True" or "false"/"False"; anything else, or absent, gives `fallback`.
bool getBool(const nlohmann::json& json, const std::string& key, bool fallback);
// Parsed from (0, 0); (0, 0) when absent.
engine::Vec2 getVec2(const nlohmann::json& json, const std::string& key);
engine::Size getSize(const nlohmann::json& json, const std::string& key);
// (x, y, width, height) when the value holds exactly four numbers, else the zero rectangle.
engine::Rect getRect(const nlohmann::json& json, const std::string& key);
// toColor4B of the value; white when absent.
engine::Color4B getColor(const nlohmann::json& json, const std::string& key);

// The same readers for a member already found, null when it is absent: for code that finds
// all the members it reads in one walk over the element (see LayoutMembers.h).
std::string readString(const nlohmann::json* value);
float readFloat(const nlohmann::json* value, float fallback);
int readInt(const nlohmann::json* value, int fallback);
bool readBool(const nlohmann::json* value, bool fallback);
engine::Vec2 readVec2(const nlohmann::json* value);
engine::Size readSize(const nlohmann::json* value);
engine::Color4B readColor(const nlohmann::json* value);

// Write only the components the text supplies; pieces after the second are ignored.
void parseVec2(const std::string& text, engine::Vec2& point);
void parseSize(const std::string& text, engine::Size& size);
// Appends one float per comma-separated piece ("" adds none, "1,,2" adds 1, 0, 2).
void parseFloats(const std::string& text, std::vector<float>& out);
engine::Color4B toColor4B(const std::string& text);

// Height of the visible part of the design frame.
float getScreenHeight();

}  // namespace kavren

#pragma once
// Makes level packages and level lists from a small JSON description, with placeholder art: a
// one-colour background and WebP sprite sheets whose frames are coloured rectangles named by item
// id. Used by tools/make_package, the host's API stand-in and the tests.
//
// Package description:
//   {"id": 101,
//    "background": {"width": 750, "height": 1334, "colour": "#5a7d9a"},   (all optional)
//    "sheets": 2,                       (number of sprite sheets, items dealt round-robin; >= 0)
//    "items": [{"id": 1, "size": [80, 60], "p": [120, 300], "z": 2, "s": 1.2, "r": 15}, ...],
//    "stages": [[1, 2], [3, 4, 5]],
//    "links": [[1, [6]]]}
// Each item's keys other than "size" go into "data.bin" as they stand, so odd item maps can be
// written on purpose. "omit": ["data.bin", "bg", "sheet:0", "texture:1"] leaves entries out and
// "garble": [...] replaces them with bytes that do not decode, for failure tests.
// Level list description: {"start": 0, "time": 0, "total": 10, "puzzles": [{"id", "md5",
// "resource"}...]} gives the MessagePack list "puzzles/meta" and the cache use.
#include <string>

#include <nlohmann/json.hpp>

namespace host {

constexpr const char* kBackgroundEntry = "bg.webp";

// The sheet entry of sheet `index`: "sheet_<index>.plist" (its texture ".webp").
std::string sheetEntry(int index);

// The zip archive's bytes; false with `error` for a description it cannot make.
bool makePackage(const nlohmann::json& description, std::string& bytes, std::string& error);
// Written whole to `path` (folders made); false with `error`.
bool writePackage(const nlohmann::json& description, const std::string& path, std::string& error);

// Base64 of the 16-byte MD5 of the bytes, as a level list carries it.
std::string packageDigest(const std::string& bytes);

// A steady description of level `number` (1 = the first level): `stages` stages of three goals
// (the tutorial's steps each end by a touch in level 1's first), a linked decoy item, one or two sheets.
nlohmann::json sampleLevel(int number, int id);

// The list object {"c", "i", "p", "t"} of a description, and its MessagePack bytes.
nlohmann::json levelList(const nlohmann::json& description);
std::string levelListBytes(const nlohmann::json& description);

}  // namespace host

#pragma once
// The code the special store's fuzz targets run on one input, shared with the seed-corpus test.
// Both inputs are a server answer's text, a NUL byte, then cache-file bytes (one MessagePack
// value, nothing after it); without a NUL the whole input is the answer and there is no cache.
//   catalogues: the cache read and filtered as at start, the "category/special" answer merged into
//     it; no catalogue with a puzzle count of 0 remains, none the answer does not name, the list is
//     in sort order, and the list written and read back is the same list.
//   pages: the list cache read, a page answer stored from a start taken from the input (inside the
//     list, at its end or beyond it); the list is cut there or appended to, the list time set only
//     by a cut, and the list written and read back is the same list.
// Traps on a broken rule. Returns whether both parts were readable (a cache that does not decode,
// or an answer that does not parse, is rejected).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/SpecialPuzzleCache.h"
#include "Classes/SpecialPuzzleStore.h"
#include "framework/base/Json.h"

namespace special_fuzz {

namespace detail {

struct Split {
    std::string answer;
    nlohmann::json cache;  // null when there is none
    bool ok = true;
};

inline Split split(const uint8_t* bytes, size_t size) {
    Split parts;
    size_t nul = 0;
    while (nul < size && bytes[nul] != 0) ++nul;
    parts.answer.assign(reinterpret_cast<const char*>(bytes), nul);
    if (nul < size) {
        parts.cache = nlohmann::json::from_msgpack(bytes + nul + 1, bytes + size, true, false);
        if (parts.cache.is_discarded()) parts.ok = false;
    }
    if (!nlohmann::json::accept(parts.answer)) parts.ok = false;
    return parts;
}

}  // namespace detail

inline bool fuzzSpecialCatalogs(const uint8_t* bytes, size_t size) {
    detail::Split parts = detail::split(bytes, size);
    if (!parts.ok) return false;
    std::vector<engine::RefPtr<SpecialPuzzleCatalog>> list;
    int64_t time = 0;
    SpecialPuzzleStore::readCatalogList(parts.cache, list, time);
    SpecialPuzzleStore::filterCatalogList(list);
    const nlohmann::json answer = nlohmann::json::parse(parts.answer, nullptr, false);
    bool changed = false;
    const bool accepted = SpecialPuzzleStore::mergeCatalogs(list, answer, changed);
    if (accepted) {
        std::unordered_set<int> named;
        std::vector<engine::RefPtr<SpecialPuzzleCatalog>> fresh;
        if (answer["payload"].is_object() && answer["payload"].contains("categories"))
            specialCatalogsFromJson(answer["payload"]["categories"], fresh);
        for (const auto& catalog : fresh) named.insert(catalog->id);
        for (const auto& catalog : list)
            if (!named.contains(catalog->id)) __builtin_trap();
    } else if (changed) {
        __builtin_trap();
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->puzzleCount == 0) __builtin_trap();
        if (changed && i > 0 && list[i - 1]->sort > list[i]->sort) __builtin_trap();
    }
    const nlohmann::json written = SpecialPuzzleStore::catalogListJson(list, time);
    const std::vector<uint8_t> encoded = nlohmann::json::to_msgpack(written);
    std::vector<engine::RefPtr<SpecialPuzzleCatalog>> back;
    int64_t timeBack = 0;
    SpecialPuzzleStore::readCatalogList(nlohmann::json::from_msgpack(encoded), back, timeBack);
    if (timeBack != time || SpecialPuzzleStore::catalogListJson(back, timeBack) != written) __builtin_trap();
    return true;
}

inline bool fuzzSpecialPages(const uint8_t* bytes, size_t size) {
    detail::Split parts = detail::split(bytes, size);
    if (!parts.ok) return false;
    std::vector<engine::RefPtr<SpecialPuzzle>> list;
    int64_t time = 0;
    SpecialPuzzleCache::readList(parts.cache, list, time);
    std::vector<engine::RefPtr<SpecialPuzzle>> page;
    if (!SpecialPuzzleCache::readPage(parts.answer, page)) __builtin_trap();  // the text parses
    const int cached = static_cast<int>(list.size());
    const int start = static_cast<int>(parts.answer.size() % static_cast<size_t>(cached + 2));
    const int64_t before = time;
    const int64_t now = before + 1;
    const size_t pageSize = page.size();
    SpecialPuzzleCache::storePage(list, time, start, std::move(page), now);
    const size_t kept = static_cast<size_t>(start < cached ? start : cached);
    if (list.size() != kept + pageSize) __builtin_trap();
    if (time != (start < cached ? now : before)) __builtin_trap();
    const nlohmann::json written = SpecialPuzzleCache::listJson(list, time);
    std::vector<engine::RefPtr<SpecialPuzzle>> back;
    int64_t timeBack = 0;
    SpecialPuzzleCache::readList(nlohmann::json::from_msgpack(nlohmann::json::to_msgpack(written)), back, timeBack);
    if (timeBack != time || SpecialPuzzleCache::listJson(back, timeBack) != written) __builtin_trap();
    return true;
}

}  // namespace special_fuzz

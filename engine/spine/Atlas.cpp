/*
 * Reads atlas text line by line into page and region lists, then loads the page images in a
 * separate step. loadTextures works on the pages initWithText has added, so it must run second.
 * findRegion returns a pointer into the region list, or null.
 */
#include "engine/spine/Atlas.h"

#include <sstream>

#include "engine/media/TextureCache.h"

namespace engine::spine {

namespace {

std::string trim(const std::string& line) {
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

bool Atlas::initWithText(const std::string& text, const std::string& atlasFile) {
    auto slash = atlasFile.find_last_of('/');
    // The slash is kept: "spine/hero.atlas" gives "spine/", so page "hero.png" gets the path
    // "spine/hero.png".
    std::string folder = slash == std::string::npos ? std::string() : atlasFile.substr(0, slash + 1);
    std::istringstream in(text);
    std::string line;
    bool blockStart = true;
    while (std::getline(in, line)) {
        std::string item = trim(line);
        if (item.empty()) {
            blockStart = true;
            continue;
        }
        if (blockStart) {
            _pages.push_back({item, folder + item, nullptr});
            blockStart = false;
        } else if (item.find(':') == std::string::npos) {
            // The index is that of the page pushed last, the one this block opened, so size() is
            // at least 1 here.
            _regions.push_back({item, _pages.size() - 1});
        }
    }
    return !_pages.empty();
}

void Atlas::loadTextures() {
    for (auto& page : _pages) page.texture = TextureCache::getInstance()->addImage(page.path);
}

const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    for (const auto& region : _regions)
        if (region.name == name) return &region;
    return nullptr;
}

}  // namespace engine::spine

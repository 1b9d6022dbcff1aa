#pragma once
// A Spine atlas text: blocks separated by blank lines, each naming a page image on its first
// line and then the regions cut from it. Lines with a ":" are properties and are skipped; every
// other line after the first of a block names a region. Page images are looked up next to the
// atlas file and loaded through the texture cache (a page whose image is missing keeps no
// texture; the cache logs it).
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/media/Texture2D.h"

namespace engine::spine {

class Atlas {
public:
    struct Page {
        std::string name;  // as written in the atlas
        std::string path;  // next to the atlas file
        RefPtr<Texture2D> texture;
    };
    struct Region {
        std::string name;
        size_t page = 0;
    };

    // False when the text names no page. `atlasFile` locates the page images.
    bool initWithText(const std::string& text, const std::string& atlasFile);
    void loadTextures();

    const std::vector<Page>& getPages() const { return _pages; }
    const std::vector<Region>& getRegions() const { return _regions; }
    const Region* findRegion(const std::string& name) const;

private:
    std::vector<Page> _pages;
    std::vector<Region> _regions;
};

}  // namespace engine::spine

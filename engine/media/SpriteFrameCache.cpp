/*
 * Turns sprite sheet property lists into SpriteFrame objects and keeps them in a map by name.
 * Loading a file resolves its path, parses it, gets the texture through TextureCache and hands
 * both to addSpriteFramesWithDictionary, where sheet text with a ready texture also ends up. There
 * readFrame brings the three packer layouts down to one FrameFields, from which the frame is made.
 * _frames holds the frames and _loadedFiles remembers the sheets that were read, so removal by
 * texture and full removal update both.
 */
#include "engine/media/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/Plist.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using nlohmann::json;

SpriteFrameCache* gShared = nullptr;

// Every number in text such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // strtof leaves end at p when a lone sign or dot starts no number; the character is
            // then stepped over below, so the loop still moves on. "{2,-}" gives just 2, which the
            // count checks in readFrame turn down.
            if (end != p) {
                numbers.push_back(v);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

// The pointer leads into dict, so it holds for as long as dict lives unchanged. A key whose value
// is JSON null still gives a non-null pointer.
const json* member(const json& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

// Takes text as well as numbers, so "12" and 12 both give 12. A missing key, another type or text
// that does not start with a number gives 0.
float numberOf(const json& dict, const char* key) {
    const json* v = member(dict, key);
    if (!v) return 0;
    if (v->is_number()) return v->get<float>();
    if (v->is_string()) return std::strtof(v->get_ref<const std::string&>().c_str(), nullptr);
    return 0;
}

// Text counts as true just for the exact word "true"; a number does when it is not zero.
bool flagOf(const json& dict, const char* key) {
    const json* v = member(dict, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) return v->get_ref<const std::string&>() == "true";
    return false;
}

std::vector<float> numbersOf(const json& dict, const char* key) {
    const json* v = member(dict, key);
    if (!v || !v->is_string()) return {};
    return numbersIn(v->get_ref<const std::string&>());
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// Reads one frame in whichever packer layout it uses; false when it has no usable rectangle.
bool readFrame(const json& f, FrameFields& out) {
    std::vector<float> rect, offset, original;
    // The first of these keys that is present settles the layout, even when its value is
    // malformed: a "frame" that does not hold four numbers fails the frame without the other
    // layouts being tried.
    if (member(f, "frame")) {
        rect = numbersOf(f, "frame");
        offset = numbersOf(f, "offset");
        original = numbersOf(f, "sourceSize");
        out.rotated = flagOf(f, "rotated");
    } else if (member(f, "textureRect")) {
        rect = numbersOf(f, "textureRect");
        offset = numbersOf(f, "spriteOffset");
        original = numbersOf(f, "spriteSourceSize");
        out.rotated = flagOf(f, "textureRotated");
        if (const json* aliases = member(f, "aliases"); aliases && aliases->is_array())
            for (const auto& a : *aliases)
                if (a.is_string()) out.aliases.push_back(a.get<std::string>());
    } else if (member(f, "x")) {
        rect = {numberOf(f, "x"), numberOf(f, "y"), numberOf(f, "width"), numberOf(f, "height")};
        offset = {numberOf(f, "offsetX"), numberOf(f, "offsetY")};
        // A negative original size is taken by its magnitude, so -32 becomes 32.
        original = {std::fabs(numberOf(f, "originalWidth")), std::fabs(numberOf(f, "originalHeight"))};
    }
    if (rect.size() != 4) return false;
    out.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    if (offset.size() == 2) out.offset = Vec2(offset[0], offset[1]);
    // Both sides must be positive to count: a 30 by 40 rectangle with "sourceSize" "{0,0}" gets
    // the original size 30 by 40.
    if (original.size() == 2 && original[0] > 0 && original[1] > 0)
        out.original = Size(original[0], original[1]);
    else
        out.original = out.rect.size;
    return true;
}

std::string textureFileFor(const std::string& plist, const json& sheet) {
    std::string folder;
    if (auto slash = plist.rfind('/'); slash != std::string::npos) folder = plist.substr(0, slash + 1);
    if (const json* meta = member(sheet, "metadata"); meta && meta->is_object()) {
        if (const json* name = member(*meta, "textureFileName"); name && name->is_string() && !name->empty())
            return folder + name->get<std::string>();
    }
    std::string base = plist;
    auto dot = base.rfind('.');
    // The dot must lie inside the file name, past its first character. "ui/hero.plist" becomes
    // "ui/hero.png", while the dot in "ui.v2/hero" belongs to the folder and stays, giving
    // "ui.v2/hero.png".
    if (dot != std::string::npos && dot > folder.size()) base.erase(dot);
    return base + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gShared) {
        gShared = new SpriteFrameCache();
        gShared->init();
    }
    return gShared;
}

void SpriteFrameCache::destroyInstance() {
    if (gShared) gShared->release();
    gShared = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (_loadedFiles.count(fullPath)) return true;
    json sheet = readPlistFile(fullPath);
    if (!sheet.is_object()) {
        logf(LogLevel::Warn, "SpriteFrameCache: '%s' is not a sprite sheet", plist.c_str());
        return false;
    }
    std::string textureFile = textureFileFor(plist, sheet);
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logf(LogLevel::Warn, "SpriteFrameCache: no texture '%s' for '%s'", textureFile.c_str(), plist.c_str());
        return false;
    }
    if (!addSpriteFramesWithDictionary(sheet, texture)) return false;
    // Recorded once the frames are in, so a sheet that failed is read again on the next call
    // instead of passing as loaded.
    _loadedFiles[fullPath] = texture;
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture) {
    if (!texture) {
        log(LogLevel::Warn, "SpriteFrameCache: sheet text without a texture");
        return false;
    }
    json sheet = readPlist(plistContent);
    return addSpriteFramesWithDictionary(sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const json& sheet, Texture2D* texture) {
    const json* frames = sheet.is_object() ? member(sheet, "frames") : nullptr;
    if (!frames || !frames->is_object()) {
        log(LogLevel::Warn, "SpriteFrameCache: sheet without a frames dictionary");
        return false;
    }
    for (auto it = frames->begin(); it != frames->end(); ++it) {
        // Made anew for each frame: readFrame appends to aliases and leaves alone the fields its
        // layout lacks, so a reused one would carry values over from the frame before.
        FrameFields fields;
        // A bad frame is logged and skipped; the others still go in and the result stays true.
        if (!it->is_object() || !readFrame(*it, fields)) {
            logf(LogLevel::Warn, "SpriteFrameCache: frame '%s' has no rectangle", it.key().c_str());
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::create(texture, fields.rect, fields.rotated, fields.offset, fields.original);
        addSpriteFrame(frame, it.key());
        // Aliases share the one SpriteFrame object rather than getting copies.
        for (const auto& alias : fields.aliases) addSpriteFrame(frame, alias);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedFiles.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return _frames.at(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    if (!texture) return;
    for (const auto& name : _frames.keys())
        if (_frames.at(name)->getTexture() == texture) _frames.erase(name);
    // Forgetting the sheets lets a later addSpriteFramesWithFile read them again instead of
    // returning early.
    for (auto it = _loadedFiles.begin(); it != _loadedFiles.end();)
        it = it->second == texture ? _loadedFiles.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedFiles.clear();
}

}  // namespace engine

#pragma once
// Sprite frames by name. One shared cache (getInstance) serves the game's screens; a feature may
// make its own instances (or subclasses) to keep a level's frames apart; instances are counted
// objects, released by their owner.
// Sheets are XML property lists with a "frames" dictionary in any of the usual packer layouts:
// "frame"/"offset"/"rotated"/"sourceSize", "textureRect"/"spriteOffset"/"textureRotated"/
// "spriteSourceSize" (with "aliases"), or numeric "x"/"y"/"width"/"height"/"offsetX"/"offsetY"/
// "originalWidth"/"originalHeight". A frame without an untrimmed size gets its rectangle's size.
// A later frame of the same name replaces the earlier one. Bad sheets add nothing and log.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    SpriteFrameCache() = default;
    virtual bool init() { return true; }

    // The texture is the sheet's metadata "textureFileName" (beside the sheet) or the sheet's
    // name with ".png"; it comes through the texture cache. A sheet already loaded is not read
    // again. True when the sheet's frames are in the cache.
    virtual bool addSpriteFramesWithFile(const std::string& plist);
    // Sheet text bound to a texture the caller already has.
    virtual bool addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    virtual bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    virtual void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name (quietly: callers ask before falling back to files).
    virtual SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    virtual void removeSpriteFrameByName(const std::string& name);
    // Also forgets the sheets loaded onto that texture.
    virtual void removeSpriteFramesFromTexture(Texture2D* texture);
    virtual void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

protected:
    // Adds the frames of a parsed sheet; false when it has no "frames" dictionary.
    virtual bool addSpriteFramesWithDictionary(const nlohmann::json& sheet, Texture2D* texture);

private:
    Map<std::string, SpriteFrame*> _frames;
    std::map<std::string, Texture2D*> _loadedFiles;  // full path of the sheet -> its texture
};

}  // namespace engine

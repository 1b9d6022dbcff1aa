/*
 * Turns a puzzle's zip into textures, sprite frames, clues and layer objects. loadTextures starts
 * a chain for each top-level picture: onTexture keeps the texture and asks for its sheet, onSheet
 * registers the frames and counts the picture as done, and the last count calls finishLoad, which
 * reads the data entry and answers the caller. The chains share the open zip, the counters and the
 * failure flag, so just one load may run at a time. The frame getters then look names up in the
 * shared cache under the package's prefix. Textures, zip, listener and file hold are counted by
 * hand, so each retain or hold needs its matching release.
 */
#include "Classes/SpecialPuzzleData.h"

#include <algorithm>

#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/SpecialPuzzleStore.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/media/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/zip/ZipResLoader.h"

namespace {

// Numbers only: a boolean or text under a number's key reads as 0.
template <class T>
T numberAt(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return T{};
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return T{};
    return kavren::opt<T>(j, key, T{});
}

template <class T, class Read>
void readList(const nlohmann::json& data, const char* key, std::vector<T>& out, Read read) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_array()) return;
    // An element of the wrong shape is not skipped but becomes a record of defaults, so the
    // records keep the order and number of the array's elements.
    for (const nlohmann::json& element : *it) out.push_back(read(element));
}

}  // namespace

void from_json(const nlohmann::json& j, FindOutClue::kType& type) {
    // The string test has to come first, because get_ref throws on any other type. An unknown word
    // reads as a rectangle.
    type = j.is_string() && j.get_ref<const std::string&>() == "ellipse" ? FindOutClue::kEllipse : FindOutClue::kRect;
}

void to_json(nlohmann::json& j, const FindOutClue::kType& type) {
    j = type == FindOutClue::kEllipse ? "ellipse" : "rect";
}

void from_json(const nlohmann::json& j, FindOutClue& clue) {
    // Clears a reused record first, so a missing "type" leaves a rectangle and not the value of an
    // earlier read.
    clue = {};
    if (!j.is_object()) return;
    if (auto it = j.find("type"); it != j.end()) from_json(*it, clue.type);
    clue.x = numberAt<float>(j, "x");
    clue.y = numberAt<float>(j, "y");
    clue.rx = numberAt<float>(j, "rx");
    clue.ry = numberAt<float>(j, "ry");
    clue.rotation = numberAt<float>(j, "rotation");
    clue.index = numberAt<int32_t>(j, "index");
    clue.zOrder = numberAt<int32_t>(j, "zOrder");
}

void to_json(nlohmann::json& j, const FindOutClue& clue) {
    j = {{"type", clue.type}, {"x", clue.x},         {"y", clue.y},         {"rx", clue.rx},
         {"ry", clue.ry},     {"rotation", clue.rotation}, {"index", clue.index}, {"zOrder", clue.zOrder}};
}

void from_json(const nlohmann::json& j, FindOutLayerObject& object) {
    object = {};
    if (!j.is_object()) return;
    object.zOrder = numberAt<int32_t>(j, "zOrder");
    object.name = kavren::opt(j, "name", "");
    object.x = numberAt<float>(j, "x");
    object.y = numberAt<float>(j, "y");
}

std::vector<std::string> SpecialPuzzleData::topLevelImages(const std::vector<std::string>& names) {
    std::vector<std::string> top;
    for (const std::string& name : names)
        if (name.find('/') == std::string::npos) top.push_back(name);
    return top;
}

std::string SpecialPuzzleData::plistNameFor(const std::string& image) {
    // "a.b.png" gives "a.plist". A name without a dot is taken whole, since substr accepts npos as
    // its length.
    return image.substr(0, image.find('.')) + ".plist";
}

std::string SpecialPuzzleData::prefixOfSheet(const nlohmann::json& sheet) {
    if (!sheet.is_object()) return {};
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || !frames->is_object()) return {};
    for (const auto& [key, value] : frames->items()) {
        const size_t underscore = key.find('_');
        // The first key that fits decides: "p12_background" gives "p12_". The cut is at the first
        // underscore, so later ones stay part of the frame's name.
        if (!key.empty() && key[0] == 'p' && underscore != std::string::npos) return key.substr(0, underscore + 1);
    }
    return {};
}

void SpecialPuzzleData::readData(const nlohmann::json& data, std::vector<FindOutClue>& clues,
                                 std::vector<FindOutLayerObject>& layers) {
    if (!data.is_object()) return;
    readList(data, "shapes", clues, [](const nlohmann::json& j) { return j.get<FindOutClue>(); });
    readList(data, "layers", layers, [](const nlohmann::json& j) { return j.get<FindOutLayerObject>(); });
}

SpecialPuzzleData::~SpecialPuzzleData() {
    // Comes first because the listener's callback holds a plain pointer to this object. The
    // destructor gives back references only; taking the frames out of the shared cache is left to
    // unloadTextures.
    removeListener();
    for (engine::Texture2D* texture : _textures) texture->release();
    if (_zip) _zip->release();
    releaseFile();
}

int SpecialPuzzleData::getId() const { return _puzzle ? _puzzle->id : 0; }

bool SpecialPuzzleData::colourFlag() const { return _puzzle && _puzzle->isColor; }

engine::SpriteFrame* SpecialPuzzleData::frameNamed(const std::string& name) const {
    // With the prefix "p12_", clue 3 is found as "p12_3-0" in the original set and "p12_3-1" in
    // the list set, with "-color" added for the coloured ones. The cache is shared by all
    // packages, so the prefix is what keeps equal names apart.
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(_prefix + name);
}

engine::SpriteFrame* SpecialPuzzleData::getBgSpriteFrame() const { return frameNamed("background"); }

engine::SpriteFrame* SpecialPuzzleData::getOrigClueSpriteFrames(int k) const {
    return frameNamed(std::to_string(k) + "-0");
}

engine::SpriteFrame* SpecialPuzzleData::getOrigClueColorSpriteFrames(int k) const {
    return colourFlag() ? frameNamed(std::to_string(k) + "-0-color") : nullptr;
}

engine::SpriteFrame* SpecialPuzzleData::getListClueSpriteFrames(int k) const {
    return frameNamed(std::to_string(k) + "-1");
}

engine::SpriteFrame* SpecialPuzzleData::getListClueColorSpriteFrames(int k) const {
    return colourFlag() ? frameNamed(std::to_string(k) + "-1-color") : nullptr;
}

engine::SpriteFrame* SpecialPuzzleData::getLayerObjectSpriteFrame(const std::string& name) const {
    return frameNamed(name);
}

void SpecialPuzzleData::loadTextures(LoadCallback done) {
    if (_loading) return;  // dropped: the callback and what it holds are let go uncalled
    auto* downloader = SpecialPuzzleDownloader::shared();
    const std::string file = _puzzle ? downloader->getStorageFile(_puzzle) : std::string();
    // Emptied before the zip is opened, so a load that fails does not leave the clues of an
    // earlier one.
    _layerObjects.clear();
    _clues.clear();
    for (engine::Texture2D* texture : _textures) texture->release();
    _textures.clear();

    if (_zip) _zip->release();
    _zip = kavren::ZipResLoader::create(file);
    // Held until finishLoad, because the texture and sheet callbacks still read from it.
    _zip->retain();
    _imageNames = topLevelImages(_zip->listImageFiles(false));
    if (_imageNames.empty()) {
        if (_puzzle) downloader->clearStorage(_puzzle);
        _zip->release();
        _zip = nullptr;
        if (done) done(kPuzzleLoadBroken);
        return;
    }

    // The total is fixed before the first request, so pictures that finish early cannot end the
    // load: with three pictures, finishLoad runs on the third sheet step.
    _total = static_cast<int32_t>(_imageNames.size());
    _finished = 0;
    _failed = false;
    _loading = true;
    _loaded = false;
    _done = std::move(done);
    holdFile();
    retain();  // until the load ends
    for (const std::string& name : _imageNames) {
        const std::string plist = plistNameFor(name);
        // The callback can capture a plain `this` because the retain above lasts until finishLoad.
        _zip->loadTextureAsync(name, [this, plist](engine::Texture2D* texture) { onTexture(texture, plist); });
    }
}

void SpecialPuzzleData::onTexture(engine::Texture2D* texture, const std::string& plist) {
    if (texture) {
        // This reference belongs to _textures and is given back by the next loadTextures, by
        // unloadTextures or by the destructor.
        texture->retain();
        _textures.push_back(texture);
    } else {
        _failed = true;
    }
    // Held for the sheet step; the list's own reference may go before it ends (a new load).
    engine::RefPtr<engine::Texture2D> kept(texture);
    // Asked for even when the picture failed, because only onSheet counts. Without this step
    // _finished would stay below _total and the caller would never be answered.
    _zip->loadTextAsync(plist, [this, kept](const std::string& text) { onSheet(kept.get(), text); });
}

void SpecialPuzzleData::onSheet(engine::Texture2D* texture, const std::string& text) {
    if (text.empty()) {
        _failed = true;
    } else if (texture) {
        // Needs both the text and the texture. A sheet whose picture failed registers nothing but
        // is still counted below.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFileContent(text, texture);
        const std::string prefix = prefixOfSheet(engine::readPlist(text));
        // A sheet without a fitting key leaves the prefix found so far; among several that have
        // one, the last to arrive wins.
        if (!prefix.empty()) _prefix = prefix;
    }
    if (++_finished >= _total) finishLoad();
}

void SpecialPuzzleData::finishLoad() {
    _loading = false;
    LoadCallback done;
    // Swapped into a local so that whatever the callback captured is freed when this method
    // returns, not kept in the member until the next load.
    done.swap(_done);
    if (_failed) {
        // The hold is lifted before the zip is deleted, so none remains on a file that is gone.
        // Textures that did load stay in _textures until they are released with the rest.
        releaseFile();
        if (_puzzle) SpecialPuzzleDownloader::shared()->clearStorage(_puzzle);
        if (done) done(kPuzzleLoadBroken);
    } else {
        // Read while the zip is still open and before the callback, so the caller finds clues and
        // layer objects ready when it hears of success.
        readData(_zip->loadMsgPack(kDataEntry), _clues, _layerObjects);
        _loaded = true;
        // Made once and kept over repeated loads; a second listener would rebuild every texture
        // twice.
        if (!_rendererListener) {
            _rendererListener = engine::EventListenerCustom::create(
                engine::kEventRendererRecreated, [this](engine::EventCustom* event) { reloadTexture(event); });
            _rendererListener->retain();
            engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_rendererListener, 1);
        }
        if (done) done(kPuzzleLoadSuccess);
    }
    if (_zip) _zip->release();
    _zip = nullptr;
    release();  // last: it may end this object
}

void SpecialPuzzleData::removeListener() {
    // Clearing the pointer below makes a repeated call do nothing, so unloadTextures and the
    // destructor may both call this.
    if (!_rendererListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_rendererListener);
    _rendererListener->release();
    _rendererListener = nullptr;
}

void SpecialPuzzleData::unloadTextures() {
    // Does nothing during a load, whose chains still use the textures, or before any load has
    // found a picture. _total is not reset, so a second call runs through with an empty list.
    if (_loading || _total == 0) return;
    removeListener();
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* cache = engine::TextureCache::getInstance();
    for (engine::Texture2D* texture : _textures) {
        // The frames are found by their texture, so they go first, while our reference still keeps
        // it alive; that reference is dropped last.
        frames->removeSpriteFramesFromTexture(texture);
        cache->removeTexture(texture);
        texture->release();
    }
    _textures.clear();
    _finished = 0;
    releaseFile();
}

void SpecialPuzzleData::reloadTexture(engine::EventCustom*) {
    // The loaded flag outlives unloadTextures, so it is the empty texture list that marks an
    // unloaded package.
    if (!_loaded || _textures.empty() || _imageNames.empty() || !_puzzle) return;
    const std::string file = SpecialPuzzleDownloader::shared()->getStorageFile(_puzzle);
    // Checked before any texture is touched: if the zip is gone, the textures are left as they
    // are.
    if (!engine::FileUtils::getInstance()->isFileExist(file)) return;
    auto* zip = kavren::ZipResLoader::create(file);
    zip->retain();
    // Drops the graphics side only. The texture objects stay, because cached sprite frames still
    // point at them.
    for (engine::Texture2D* texture : _textures) texture->releaseGLTexture();
    const size_t count = std::min(_imageNames.size(), _textures.size());
    for (size_t i = 0; i < count; ++i)
        if (engine::Image* image = zip->loadImage(_imageNames[i])) _textures[i]->initWithImage(image);
    zip->release();
}

void SpecialPuzzleData::holdFile() {
    // Lets go of an earlier hold first, so this object has at most one at a time.
    releaseFile();
    if (!_puzzle) return;
    // The path is remembered so that the release names exactly the file that was held.
    _heldFile = SpecialPuzzleDownloader::shared()->getStorageFile(_puzzle);
    SpecialPuzzleDownloader::shared()->holdFile(_heldFile);
}

void SpecialPuzzleData::releaseFile() {
    // An empty path means nothing is held, so the several places that end a load or unload can
    // call this freely.
    if (_heldFile.empty()) return;
    SpecialPuzzleDownloader::shared()->releaseFile(_heldFile);
    _heldFile.clear();
}

void installSpecialPackageLinks() {
    SpecialPackageLinks& links = specialPackageLinks();
    links.initDownloader = [](const std::string& folder) { SpecialPuzzleDownloader::shared()->init(folder); };
    // The new package carries its creation reference, which the caller owns and gives back through
    // links.release. Only isLoaded accepts a null package; the other links that take one call
    // straight into it.
    links.makePackage = [](SpecialPuzzle* puzzle) -> SpecialPuzzleData* { return new SpecialPuzzleData(puzzle); };
    links.isLoaded = [](SpecialPuzzleData* package) { return package && package->isLoaded(); };
    links.loadTextures = [](SpecialPuzzleData* package, std::function<void(PuzzleLoadResult)> done) {
        package->loadTextures(std::move(done));
    };
    links.unloadTextures = [](SpecialPuzzleData* package) { package->unloadTextures(); };
    links.release = [](SpecialPuzzleData* package) { package->release(); };
}

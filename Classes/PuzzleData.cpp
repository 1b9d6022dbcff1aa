/*
 * Reads a level package in stages and answers all waiting callers together. loadTextures resets
 * the state and reads the descriptions on the IO thread; back on the main thread, onPackageRead
 * starts the background, onBackground starts the sheets, and onSheet counts their answers. Each
 * ending goes through notifyResult, which drops the reference the load took on this object. After
 * a success the package file stays held, because reloadTexture reads it again when the renderer is
 * recreated.
 */
#include "Classes/PuzzleData.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Classes/PuzzleDownloader.h"
#include "Classes/PuzzleSpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/zip/ZipResLoader.h"

namespace {

// Accepts null and leaves null behind, so calling it twice on one member releases once.
template <class T>
void releaseAndClear(T*& ref) {
    if (ref) ref->release();
    ref = nullptr;
}

}  // namespace

// Parts of the wrong kind are skipped and the read still counts as ok; just a null document fails
// it. Data without "plists" therefore passes here with no sheets, and onBackground fails the load.
bool PuzzleData::readDescriptions(const nlohmann::json& stages, const nlohmann::json& data, PackageRead& read) {
    read.ok = false;
    if (stages.is_null() || data.is_null()) return false;
    from_json(stages, read.stages);
    if (data.is_object()) {
        if (auto it = data.find("items"); it != data.end() && it->is_array()) {
            for (const nlohmann::json& map : *it) {
                HiddenItem item;
                from_json(map, item);
                read.items.push_back(item);
            }
        }
        if (auto it = data.find("bg"); it != data.end() && it->is_string()) read.bg = it->get<std::string>();
        if (auto it = data.find("plists"); it != data.end() && it->is_array()) {
            for (const nlohmann::json& name : *it)
                if (name.is_string()) read.sheets.push_back(name.get<std::string>());
        }
    }
    read.ok = true;
    return true;
}

PuzzleData::~PuzzleData() {
    if (_rendererListener) {
        // The listener's callback captures this, so it must be gone before the object is.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_rendererListener);
        releaseAndClear(_rendererListener);
    }
    for (engine::Texture2D* texture : _textures) texture->release();
    releaseAndClear(_bgTexture);
    releaseAndClear(_spriteFrames);
    releaseAndClear(_zip);
    releasePackageFile();
}

bool PuzzleData::resourceLoaded() const {
    return !_stageData.stages.empty() && !_items.empty() && _bgTexture && !_textures.empty() &&
           _result == kPuzzleLoadSuccess;
}

const HiddenItem* PuzzleData::getItemById(int id) const {
    auto it = std::find_if(_items.begin(), _items.end(), [id](const HiddenItem& item) { return item.id == id; });
    return it == _items.end() ? nullptr : &*it;
}

// Frames are named by the item's id in decimal: item 12 uses frame "12".
engine::SpriteFrame* PuzzleData::getSpriteFrame(const HiddenItem& item) const {
    return _spriteFrames ? _spriteFrames->getSpriteFrameByName(std::to_string(item.id)) : nullptr;
}

void PuzzleData::loadTextures(LoadCallback callback) {
    _callbacks.push_back(std::move(callback));
    if (_loading) return;  // joins the load under way
    _loading = true;
    retain();  // the load keeps this object until its callbacks have run

    _stageData = {};
    _items.clear();
    clearTextures();
    _sheets.clear();

    // Must come before _packagePath changes, since the hold is released by that path.
    releasePackageFile();
    _packagePath = _puzzle ? PuzzleDownloader::shared()->getStorageFile(_puzzle) : std::string();
    holdPackageFile();
    releaseAndClear(_zip);
    _zip = kavren::ZipResLoader::create(_packagePath);
    _zip->retain();
    releaseAndClear(_spriteFrames);
    _spriteFrames = new PuzzleSpriteFrameCache();
    _loadedCount = 0;
    _result = kPuzzleLoadSuccess;
    _bgFile.clear();

    // The zip reader and this object stay alive (held on the main thread) until the answer.
    kavren::ZipResLoader* zip = _zip;
    // The worker fills its own PackageRead and leaves the members alone; they are written on the
    // main thread, so they need no lock.
    kavren::runInIOThread([this, zip] {
        auto read = std::make_shared<PackageRead>();
        // "data.bin" is read only when "stages.bin" is there.
        nlohmann::json stages = zip->loadMsgPack(kStagesEntry);
        if (!stages.is_null()) readDescriptions(stages, zip->loadMsgPack(kDataEntry), *read);
        engine::Director::getInstance()->runOnMainThread([this, read] { onPackageRead(*read); });
    });
}

// Takes over descriptions without loading textures. Refused during a load, which would overwrite
// them with its own.
void PuzzleData::setDescriptions(const PackageRead& read) {
    if (_loading) return;
    _stageData = read.stages;
    _items = read.items;
    _bgFile = read.bg;
}

void PuzzleData::onPackageRead(const PackageRead& read) {
    if (!read.ok) {
        _result = kPuzzleLoadFailed;
        notifyResult();
        return;
    }
    _stageData = read.stages;
    _items = read.items;
    _bgFile = read.bg;
    _sheets = read.sheets;
    _zip->loadTextureAsync(_bgFile, [this](engine::Texture2D* texture) { onBackground(texture); });
}

void PuzzleData::onBackground(engine::Texture2D* texture) {
    if (!texture || _sheets.empty()) {
        // Without sheets no sheet would ever answer: the load ends here.
        _result = kPuzzleLoadFailed;
        // Kept even though the load failed, so that clearTextures or the destructor releases it
        // like any other background.
        if (texture) {
            texture->retain();
            _bgTexture = texture;
        }
        notifyResult();
        return;
    }
    texture->retain();
    _bgTexture = texture;
    for (const std::string& sheet : _sheets) {
        _zip->loadSpriteFramesAsync(sheet, kSheetTextureSuffix, _spriteFrames,
                                    [this, sheet](engine::Texture2D* loaded) { onSheet(loaded, sheet); });
    }
}

void PuzzleData::onSheet(engine::Texture2D* texture, const std::string& sheet) {
    if (texture) {
        // Both lists grow together, so _textureFiles[i] names the source of _textures[i];
        // reloadTexture relies on that.
        texture->retain();
        _textures.push_back(texture);
        _textureFiles.push_back(kavren::ZipResLoader::textureEntryForSheet(sheet, kSheetTextureSuffix));
    } else {
        _result = kPuzzleLoadFailed;
    }
    // Failed sheets count too. With three sheets and the second failing, the count still reaches 3
    // and the callers get one answer, the failure.
    if (++_loadedCount < static_cast<int32_t>(_sheets.size())) return;
    if (_result == kPuzzleLoadSuccess && !_rendererListener) {
        _rendererListener = engine::EventListenerCustom::create(
            engine::kEventRendererRecreated, [this](engine::EventCustom* event) { reloadTexture(event); });
        _rendererListener->retain();
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_rendererListener, 1);
    }
    notifyResult();
}

void PuzzleData::notifyResult() {
    // Cleared before the callbacks run, so one of them may start a new load. That load's callbacks
    // go into the emptied _callbacks, and the local result keeps its reset of _result from the
    // callers still waiting here.
    _loading = false;
    if (_result != kPuzzleLoadSuccess) releasePackageFile();
    std::vector<LoadCallback> waiting;
    waiting.swap(_callbacks);
    const auto result = static_cast<PuzzleLoadResult>(_result);
    for (const LoadCallback& callback : waiting)
        if (callback) callback(result);
    // Balances the retain in loadTextures. It comes last because it may destroy this object.
    release();
}

void PuzzleData::clearTextures() {
    auto* cache = engine::TextureCache::getInstance();
    for (engine::Texture2D* texture : _textures) {
        // Removed from the cache while our reference still keeps the pointer valid.
        cache->removeTexture(texture);
        texture->release();
    }
    _textures.clear();
    _textureFiles.clear();
    if (_bgTexture) cache->removeTexture(_bgTexture);
    releaseAndClear(_bgTexture);
}

void PuzzleData::unloadTextures() {
    if (_spriteFrames) _spriteFrames->removeSpriteFrames();
    releaseAndClear(_spriteFrames);
    if (_rendererListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_rendererListener);
        releaseAndClear(_rendererListener);
    }
    clearTextures();
    // A running load still needs the file, so its hold stays in place until the load ends.
    if (!_loading) releasePackageFile();
}

void PuzzleData::reloadTexture(engine::EventCustom*) {
    if (_result != kPuzzleLoadSuccess || _textures.empty() || _textureFiles.empty() || _bgFile.empty()) return;
    if (!engine::FileUtils::getInstance()->isFileExist(_packagePath)) return;
    releaseAndClear(_zip);
    _zip = kavren::ZipResLoader::create(_packagePath);
    _zip->retain();
    // The texture objects stay the same and just get new contents, so sprites and frames that
    // point to them remain usable.
    for (engine::Texture2D* texture : _textures) texture->releaseGLTexture();
    const size_t count = std::min(_textures.size(), _textureFiles.size());
    for (size_t i = 0; i < count; ++i) {
        if (engine::Image* image = _zip->loadImage(_textureFiles[i])) _textures[i]->initWithImage(image);
    }
    if (_bgTexture) {
        if (engine::Image* image = _zip->loadImage(_bgFile)) _bgTexture->initWithImage(image);
    }
    releaseAndClear(_zip);
}

void PuzzleData::holdPackageFile() {
    // The flag limits this object to one hold at a time, so holds and releases stay paired however
    // often the two methods are called.
    if (_holdsFile || _packagePath.empty()) return;
    PuzzleDownloader::shared()->holdFile(_packagePath);
    _holdsFile = true;
}

void PuzzleData::releasePackageFile() {
    if (!_holdsFile) return;
    PuzzleDownloader::shared()->releaseFile(_packagePath);
    _holdsFile = false;
}

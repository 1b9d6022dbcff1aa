#pragma once
// A special puzzle's package loaded: every top-level picture of the zip made into a texture with
// its sheet's frames in the shared sprite-frame cache, the frame-name prefix of the package, and
// the clues and decoration objects of "data.bin".
//
// `loadTextures` answers once on the main thread: 0 when every picture and sheet loaded, 3 when
// the zip has no top-level picture (at once) or some picture or sheet failed (after every sheet
// step); on 3 the zip is deleted so that the next start downloads it again. A missing or bad
// "data.bin" is no failure: no clues. A call while a load runs is dropped (its callback is let go
// uncalled). The load keeps this object alive, and keeps the package file from the downloader's
// quota check while it reads it or holds it loaded. A loaded package rebuilds its textures from
// the zip when the renderer is recreated; the textures keep their identity. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/PuzzleLoadResult.h"
#include "engine/base/Ref.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class SpriteFrame;
class Texture2D;
}  // namespace engine
namespace kavren {
class ZipResLoader;
}
class SpecialPuzzle;

struct FindOutClue {
    enum kType : int32_t { kRect = 0, kEllipse = 1 };
    kType type = kRect;
    float x = 0;
    float y = 0;
    float rx = 0;
    float ry = 0;
    float rotation = 0;
    int32_t index = 0;
    int32_t zOrder = 0;
};

struct FindOutLayerObject {
    int32_t zOrder = 0;
    std::string name;  // without the package's prefix
    float x = 0;
    float y = 0;
};

// Keys missing or of the wrong type read as 0 (rect, empty name); a value that is not an object
// gives every field 0.
void from_json(const nlohmann::json& j, FindOutClue::kType& type);
void to_json(nlohmann::json& j, const FindOutClue::kType& type);
void from_json(const nlohmann::json& j, FindOutClue& clue);
void to_json(nlohmann::json& j, const FindOutClue& clue);
void from_json(const nlohmann::json& j, FindOutLayerObject& object);

class SpecialPuzzleData : public engine::Ref {
public:
    using LoadCallback = std::function<void(PuzzleLoadResult result)>;
    static constexpr const char* kDataEntry = "data.bin";

    // `puzzle` is not retained: it owns this object.
    explicit SpecialPuzzleData(SpecialPuzzle* puzzle) : _puzzle(puzzle) {}
    ~SpecialPuzzleData() override;

    void loadTextures(LoadCallback done);
    // Frames and textures go back; clues, layer objects, names, prefix and loaded flag stay.
    void unloadTextures();
    // On "event_renderer_recreated".
    void reloadTexture(engine::EventCustom* event);

    int getId() const;
    engine::SpriteFrame* getBgSpriteFrame() const;
    engine::SpriteFrame* getOrigClueSpriteFrames(int k) const;
    // Null at once without the puzzle's colour flag.
    engine::SpriteFrame* getOrigClueColorSpriteFrames(int k) const;
    engine::SpriteFrame* getListClueSpriteFrames(int k) const;
    engine::SpriteFrame* getListClueColorSpriteFrames(int k) const;
    engine::SpriteFrame* getLayerObjectSpriteFrame(const std::string& name) const;

    const std::vector<FindOutClue>& getClues() const { return _clues; }
    const std::vector<FindOutLayerObject>& getLayerObjects() const { return _layerObjects; }
    bool isLoaded() const { return _loaded; }
    bool isLoading() const { return _loading; }
    const std::string& getPrefix() const { return _prefix; }
    const std::vector<std::string>& getImageNames() const { return _imageNames; }
    const std::vector<engine::Texture2D*>& getTextures() const { return _textures; }
    bool hasRendererListener() const { return _rendererListener != nullptr; }

    // The top-level picture names among a reader's image list, in its order.
    static std::vector<std::string> topLevelImages(const std::vector<std::string>& names);
    // The plist entry of a picture: its name before the first "." + ".plist".
    static std::string plistNameFor(const std::string& image);
    // The prefix the keys of a sheet's "frames" dictionary give, or empty.
    static std::string prefixOfSheet(const nlohmann::json& sheet);
    // "shapes" and "layers" of a decoded "data.bin"; a value that is not a map leaves both empty.
    static void readData(const nlohmann::json& data, std::vector<FindOutClue>& clues,
                         std::vector<FindOutLayerObject>& layers);

private:
    void onTexture(engine::Texture2D* texture, const std::string& plist);
    void onSheet(engine::Texture2D* texture, const std::string& text);
    void finishLoad();
    engine::SpriteFrame* frameNamed(const std::string& name) const;
    bool colourFlag() const;
    void releaseTextures();
    void removeListener();
    void holdFile();
    void releaseFile();

    SpecialPuzzle* _puzzle = nullptr;
    engine::EventListenerCustom* _rendererListener = nullptr;
    std::vector<FindOutClue> _clues;
    std::vector<FindOutLayerObject> _layerObjects;
    kavren::ZipResLoader* _zip = nullptr;
    std::vector<std::string> _imageNames;
    std::vector<engine::Texture2D*> _textures;
    std::string _prefix;
    int32_t _total = 0;
    int32_t _finished = 0;
    bool _failed = false;
    bool _loading = false;
    bool _loaded = false;

    LoadCallback _done;
    std::string _heldFile;
};

// Points the special records' package links (SpecialPackageLinks) at this reader and the special
// downloader; installGameLinks does so, before the special store is first made.
void installSpecialPackageLinks();

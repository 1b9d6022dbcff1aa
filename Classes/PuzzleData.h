#pragma once
// A level package read into memory: its stages and links, its items, the background texture, one
// texture per sprite sheet and the level's own sprite-frame cache (frames named by item id).
//
// `loadTextures` reads "stages.bin" and "data.bin" on the IO queue, then makes the background and
// the sheets into textures on the main thread; its callback gets 0, or 1 when any part failed (a
// bad background answers at once, a bad sheet after every sheet has finished; a package without
// sheets answers 1 after the background). A call while a load runs joins it: every callback is
// answered once, in call order. The load keeps the object alive until its callbacks have run, and
// keeps the package file from the downloader's quota check while it reads or holds it loaded.
// A loaded package rebuilds its textures from the package file when the renderer is recreated;
// the textures keep their identity, so sprites that use them stay valid. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/HiddenItem.h"
#include "Classes/Puzzle.h"
#include "Classes/PuzzleStageData.h"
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
class PuzzleSpriteFrameCache;

class PuzzleData : public engine::Ref {
public:
    using LoadCallback = Puzzle::LoadCallback;
    static constexpr const char* kStagesEntry = "stages.bin";
    static constexpr const char* kDataEntry = "data.bin";
    static constexpr const char* kSheetTextureSuffix = ".webp";

    // `puzzle` is not retained; it is read only when a load starts.
    explicit PuzzleData(Puzzle* puzzle) : _puzzle(puzzle) {}
    ~PuzzleData() override;

    // Stages, items, background and sheet textures present and nothing failed.
    bool resourceLoaded() const;
    bool isLoading() const { return _loading; }
    PuzzleLoadResult getResult() const { return static_cast<PuzzleLoadResult>(_result); }

    const std::vector<HiddenItem>& getItems() const { return _items; }
    const PuzzleStageData& getStageData() const { return _stageData; }
    // The first item with the id, or null.
    const HiddenItem* getItemById(int id) const;
    // Null when the item has no frame.
    engine::SpriteFrame* getSpriteFrame(const HiddenItem& item) const;
    bool hasLink(int id) const { return _stageData.links.count(id) > 0; }
    // Empty for an id without links.
    const std::vector<int32_t>& getLinkItems(int id) const { return _stageData.linksOf(id); }

    engine::Texture2D* getBgTexture() const { return _bgTexture; }
    const std::string& getBgFile() const { return _bgFile; }
    const std::vector<engine::Texture2D*>& getTextures() const { return _textures; }
    const std::vector<std::string>& getTextureFiles() const { return _textureFiles; }
    PuzzleSpriteFrameCache* getSpriteFrames() const { return _spriteFrames; }
    bool hasRendererListener() const { return _rendererListener != nullptr; }
    // The package file this object reads (set when a load starts).
    const std::string& getPackagePath() const { return _packagePath; }

    void loadTextures(LoadCallback callback);
    // Frames, listener and textures go; stages, links and items stay.
    void unloadTextures();
    // On "event_renderer_recreated": every texture re-made from the package file, when it is
    // still there and the package is loaded.
    void reloadTexture(engine::EventCustom* event);

    // What the IO queue reads of "stages.bin" and "data.bin".
    struct PackageRead {
        bool ok = false;
        PuzzleStageData stages;
        std::vector<HiddenItem> items;
        std::string bg;
        std::vector<std::string> sheets;
    };
    // The decoded descriptions into `read`; false (nothing usable) when either is null.
    static bool readDescriptions(const nlohmann::json& stages, const nlohmann::json& data, PackageRead& read);
    // Stages, links and items of `read` without any texture: for the level state's own users
    // that need no picture (fuzzing, benches). Nothing while a load runs.
    void setDescriptions(const PackageRead& read);

private:
    void onPackageRead(const PackageRead& read);
    void onBackground(engine::Texture2D* texture);
    void onSheet(engine::Texture2D* texture, const std::string& sheet);
    // `_loading` off, every waiting callback answered with `_result`, then the load's own
    // reference let go (last: it may end this object).
    void notifyResult();
    void clearTextures();
    void holdPackageFile();
    void releasePackageFile();

    Puzzle* _puzzle = nullptr;
    engine::EventListenerCustom* _rendererListener = nullptr;
    bool _loading = false;
    int32_t _loadedCount = 0;
    int32_t _result = kPuzzleLoadSuccess;
    kavren::ZipResLoader* _zip = nullptr;
    std::vector<engine::Texture2D*> _textures;
    std::vector<std::string> _textureFiles;
    std::string _bgFile;
    engine::Texture2D* _bgTexture = nullptr;
    PuzzleSpriteFrameCache* _spriteFrames = nullptr;
    std::vector<HiddenItem> _items;
    PuzzleStageData _stageData;

    std::vector<std::string> _sheets;
    std::vector<LoadCallback> _callbacks;
    std::string _packagePath;
    bool _holdsFile = false;
};

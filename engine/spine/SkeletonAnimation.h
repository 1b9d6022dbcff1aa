#pragma once
// A skeletal (Spine) animation node. Nothing is posed or drawn; what the game relies on is
// kept: tracks with their timing, completion and event listeners, skins, slots and their
// attachments, attachment colours, and the atlas page textures.
//
// Files: the skeleton is our own skeleton JSON (see SkeletonData.h). A ".skel" file is not a
// Spine binary here: it holds the same JSON, so `createWithBinaryFile` reads it as JSON. The
// ".atlas" text gives the page images (loaded through the texture cache) and region names.
// A missing or unreadable skeleton or atlas logs one line and leaves a node that shows nothing:
// no slots, no animations, `setAnimation` answers null; `isLoaded()` tells the two apart.
//
// The tracks advance in the node's scheduled update, so only while the node is in the running
// scene and not paused. Listeners may remove the node; it stays alive until its update ends.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class Slot {
public:
    const std::string& getName() const { return _data->name; }
    const SlotData& getData() const { return *_data; }
    // From the skin in use, else from the default skin; null when off.
    Attachment* getAttachment() const { return _attachment; }
    const std::string& getAttachmentName() const { return _attachmentName; }
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

private:
    friend class SkeletonAnimation;
    const SlotData* _data = nullptr;
    std::string _attachmentName;
    Attachment* _attachment = nullptr;
    Color4F _color;
};

class SkeletonAnimation : public Node {
public:
    using CompleteListener = AnimationState::CompleteListener;
    using EventListener = AnimationState::EventListener;

    // Always a node (autoreleased), loaded or not.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale = 1);
    static SkeletonAnimation* createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                   float scale = 1);
    // False when a file is missing or bad; the node is still usable and shows nothing.
    bool initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    bool initWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);

    std::string getDescription() const override { return "Spine"; }
    bool isLoaded() const { return _data != nullptr; }
    const std::string& getSkeletonFile() const { return _skeletonFile; }
    const std::string& getAtlasFile() const { return _atlasFile; }
    SkeletonData* getSkeletonData() const { return _data.get(); }

    // --- tracks ---
    // Null, with a log line, for an animation the skeleton does not have.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return _state.getCurrent(track); }
    void clearTracks() { _state.clearTracks(); }
    void clearTrack(int track = 0) { _state.clearTrack(track); }
    const Animation* findAnimation(const std::string& name) const;
    void setMix(const std::string& from, const std::string& to, float duration) { _state.setMix(from, to, duration); }
    void setDefaultMix(float duration) { _state.setDefaultMix(duration); }
    void setTimeScale(float scale) { _state.setTimeScale(scale); }
    float getTimeScale() const { return _state.getTimeScale(); }
    void setCompleteListener(CompleteListener listener) { _state.setCompleteListener(std::move(listener)); }
    void setEventListener(EventListener listener) { _state.setEventListener(std::move(listener)); }

    // --- skins and slots ---
    // Attachments follow the new skin by name where it has them. False for an unknown skin.
    bool setSkin(const std::string& name);
    const std::string& getSkinName() const;
    // An empty attachment name turns the slot off. False for an unknown slot or attachment.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    Slot* findSlot(const std::string& name) const;
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return _slots; }
    // The slot's attachments in the default skin (empty when there are none).
    std::vector<Attachment*> findAttachmentsForSlot(const std::string& slot) const;

    // --- atlas ---
    const Atlas* getAtlas() const { return _atlas.get(); }
    std::vector<Texture2D*> getPageTextures() const;
    // Drops the page textures from the texture cache (the node keeps its own references).
    void forceReleaseTexture();

    void onEnter() override;
    void update(float dt) override;

protected:
    SkeletonAnimation() = default;
    bool load(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    Attachment* resolve(const std::string& slot, const std::string& attachment) const;
    const Animation* animationToPlay(const std::string& name) const;

    std::string _skeletonFile, _atlasFile;
    std::unique_ptr<SkeletonData> _data;
    std::unique_ptr<Atlas> _atlas;
    std::vector<std::unique_ptr<Slot>> _slots;
    Skin* _skin = nullptr;
    AnimationState _state;
};

}  // namespace engine::spine

/*
 * Builds a node from a skeleton file and an atlas file, then plays animations on tracks and
 * switches skins and attachments. The create functions run an init that ends in load, which sets
 * _data, _atlas and _slots only once both files have parsed. Slots, _skin and the animations
 * handed to _state are raw pointers into _data, so _data must outlive their use. What a slot shows
 * is looked up by resolve from its attachment name, and setSkin repeats that lookup for the whole
 * list. Time reaches _state through update, which onEnter schedules.
 */
#include "engine/spine/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine::spine {

namespace {

SkeletonAnimation* created(SkeletonAnimation* node) {
    node->autorelease();
    return node;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    // The result is not passed on: a failed load still gives back a node, and isLoaded() tells the
    // caller.
    node->initWithJsonFile(skeletonFile, atlasFile, scale);
    return created(node);
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skeletonFile,
                                                           const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    node->initWithBinaryFile(skeletonFile, atlasFile, scale);
    return created(node);
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    return Node::init() && load(skeletonFile, atlasFile, scale);
}

bool SkeletonAnimation::initWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale) {
    // Our ".skel" files hold the same JSON as ".json" ones.
    return initWithJsonFile(skeletonFile, atlasFile, scale);
}

bool SkeletonAnimation::load(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    _skeletonFile = skeletonFile;
    _atlasFile = atlasFile;
    auto* files = FileUtils::getInstance();
    // Both files are parsed into locals first. A good skeleton with a bad atlas therefore leaves
    // _data null, and isLoaded() stays false.
    auto data = std::make_unique<SkeletonData>();
    if (!data->initWithJson(files->getStringFromFile(skeletonFile), scale)) {
        logf(LogLevel::Error, "spine: cannot load skeleton '%s'", skeletonFile.c_str());
        return false;
    }
    auto atlas = std::make_unique<Atlas>();
    if (!atlas->initWithText(files->getStringFromFile(atlasFile), atlasFile)) {
        logf(LogLevel::Error, "spine: cannot load atlas '%s' of '%s'", atlasFile.c_str(), skeletonFile.c_str());
        return false;
    }
    atlas->loadTextures();
    // Must precede the slot loop: resolve returns null while _data is unset, and the slots keep
    // addresses of entries in _data's slot list, which must not grow afterwards.
    _data = std::move(data);
    _atlas = std::move(atlas);
    for (const auto& slotData : _data->getSlots()) {
        auto slot = std::make_unique<Slot>();
        slot->_data = &slotData;
        slot->_color = slotData.color;
        slot->_attachmentName = slotData.attachmentName;
        slot->_attachment = resolve(slotData.name, slotData.attachmentName);
        _slots.push_back(std::move(slot));
    }
    setContentSize({_data->getWidth(), _data->getHeight()});
    return true;
}

// --- tracks ---

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data ? _data->findAnimation(name) : nullptr;
}

// Lookup for setAnimation and addAnimation that logs an unknown name; findAnimation does the same
// search silently.
const Animation* SkeletonAnimation::animationToPlay(const std::string& name) const {
    if (!_data) return nullptr;  // the failed load has been logged
    const Animation* animation = _data->findAnimation(name);
    if (!animation) logf(LogLevel::Warn, "spine: no animation '%s' in '%s'", name.c_str(), _skeletonFile.c_str());
    return animation;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = animationToPlay(name);
    return animation ? _state.setAnimation(track, animation, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* animation = animationToPlay(name);
    return animation ? _state.addAnimation(track, animation, loop, delay) : nullptr;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // _state is a member, so destroying the node inside a listener would destroy the state whose
    // update is still running.
    RefPtr<SkeletonAnimation> keepAlive(this);  // a listener may remove the node
    _state.update(dt);
}

// --- skins and slots ---

Attachment* SkeletonAnimation::resolve(const std::string& slot, const std::string& attachment) const {
    if (attachment.empty() || !_data) return nullptr;
    // The skin in use wins and the default skin fills its gaps. If skin "knight" holds only
    // "helmet", then "helmet" comes from "knight" and "sword" from "default"; null when neither
    // has the name for this slot.
    if (_skin)
        if (Attachment* found = _skin->findAttachment(slot, attachment)) return found;
    Skin* fallback = _data->getDefaultSkin();
    return fallback ? fallback->findAttachment(slot, attachment) : nullptr;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    Skin* skin = _data ? _data->findSkin(name) : nullptr;
    if (!skin) {
        logf(LogLevel::Warn, "spine: no skin '%s' in '%s'", name.c_str(), _skeletonFile.c_str());
        return false;
    }
    _skin = skin;
    // _attachmentName is left alone even where no match is found, so the slot shows nothing for
    // now, but a later skin that has the name brings the attachment back.
    for (auto& slot : _slots) slot->_attachment = resolve(slot->getName(), slot->_attachmentName);
    return true;
}

const std::string& SkeletonAnimation::getSkinName() const {
    static const std::string none;
    return _skin ? _skin->getName() : none;
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachment) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        logf(LogLevel::Warn, "spine: no slot '%s' in '%s'", slotName.c_str(), _skeletonFile.c_str());
        return false;
    }
    Attachment* found = resolve(slotName, attachment);
    // Nothing is written to the slot before this test, so a failed call leaves it as it was. An
    // empty name also resolves to null but passes, and turns the slot off.
    if (!attachment.empty() && !found) {
        logf(LogLevel::Warn, "spine: no attachment '%s' for slot '%s' in '%s'", attachment.c_str(),
             slotName.c_str(), _skeletonFile.c_str());
        return false;
    }
    slot->_attachmentName = attachment;
    slot->_attachment = found;
    return true;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) const {
    for (const auto& slot : _slots)
        if (slot->getName() == name) return slot.get();
    return nullptr;
}

std::vector<Attachment*> SkeletonAnimation::findAttachmentsForSlot(const std::string& slot) const {
    Skin* skin = _data ? _data->getDefaultSkin() : nullptr;
    return skin ? skin->getAttachments(slot) : std::vector<Attachment*>{};
}

// --- atlas ---

std::vector<Texture2D*> SkeletonAnimation::getPageTextures() const {
    // Pages without a texture are left out, so positions here need not match those in getPages().
    std::vector<Texture2D*> textures;
    if (_atlas)
        for (const auto& page : _atlas->getPages())
            if (page.texture) textures.push_back(page.texture.get());
    return textures;
}

void SkeletonAnimation::forceReleaseTexture() {
    if (!_atlas) return;
    for (const auto& page : _atlas->getPages()) TextureCache::getInstance()->removeTextureForKey(page.path);
}

}  // namespace engine::spine

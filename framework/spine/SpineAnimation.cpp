/*
 * Forwards playback, skin, attachment and colour calls to a skeleton node that init creates and
 * adds as a child. Until init has succeeded there is no skeleton, so each forwarding method tests
 * for it and otherwise does nothing or answers null.
 */
#include "framework/spine/SpineAnimation.h"

#include <utility>

namespace kavren {

namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the suffix. The comparison is case-sensitive: ".JSON" does not match ".json".
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

SpineAnimation::~SpineAnimation() = default;

bool SpineAnimation::init(const std::string& skeletonFile, const std::string& atlasFile) {
    if (!Node::init()) return false;
    _skeletonFile = skeletonFile;
    // "gift/box.json" with no atlas name gives "gift/box.atlas". Both names are stored before the
    // extension is checked, so the getters return them even when init fails.
    _atlasFile = atlasFile.empty() ? skeletonFile.substr(0, skeletonFile.rfind('.')) + ".atlas" : atlasFile;
    if (endsWith(skeletonFile, ".json"))
        _skeleton = ZarvickSpine::createWithJsonFile(skeletonFile, _atlasFile, 1);
    else if (endsWith(skeletonFile, ".skel"))
        _skeleton = ZarvickSpine::createWithBinaryFile(skeletonFile, _atlasFile, 1);
    else
        return false;
    addChild(_skeleton.get());
    return true;
}

engine::spine::TrackEntry* SpineAnimation::setAnimation(int track, const std::string& name, bool loop) {
    return _skeleton ? _skeleton->setAnimation(track, name, loop) : nullptr;
}

void SpineAnimation::setSkin(const std::string& name) {
    if (_skeleton) _skeleton->setSkin(name);
}

void SpineAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    if (_skeleton) _skeleton->setAttachment(slot, attachment);
}

void SpineAnimation::randomAnimation(int track, const std::vector<std::string>& names, int minDelay, int maxDelay) {
    if (_skeleton) _skeleton->randomAnimation(track, names, minDelay, maxDelay);
}

void SpineAnimation::setOnCompleteCallback(CompleteCallback callback) {
    if (!_skeleton) return;
    // The listener owns the callback. An empty callback still replaces the previous listener,
    // which is how a caller silences completion.
    _skeleton->setCompleteListener([callback = std::move(callback)](engine::spine::TrackEntry* entry) {
        if (callback && entry && entry->getAnimation()) callback(entry->getAnimation()->getName());
    });
}

void SpineAnimation::forceReleaseTexture() {
    if (_skeleton) _skeleton->forceReleaseTexture();
}

void SpineAnimation::setColor(const engine::Color3B& color) {
    if (_skeleton) _skeleton->setColor(color);
    Node::setColor(color);
}

}  // namespace kavren

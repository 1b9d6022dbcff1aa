#pragma once
// The framework's wrapper around one skeletal animation: mascot, gift boxes, chests, clocks,
// tutorial steps and celebration effects. It holds one child, the skeleton node, made in `init`
// with the loader the skeleton's extension picks (".json" or ".skel"); an empty atlas name means
// the skeleton's name with its extension replaced by ".atlas". A missing skeleton or atlas file
// still gives a node (it shows nothing and plays nothing); only another extension fails `init`.
// Completion is one listener: `randomAnimation` and `setOnCompleteCallback` each replace the
// other's. Made through kavren::make / kavren::create or taken from KavrenCache's pool.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/spine/AnimationState.h"
#include "framework/spine/ZarvickSpine.h"

namespace kavren {

class SpineAnimation : public engine::Node {
public:
    // Called with the name of each animation that completes, on any track.
    using CompleteCallback = std::function<void(const std::string& animationName)>;

    SpineAnimation() = default;
    ~SpineAnimation() override;

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    // False (and no skeleton) when the skeleton name ends neither in ".json" nor in ".skel".
    bool init(const std::string& skeletonFile, const std::string& atlasFile = "");

    std::string getDescription() const override { return "SpineAnimation"; }
    // Null only after a failed `init`.
    ZarvickSpine* getSkeleton() const { return _skeleton.get(); }
    const std::string& getSkeletonFile() const { return _skeletonFile; }
    const std::string& getAtlasFile() const { return _atlasFile; }

    // The runtime's track entry; null for an unknown animation or without a skeleton.
    engine::spine::TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    void setSkin(const std::string& name);
    void setAttachment(const std::string& slot, const std::string& attachment);
    // Idle playback: one of `names` at random, then after each completion on `track` a pause of
    // minDelay..maxDelay-1 whole seconds (exactly minDelay when they are equal) and the next one.
    // An empty list changes nothing.
    void randomAnimation(int track, const std::vector<std::string>& names, int minDelay, int maxDelay);
    void setOnCompleteCallback(CompleteCallback callback);
    // Drops the atlas page textures from the engine's texture cache.
    void forceReleaseTexture();

    // Colours the skeleton, then this node.
    void setColor(const engine::Color3B& color) override;

private:
    // Also our child; held so that a caller removing our children leaves no dangling pointer.
    engine::RefPtr<ZarvickSpine> _skeleton;
    std::string _skeletonFile, _atlasFile;
};

}  // namespace kavren

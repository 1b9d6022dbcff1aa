#pragma once
// The engine's skeleton node with the framework's idle playback. `forceReleaseTexture` and
// `setAttachment`, which need the skeleton's internals, come with the engine's node here.
// `randomAnimation` takes over the completion listener: a later `setCompleteListener` (or
// kavren::SpineAnimation::setOnCompleteCallback) ends the idle playback, although a pause that is
// already armed still plays its one animation. The pause is a one-shot timer of this node under
// kRandomPlayKey, so it ends with the node and waits while the node is off the running scene.
#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"

namespace kavren {

class ZarvickSpine : public engine::spine::SkeletonAnimation {
public:
    static constexpr const char* kRandomPlayKey = "random_play";

    // Always a node (autoreleased), as the engine's factories: a missing file shows nothing.
    static ZarvickSpine* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                            float scale = 1);
    static ZarvickSpine* createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                              float scale = 1);

    // Plays names[rand() % n] once on `track`; each completion on that track arms a pause of
    // minDelay (when equal to maxDelay) or minDelay + rand() % (maxDelay - minDelay) seconds, after
    // which the next random name plays. Completions on other tracks are ignored. A pause below
    // zero counts as zero. An empty list changes nothing, the listener included.
    void randomAnimation(int track, const std::vector<std::string>& names, int minDelay, int maxDelay);

private:
    ZarvickSpine() = default;
    static ZarvickSpine* autoreleased();
    void playRandom(int track, const std::vector<std::string>& names);
};

}  // namespace kavren

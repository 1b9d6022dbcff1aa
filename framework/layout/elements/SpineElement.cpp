/*
 * Builds a skeleton animation from a JSON element in a fixed order: resolve the two file names,
 * load, start the playback entries, then put on the skin. A failed load ends the build before any
 * entry is played.
 */
#include "framework/layout/elements/SpineElement.h"

#include <string>
#include <vector>

#include "framework/base/Kavren.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

namespace {

// The ending test is case-sensitive and looks at the end only: "spine/dog" becomes
// "spine/dog.json", while "spine/dog.skel" stays as it is.
std::string skeletonFileOf(const std::string& src) {
    return src.ends_with(".json") || src.ends_with(".skel") ? src : src + ".json";
}

// The pointer refers into `element` and is valid only while that lives. Null covers a non-object,
// a missing key and a value that is not an array, so callers need one test.
const nlohmann::json* childrenOf(const nlohmann::json& element) {
    if (!element.is_object()) return nullptr;
    auto it = element.find("children");
    return it != element.end() && it->is_array() ? &*it : nullptr;
}

std::vector<std::string> randomNames(const nlohmann::json& entry) {
    std::vector<std::string> names;
    if (const nlohmann::json* children = childrenOf(entry))
        for (const nlohmann::json& child : *children) names.push_back(getString(child, "name"));
    return names;
}

void startPlayback(SpineAnimation* spine, const nlohmann::json& element) {
    const nlohmann::json* children = childrenOf(element);
    if (!children) return;
    // Entries run in file order, each on its own "index" (track 0 when absent). An entry of
    // another type is skipped without stopping the rest.
    for (const nlohmann::json& entry : *children) {
        const std::string type = elementType(entry);
        const int track = getInt(entry, "index", 0);
        if (type == "Animation")
            spine->setAnimation(track, getString(entry, "name"), getBool(entry, "repeat", true));
        else if (type == "Random")
            spine->randomAnimation(track, randomNames(entry), getInt(entry, "minInterval", 0),
                                   getInt(entry, "maxInterval", 0));
    }
}

}  // namespace

SpineAnimation* createSpine(const nlohmann::json& element) {
    const std::string src = getString(element, "src");
    // The default is derived from the raw "src", before any ".json" is added: "spine/dog" pairs
    // with "spine/dog.atlas".
    const std::string atlas = isPresent(element, "atlas") ? getString(element, "atlas") : src + ".atlas";
    SpineAnimation* spine = create<SpineAnimation>(skeletonFileOf(src), atlas);
    // The node of a file that does not load would show nothing: the layout gets no node instead.
    if (!spine || !spine->getSkeleton()->isLoaded()) return nullptr;
    startPlayback(spine, element);
    if (isPresent(element, "skin")) spine->setSkin(getString(element, "skin"));
    return spine;
}

engine::Node* buildSpineElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return createSpine(element);
}

}  // namespace kavren

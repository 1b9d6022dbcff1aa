/*
 * Turns description trees into engine actions and starts them on nodes. A run by file name loads
 * the JSON, may rewrite some of its values, and ends in runActionWithJson, which puts the start
 * state on a target before that target's action is built and run. makeAction looks the type up in
 * kBuilders, and the Spawn and Sequence entries come back to it through makeActionGroup, so nested
 * groups are plain recursion. A builder answers null for what it cannot build, and its callers
 * pass the null on or drop it. Nothing is kept between runs; the builder and ease tables are
 * constant.
 */
#include "framework/actions/ActionRunner.h"

#include <algorithm>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/sprite/ClippingNode.h"
#include "framework/actions/SpineAction.h"
#include "framework/base/Kavren.h"
#include "framework/base/Strings.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"

namespace kavren {
namespace {

using Json = nlohmann::json;

// Tells an absent key from one that merely reads as its fallback; buildScale and initNodeState
// depend on the difference.
bool has(const Json& json, const char* key) { return json.is_object() && json.contains(key); }

// The "children" array, or null when the member is missing or not an array.
const Json* childrenOf(const Json& json) {
    if (!json.is_object()) return nullptr;
    auto it = json.find("children");
    return it != json.end() && it->is_array() ? &*it : nullptr;
}

// as_const picks the const overload; without it this function would call itself without end.
// Casting the const away is legal because the caller's object is not const.
Json* childrenOf(Json& json) { return const_cast<Json*>(childrenOf(std::as_const(json))); }

// The first element of "children", or null when there is none.
const Json* firstChild(const Json& json) {
    const Json* children = childrenOf(json);
    return children && !children->empty() ? &children->front() : nullptr;
}

Json* firstChild(Json& json) { return const_cast<Json*>(firstChild(std::as_const(json))); }

// Opacity as a whole number held to 0..255 (the engine's byte would wrap).
uint8_t readOpacity(const Json& json, const char* key, float fallback) {
    float value = getFloat(json, key, fallback);
    // Written as a negated test so that NaN also gives 0. Fractions are cut, not rounded: 127.9
    // gives 127, while 300 gives 255.
    if (!(value > 0)) return 0;
    return static_cast<uint8_t>(std::min(value, 255.0f));
}

// Runs `action` on `target`, or on its stencil when it is a clipping node.
void runOn(engine::Node* target, engine::FiniteTimeAction* action) {
    // Null is the ordinary result of a description that builds nothing, so it passes without a
    // log.
    if (!action) return;
    // Only the action moves to the stencil. A start state set by runActionWithJson stays on the
    // clipping node itself.
    if (auto* clipping = dynamic_cast<engine::ClippingNode*>(target)) target = clipping->getStencil();
    if (!target) {
        engine::log(engine::LogLevel::Warn, "action: a clipping node without a stencil runs nothing");
        return;
    }
    target->runAction(action);
}

// --- builders by type ---

using Builder = engine::FiniteTimeAction* (*)(const Json& json, const ActionCallbacks& callbacks, float duration);

// "value" scales both axes and wins over "x" and "y". With only one axis given the other goes to
// 1, not to its present scale: {"x": "2"} ends at 2 by 1.
engine::FiniteTimeAction* buildScale(const Json& json, const ActionCallbacks&, float duration) {
    if (has(json, "value")) return engine::ScaleTo::create(duration, getFloat(json, "value", 0));
    if (!has(json, "x") && !has(json, "y")) return nullptr;
    return engine::ScaleTo::create(duration, getFloat(json, "x", 1), getFloat(json, "y", 1));
}

engine::FiniteTimeAction* buildMoveBy(const Json& json, const ActionCallbacks&, float duration) {
    // Both conditions are needed: a height of 1600 without "offsetX" still uses "offset", and so
    // does a height of exactly 1500.
    bool tall = getScreenHeight() > kTallScreenHeight && has(json, "offsetX");
    return engine::MoveBy::create(duration, getVec2(json, tall ? "offsetX" : "offset"));
}

engine::FiniteTimeAction* buildCallFunc(const Json& json, const ActionCallbacks& callbacks, float) {
    std::string name = getString(json, "func");
    auto it = callbacks.find(name);
    // An empty function is refused here as well as an unknown name, since calling an empty
    // std::function throws. Inside a group the null just drops this step and the others still run.
    if (it == callbacks.end() || !it->second) {
        engine::log(engine::LogLevel::Info, "action: no callback named " + name);
        return nullptr;
    }
    return engine::CallFunc::create(it->second);
}

engine::FiniteTimeAction* buildAnimate(const Json& json, const ActionCallbacks&, float) {
    engine::FrameAnimation* animation =
        createAnimation(getString(json, "src"), getInt(json, "start", 0), getInt(json, "end", 0), 0.1f);
    // Checked before the action is created, so an animation without frames never reaches Animate.
    if (animation->getFrames().empty()) {
        engine::log(engine::LogLevel::Warn, "action: animation without frames: " + getString(json, "src"));
        return nullptr;
    }
    // Replaces the 0.1 given at creation, so a missing "delay" means 0 and not 0.1. The length of
    // this action comes from the frames and this delay; "duration" is not used.
    animation->setDelayPerUnit(getFloat(json, "delay", 0));
    // 0 or an absent "loops" keeps the loop count that the animation was created with.
    if (int loops = getInt(json, "loops", 0)) animation->setLoops(static_cast<unsigned>(loops));
    return engine::Animate::create(animation);
}

// One row of the type table. The view points at a string literal, so it stays valid for the whole
// run of the program.
struct TypeBuilder {
    std::string_view type;
    Builder build;
};

// Searched by exact, case-sensitive type name, so the order of rows has no effect. The lambdas
// must stay without captures, or they no longer convert to the plain Builder pointer. Adding a
// type takes one new row here.
const TypeBuilder kBuilders[] = {
    {"Spawn", [](const Json& j, const ActionCallbacks& c, float) -> engine::FiniteTimeAction* {
         // The group's own "duration" is ignored; its length follows from its children.
         return makeActionGroup<engine::Spawn>(j, c);
     }},
    {"Sequence", [](const Json& j, const ActionCallbacks& c, float) -> engine::FiniteTimeAction* {
         return makeActionGroup<engine::Sequence>(j, c);
     }},
    {"FadeIn", [](const Json&, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::FadeIn::create(d);
     }},
    {"FadeOut", [](const Json&, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::FadeOut::create(d);
     }},
    {"FadeTo", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::FadeTo::create(d, readOpacity(j, "opacity", 0));
     }},
    {"Scale", buildScale},
    {"MoveTo", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::MoveTo::create(d, getVec2(j, "pos"));
     }},
    {"MoveBy", buildMoveBy},
    {"Place", [](const Json& j, const ActionCallbacks&, float) -> engine::FiniteTimeAction* {
         return engine::Place::create(getVec2(j, "pos"));
     }},
    {"Delay", [](const Json&, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::DelayTime::create(d);
     }},
    {"CallFunc", buildCallFunc},
    {"RotateBy", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::RotateBy::create(d, getFloat(j, "angle", 0));
     }},
    {"RotateTo", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::RotateTo::create(d, getFloat(j, "angle", 0));
     }},
    {"RemoveSelf", [](const Json&, const ActionCallbacks&, float) -> engine::FiniteTimeAction* {
         return engine::RemoveSelf::create();
     }},
    {"Show", [](const Json&, const ActionCallbacks&, float) -> engine::FiniteTimeAction* {
         return engine::Show::create();
     }},
    {"Hide", [](const Json&, const ActionCallbacks&, float) -> engine::FiniteTimeAction* {
         return engine::Hide::create();
     }},
    {"TintTo", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         engine::Color4B c = getColor(j, "color");
         // The tint has no alpha, so the fourth component of "color" is dropped.
         return engine::TintTo::create(d, engine::Color3B(c.r, c.g, c.b));
     }},
    {"ResizeTo", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::ResizeTo::create(d, getSize(j, "size"));
     }},
    {"Animate", buildAnimate},
    {"BezierTo", [](const Json& j, const ActionCallbacks&, float d) -> engine::FiniteTimeAction* {
         return engine::BezierTo::create(d, {getVec2(j, "c1"), getVec2(j, "c2"), getVec2(j, "end")});
     }},
    {"SpineAction", [](const Json& j, const ActionCallbacks&, float) -> engine::FiniteTimeAction* {
         return SpineAction::create(getInt(j, "track", 0), getString(j, "name"), getBool(j, "loop", false));
     }},
};

// --- eases by name ---

using EaseMaker = engine::ActionInterval* (*)(engine::ActionInterval* action, float rate);

// The branch is chosen at compile time because only some curves have a create that takes the rate.
// For the other curves "rate" in the description has no effect.
template <engine::tween::Curve C, engine::tween::Mode M>
engine::ActionInterval* makeEase(engine::ActionInterval* action, float rate) {
    if constexpr (engine::EaseCurve<C, M>::kTakesParam)
        return engine::EaseCurve<C, M>::create(action, rate);
    else
        return engine::EaseCurve<C, M>::create(action);
}

// "easeIn" + name, "easeOut" + name and "easeInOut" + name of one curve.
struct EaseFamily {
    std::string_view name;
    EaseMaker in, out, inOut;
};

// Fills one table row with three instances of makeEase, so a new curve needs only its name in
// kEases.
template <engine::tween::Curve C>
constexpr EaseFamily family(std::string_view name) {
    using engine::tween::Mode;
    return {name, makeEase<C, Mode::In>, makeEase<C, Mode::Out>, makeEase<C, Mode::InOut>};
}

using engine::tween::Curve;
// The empty name belongs to the rate curve: plain "easeIn", "easeOut" and "easeInOut" resolve to
// it.
const EaseFamily kEases[] = {
    family<Curve::Rate>(""),       family<Curve::Sine>("Sine"),   family<Curve::Quad>("Quad"),
    family<Curve::Cubic>("Cubic"), family<Curve::Quart>("Quart"), family<Curve::Quint>("Quint"),
    family<Curve::Expo>("Expo"),   family<Curve::Circ>("Circ"),   family<Curve::Back>("Back"),
    family<Curve::Elastic>("Elastic"), family<Curve::Bounce>("Bounce"),
};

EaseMaker findEase(std::string_view name) {
    for (const EaseFamily& f : kEases) {
        for (auto [mode, maker] : {std::pair{std::string_view("easeInOut"), f.inOut},
                                   std::pair{std::string_view("easeIn"), f.in},
                                   std::pair{std::string_view("easeOut"), f.out}}) {
            // The length test makes the match exact. "easeInOutSine" starts with "easeIn" and ends
            // with "Sine", but 6 + 4 is not 13, so only "easeInOut" with 9 + 4 fits. It also keeps
            // the empty family from taking every name that begins with a mode.
            if (name.size() == mode.size() + f.name.size() && name.starts_with(mode) && name.ends_with(f.name))
                return maker;
        }
    }
    return nullptr;
}

// The root's first action's elements of an adaptable file; null when the shape is not there.
Json* adaptableElements(Json& root) {
    // For an "Action" whose first child is a "Sequence" these are the steps of that sequence. The
    // pointer leads into `root`, so edits through it change what is run later, and it is valid
    // only while `root` lives unchanged.
    Json* first = firstChild(root);
    return first ? childrenOf(*first) : nullptr;
}

// Sets the next-to-last "MoveBy" so that all of them together move `distance` along one axis.
void adaptTranslation(engine::Node* node, const std::string& name, const engine::Vec2& from, float distance,
                      bool alongX, const ActionCallbacks& callbacks) {
    Json root = loadActionDescription(name);
    if (Json* elements = adaptableElements(root)) {
        size_t n = elements->size();
        // With three elements index 1 is adapted. With fewer than two there is no next-to-last,
        // and n serves as an index that matches nothing.
        size_t adapted = n >= 2 ? n - 2 : n;
        float others = 0;
        for (size_t i = 0; i < n; ++i) {
            const Json& element = (*elements)[i];
            // The adapted element's own offset is left out of the sum because it is about to be
            // replaced. Only direct elements count; a "MoveBy" nested in an inner group is not
            // seen.
            if (i == adapted || getString(element, "type") != "MoveBy") continue;
            engine::Vec2 offset = getVec2(element, "offset");
            others += alongX ? offset.x : offset.y;
        }
        if (adapted < n && getString((*elements)[adapted], "type") == "MoveBy") {
            // Example on the x axis: from 100 to 400 is a distance of 300; if the other moves are
            // 20 and -10, they sum to 10 and this one becomes "290.000,0". The result may be
            // negative, which moves back. The other axis of this element is set to 0.
            float rest = distance - others;
            (*elements)[adapted]["offset"] = alongX ? to_string("%.3f,0", rest) : to_string("0,%.3f", rest);
        }
    }
    // Overrides a "pos" from the file. runActionWithJson applies it through initNodeState before
    // the action starts, so the relative moves count from `from`. A failed load is null, is not
    // touched here, and then runs nothing.
    if (root.is_object()) root["pos"] = to_string("%.3f,%.3f", from.x, from.y);
    runActionWithJson(node, root, callbacks);
}

}  // namespace

// Children that build nothing are left out and the rest keep their order: a delay, an unknown type
// and a fade become a sequence of two steps.
template <class Group>
Group* makeActionGroup(const nlohmann::json& json, const ActionCallbacks& callbacks) {
    const Json* children = childrenOf(json);
    if (!children) return nullptr;
    std::vector<engine::FiniteTimeAction*> actions;
    for (const Json& child : *children)
        if (engine::FiniteTimeAction* action = makeAction(child, callbacks)) actions.push_back(action);
    if (actions.empty()) return nullptr;
    return Group::create(actions);
}

// The template body is visible only in this source file, so the two groups other files may link
// against are instantiated here. A further group type needs its own line.
template engine::Spawn* makeActionGroup<engine::Spawn>(const nlohmann::json&, const ActionCallbacks&);
template engine::Sequence* makeActionGroup<engine::Sequence>(const nlohmann::json&, const ActionCallbacks&);

nlohmann::json loadActionDescription(const std::string& name, const nlohmann::json& params) {
    return xmlToJson(name + ".xml", params);
}

void runActionWithXml(engine::Node* node, const std::string& name, const ActionCallbacks& callbacks) {
    runActionWithJson(node, loadActionDescription(name), callbacks);
}

void runActionWithXml(engine::Node* node, const std::string& name, const nlohmann::json& params,
                      const ActionCallbacks& callbacks) {
    runActionWithJson(node, loadActionDescription(name, params), callbacks);
}

// Without callbacks any "CallFunc" in the file builds nothing and is left out.
void runActionWithXml(engine::Node* node, const std::string& name, const nlohmann::json& params) {
    runActionWithXml(node, name, params, ActionCallbacks{});
}

void runActionWithJson(engine::Node* node, const nlohmann::json& json, const ActionCallbacks& callbacks) {
    if (!has(json, "type")) return;
    std::string type = getString(json, "type");
    if (type != "ActionSet" && type != "Action") return;
    if (!node) {
        engine::log(engine::LogLevel::Warn, "action: no node to run " + type + " on");
        return;
    }
    // Comes before the children, so in an "ActionSet" an element that works on the same node can
    // override this state.
    initNodeState(node, json);
    if (type == "Action") {
        if (const Json* action = firstChild(json)) runOn(node, makeAction(*action, callbacks));
        return;
    }
    const Json* elements = childrenOf(json);
    if (!elements) return;
    for (const Json& element : *elements) {
        // Without "nodeId" the element acts on the root node. Each lookup starts again from that
        // root, not from the previous target.
        engine::Node* target = node;
        if (has(element, "nodeId")) {
            std::string id = getString(element, "nodeId");
            target = findChildById(node, id);
            if (!target) {
                engine::log(engine::LogLevel::Warn, "action: no node with id " + id);
                // Unlike a missing action below, a missing node costs only this one element.
                continue;
            }
        }
        // Applied before the action is looked for, so even the element that ends the loop has its
        // start state set.
        initNodeState(target, element);
        const Json* action = firstChild(element);
        // An element without an action breaks the set's shape: the rest is not run.
        if (!action) return;
        runOn(target, makeAction(*action, callbacks));
    }
}

engine::FiniteTimeAction* makeAction(const nlohmann::json& json, const ActionCallbacks& callbacks) {
    if (!has(json, "type")) return nullptr;
    std::string type = getString(json, "type");
    auto builder = std::find_if(std::begin(kBuilders), std::end(kBuilders),
                                [&type](const TypeBuilder& b) { return b.type == type; });
    if (builder == std::end(kBuilders)) return nullptr;
    // "duration" is read for every type and defaults to 0; builders of instant actions and groups
    // ignore it.
    engine::FiniteTimeAction* action = builder->build(json, callbacks, getFloat(json, "duration", 0));
    auto* interval = dynamic_cast<engine::ActionInterval*>(action);
    // Instant actions, and null, leave here, so "ease" and "repeat" have no effect on them.
    if (!interval) return action;
    // The ease goes on before the repeat, so every pass is eased by itself; in the other order one
    // curve would stretch over all passes together.
    if (has(json, "ease")) interval = makeActionEase(json, interval);
    int repeat = getInt(json, "repeat", 0);
    // 0, 1 and values below -1 run the action once. If the wrapper cannot be created, the single
    // action is returned instead.
    if (repeat == -1) {
        if (auto* forever = engine::RepeatForever::create(interval)) return forever;
    } else if (repeat > 1) {
        if (auto* repeated = engine::Repeat::create(interval, static_cast<unsigned>(repeat))) return repeated;
    }
    return interval;
}

engine::ActionInterval* makeActionEase(const nlohmann::json& json, engine::ActionInterval* action) {
    if (!action) return nullptr;
    EaseMaker maker = findEase(getString(json, "ease"));
    if (!maker) return action;
    engine::ActionInterval* eased = maker(action, getFloat(json, "rate", 0.3f));
    return eased ? eased : action;
}

// The order carries meaning: "scale" sets both axes before "scaleX" or "scaleY" replaces one, and
// "move" is added to the position "pos" has just set.
void initNodeState(engine::Node* node, const nlohmann::json& json) {
    if (!node || !json.is_object()) return;
    if (has(json, "size")) node->setContentSize(getSize(json, "size"));
    if (has(json, "scale")) node->setScale(getFloat(json, "scale", 0));
    if (has(json, "scaleX")) node->setScaleX(getFloat(json, "scaleX", 0));
    if (has(json, "scaleY")) node->setScaleY(getFloat(json, "scaleY", 0));
    if (has(json, "pos")) node->setPosition(getVec2(json, "pos"));
    if (has(json, "anchor")) node->setAnchorPoint(getVec2(json, "anchor"));
    // With "pos" 100,50 and "move" 0,-20 the node lands at 100,30. Without "pos" the move starts
    // from where the node is, so running the description again shifts it again.
    if (has(json, "move")) node->setPosition(node->getPosition() + getVec2(json, "move"));
    if (has(json, "rotate")) node->setRotation(getFloat(json, "rotate", 0));
    if (has(json, "opacity")) node->setOpacity(readOpacity(json, "opacity", 0));
    // This key can only switch cascading on; a false value leaves the node as it is.
    if (getBool(json, "cascadeOpacity", false)) enableCascadeOpacityRecursively(node);
    if (has(json, "visible")) node->setVisible(getBool(json, "visible", false));
    // Ends the node's earlier actions. runActionWithJson starts the new one only after this call,
    // so it is not stopped with them.
    if (getBool(json, "stopAll", false)) node->stopAllActions();
}

engine::FiniteTimeAction* createActionWithXml(const std::string& name, const ActionCallbacks& callbacks) {
    return makeAction(loadActionDescription(name), callbacks);
}

void runAction(engine::Node* node, const nlohmann::json& json, const ActionCallbacks& callbacks) {
    if (!node) {
        engine::log(engine::LogLevel::Warn, "action: no node to run " + getString(json, "type") + " on");
        return;
    }
    runOn(node, makeAction(json, callbacks));
}

void runScaleActionWithXml(engine::Node* node, const std::string& name, float factor,
                           const ActionCallbacks& callbacks) {
    Json root = loadActionDescription(name);
    if (root.is_null()) return;
    // A factor of 1 skips the rewrite, so the file's values are not rounded to three decimals.
    if (factor != 1 && root.is_object()) {
        // Results go back as text, the form the value readers expect: "0.8" times 0.5 is stored as
        // "0.400". Only keys already present are changed, so the node gets no start scale the file
        // did not ask for.
        for (const char* key : {"scale", "scaleX", "scaleY"})
            if (has(root, key)) root[key] = to_string("%.3f", getFloat(root, key, 0) * factor);
        if (Json* elements = adaptableElements(root)) {
            for (Json& element : *elements) {
                if (getString(element, "type") != "Scale") continue;
                // An axis that is not given counts as 1 and therefore becomes the factor itself.
                float x = getFloat(element, "x", 1), y = getFloat(element, "y", 1);
                element["x"] = to_string("%.3f", x * factor);
                element["y"] = to_string("%.3f", y * factor);
            }
        }
    }
    runActionWithJson(node, root, callbacks);
}

void runTranslateXActionWithXml(engine::Node* node, const std::string& name, const engine::Vec2& from,
                                const engine::Vec2& to, const ActionCallbacks& callbacks) {
    adaptTranslation(node, name, from, to.x - from.x, true, callbacks);
}

void runTranslateYActionWithXml(engine::Node* node, const std::string& name, const engine::Vec2& from,
                                const engine::Vec2& to, const ActionCallbacks& callbacks) {
    adaptTranslation(node, name, from, to.y - from.y, false, callbacks);
}

}  // namespace kavren

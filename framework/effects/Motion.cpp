/*
 * Independent helpers for motion, re-parenting, file names and colour. createAnimation checks the
 * name format, fills it in for each number and looks the result up in the sprite-frame cache.
 * Flutter and shake share one builder for a there-and-back pair and leave running the action to
 * the caller, whereas shakeScreen runs its own on the current scene and finds it again by tag.
 */
#include "framework/effects/Motion.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace kavren {
namespace {

// Widest field a frame-name format may ask for; wider ones are refused, not allocated.
constexpr int kMaxFieldWidth = 64;

// True when `format` has at most one integer conversion ("%d", "%03d", "%x", ... with no
// length modifier) beside "%%" escapes, so that snprintf with one int argument is safe.
bool isFrameNameFormat(const std::string& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // Steps past the percent sign; a second one is an escape and is not counted. For
        // "star_%02d.png" the scan then reads the flag 0, the width 2 and the conversion d.
        if (++i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
        int width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') width = width * 10 + (format[i++] - '0');
        // This limit and the one on precision are what the buffer size in frameName relies on.
        if (width > kMaxFieldWidth) return false;
        if (i < format.size() && format[i] == '.') {
            int precision = 0;
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') precision = precision * 10 + (format[i++] - '0');
            if (precision > kMaxFieldWidth) return false;
        }
        // Refuses a format that ends inside a conversion, and also "%s", "%ld" and "%*d", which
        // would make snprintf read an argument of another type or one that is not passed.
        if (i >= format.size() || !std::strchr("diouxX", format[i])) return false;
        if (++conversions > 1) return false;
    }
    return true;
}

std::string frameName(const std::string& format, int number) {
    // Room for the literal text plus a full width and a full precision, with 16 spare for sign and
    // prefix: 13 + 128 + 16 = 157 bytes for "star_%02d.png".
    std::vector<char> buffer(format.size() + 2 * kMaxFieldWidth + 16);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), number);
#pragma GCC diagnostic pop
    return buffer.data();
}

// True when `node` is `ancestor` or lies in its subtree.
bool isInSubtree(const engine::Node* node, const engine::Node* ancestor) {
    // Climbs the parent chain, so the cost is the depth of the node and not the size of the
    // subtree. A null node gives false.
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// The engine's repeat of `a` then `b`, or null when either is null.
engine::ActionInterval* repeatPair(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b, unsigned times) {
    if (!a || !b) return nullptr;
    return engine::Repeat::create(engine::Sequence::create(a, b), times);
}

}  // namespace

engine::FrameAnimation* createAnimation(const std::string& format, int first, int last, float delay) {
    engine::FrameAnimation* animation = engine::FrameAnimation::create();
    animation->setDelayPerUnit(delay);
    // This and the refusals below return the animation without frames, not null, so callers have
    // to look at its frames to notice a failure.
    if (first > last) return animation;
    if (!isFrameNameFormat(format)) {
        engine::log(engine::LogLevel::Error, "createAnimation: unusable frame name format: " + format);
        return animation;
    }
    // Widened before subtracting, because a range from a large negative to a large positive number
    // would overflow int. 3 to 7 gives 5.
    long long count = static_cast<long long>(last) - first + 1;
    if (count > kMaxAnimationFrames) {
        engine::logf(engine::LogLevel::Error, "createAnimation: %lld frames of %s refused", count, format.c_str());
        return animation;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    int missing = 0;
    std::string firstMissing;
    // The wide counter also lets the loop end when last is the largest int.
    for (long long i = first; i <= last; ++i) {
        std::string name = frameName(format, static_cast<int>(i));
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(frame);
        } else if (missing++ == 0) {
            // Only the first missing name is kept, so a whole absent sheet gives one warning with
            // a count and not a line per frame.
            firstMissing = name;
        }
    }
    if (missing > 0)
        engine::logf(engine::LogLevel::Warn, "createAnimation: %d frames missing from the cache, first %s", missing,
                     firstMissing.c_str());
    return animation;
}

void resetParent(engine::Node* node, engine::Node* newParent) {
    // Hanging a node under itself or its own descendant would close the tree into a loop;
    // isInSubtree counts the node itself too.
    if (!node || !newParent || isInSubtree(newParent, node)) {
        engine::log(engine::LogLevel::Error, "resetParent: no node, no parent, or a parent inside the node");
        return;
    }
    engine::Node* parent = node->getParent();
    if (!parent) {
        newParent->addChild(node);
        return;
    }
    // Removal drops the old parent's reference, which may be the last one; this one keeps the node
    // alive until the new parent has it.
    engine::RefPtr<engine::Node> hold(node);
    // A node's position is in its parent's space, so the old parent converts it, and it must do so
    // before the node is detached.
    engine::Vec2 world = parent->convertToWorldSpace(node->getPosition());
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    // For a scroll view this is relative to the view itself. With the inner container at (0,
    // -200), a point at (50, 100) in the view becomes (50, 300) in the container.
    engine::Vec2 position = newParent->convertToNodeSpace(world);
    // The view keeps its children in the inner container, whose position is the scroll offset.
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(newParent))
        position -= scroll->getInnerContainerPosition();
    node->setPosition(position);
}

std::string baseFileName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return {};
    if (engine::FileUtils::getInstance()->getFileExtension(path).empty()) return {};
    return path.substr(slash + 1);
}

engine::ActionInterval* flutterAction(float duration, const engine::Vec2& offset) {
    return repeatPair(engine::MoveBy::create(duration, offset), engine::MoveBy::create(duration, -offset),
                      kEndlessRepeats);
}

engine::ActionInterval* shakeAction(float duration, float angle) {
    return repeatPair(engine::RotateBy::create(duration, angle), engine::RotateBy::create(duration, -angle),
                      kEndlessRepeats);
}

void shakeScreen(float delay, int times, const engine::Vec2& amplitude) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (scene->getActionByTag(kShakeScreenTag)) {
        scene->stopActionByTag(kShakeScreenTag);
        // The moves are relative, so a shake stopped halfway leaves the scene displaced, and
        // without this reset the next shake would swing about that wrong place.
        scene->setPosition(engine::Vec2::ZERO);
    }
    engine::FiniteTimeAction* shakes = nullptr;
    if (times > 0) {
        // The three moves add up to zero, so every shake ends where it began: an amplitude of 10
        // takes the scene to -10, then +10, then 0.
        auto* once = engine::Sequence::create(engine::MoveBy::create(0.03f, -amplitude),
                                              engine::MoveBy::create(0.06f, amplitude * 2.0f),
                                              engine::MoveBy::create(0.03f, -amplitude));
        shakes = engine::Repeat::create(once, static_cast<unsigned>(times));
    }
    engine::Sequence* shake = engine::Sequence::create(engine::DelayTime::create(delay), shakes);
    if (!shake) return;
    shake->setTag(kShakeScreenTag);
    scene->runAction(shake);
}

engine::Color4F rgb2lab(const engine::Color4F& colour) {
    auto linear = [](float c) {
        return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
    };
    // The cube root is replaced by a straight line near zero. Black gives 16 / 116 on all three
    // axes, which makes L* = 0 and a* = b* = 0.
    auto f = [](float v) { return v > 0.008856f ? std::cbrt(v) : 7.787f * v + 16.0f / 116.0f; };
    float r = linear(colour.r), g = linear(colour.g), b = linear(colour.b);
    // x and z are divided by the white point, whose y is 1. White has all three close to 1, so L*
    // comes out near 100 with a* and b* near 0.
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z)), colour.a};
}

}  // namespace kavren

#include "framework/layout/NodeMaker.h"
#include "framework/layout/Geometry.h"

#include <algorithm>
#include <exception>

#include "Classes/CustomNodeMaker.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"
#include "framework/base/Json.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"
#include "framework/strings/Language.h"

namespace kavren {

namespace {

constexpr int kBackgroundZOrder = -100;

bool has(const nlohmann::json& element, const char* key) {
    return element.is_object() && element.contains(key);
}

AlignType mirrored(AlignType a) {
    switch (a) {
        case AlignType::LeftBottom: return AlignType::RightBottom;
        case AlignType::Left: return AlignType::Right;
        case AlignType::LeftTop: return AlignType::RightTop;
        case AlignType::RightBottom: return AlignType::LeftBottom;
        case AlignType::Right: return AlignType::Left;
        case AlignType::RightTop: return AlignType::LeftTop;
        default: return a;
    }
}

// Where the offset comes from depends on the screen's shape: tall phones, then tablets.
engine::Vec2 alignOffset(const nlohmann::json& element) {
    engine::Size visible = getVisibleSize();
    if (visible.height > 1500 && has(element, "offsetX")) return getVec2(element, "offsetX");
    if (visible.width > 900 && has(element, "offsetPad")) return getVec2(element, "offsetPad");
    return getVec2(element, "offset");
}

engine::ui::Margin marginOf(const std::vector<float>& v) {
    switch (v.size()) {
        case 0: return {};
        case 1: return {v[0], v[0], v[0], v[0]};
        case 2: return {v[0], v[1], v[0], v[1]};
        case 3: return {v[0], v[1], v[2], v[1]};
        default: return {v[0], v[1], v[2], v[3]};
    }
}

void applyMargin(engine::Node* node, const nlohmann::json& element) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget) return;
    std::vector<float> values;
    parseFloats(getString(element, "margin"), values);
    auto* parameter = engine::ui::LinearLayoutParameter::create();
    if (!values.empty()) parameter->setMargin(marginOf(values));
    widget->setLayoutParameter(parameter);
}

// Placed at the centre of the node's parent, as layouts of full-screen panels expect.
void addBackground(engine::Node* node, const nlohmann::json& element) {
    std::string name = opt(element, "background", "");
    engine::Sprite* sprite = makeSprite(nullptr, name);
    if (!sprite) {
        engine::logf(engine::LogLevel::Warn, "layout: background image missing: \"%s\"",
                     name.c_str());
        return;
    }
    sprite->setPosition(getCenter(node->getParent()));
    node->addChild(sprite, kBackgroundZOrder);
}

// The children of `made` that are still under `node`, each with its entry's offset.
struct Placed {
    engine::Node* node;
    engine::Vec2 offset;
    engine::Size size;
};

std::vector<Placed> placedChildren(engine::Node* node, const std::vector<MadeChild>& made) {
    std::vector<Placed> placed;
    placed.reserve(made.size());
    for (const MadeChild& child : made) {
        if (!child.node || child.node->getParent() != node) continue;
        const engine::Size& cs = child.node->getContentSize();
        placed.push_back({child.node.get(), child.entry ? getVec2(*child.entry, "offset") : engine::Vec2{},
                          {cs.width * child.node->getScaleX(), cs.height * child.node->getScaleY()}});
    }
    return placed;
}

// The packed arrangement keeps integer running sums: each step truncated, the margin after
// every child but the last.
int packedStep(float extent, int margin, int acc, bool last) {
    return static_cast<int>(extent + (last ? 0 : margin) + acc);
}

enum class Axis { Row, Column };

// A row runs along x from the left, a column along y from the top; positions are the
// children's anchor points, meant to be their centres.
void arrange(engine::Node* node, const nlohmann::json& element, const std::vector<MadeChild>& made,
             Axis axis) {
    if (!node) return;
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const std::vector<Placed> placed = placedChildren(node, made);
    const size_t n = placed.size();
    const bool row = axis == Axis::Row;
    auto along = [row](const engine::Size& s) { return row ? s.width : s.height; };
    auto across = [row](const engine::Size& s) { return row ? s.height : s.width; };
    auto place = [row](const Placed& p, float main, float cross) {
        if (row) p.node->setPosition(main + p.offset.x, cross + p.offset.y);
        else p.node->setPosition(cross + p.offset.x, main + p.offset.y);
    };

    if (has(element, "size")) {
        if (n == 0) return;
        const engine::Size& size = node->getContentSize();
        const float slot = along(size) / n;
        for (size_t i = 0; i < n; ++i) {
            float offsetInSlots = slot * i + slot * 0.5f;
            place(placed[i], row ? offsetInSlots : along(size) - offsetInSlots, across(size) / 2);
        }
        return;
    }

    const int margin = getInt(element, "marginBetween", 0);
    float thickest = 0;
    int total = 0;
    for (size_t i = 0; i < n; ++i) {
        thickest = std::max(thickest, across(placed[i].size));
        total = packedStep(along(placed[i].size), margin, total, i + 1 == n);
    }
    const int thickness = static_cast<int>(thickest);
    const int cross = thickness / 2;
    int acc = 0;
    for (size_t i = 0; i < n; ++i) {
        const float extent = along(placed[i].size);
        place(placed[i], row ? extent * 0.5f + acc : total - extent * 0.5f - acc, cross);
        acc = packedStep(extent, margin, acc, i + 1 == n);
    }
    node->setContentSize(row ? engine::Size(total, thickness) : engine::Size(thickness, total));
}

}  // namespace

bool isRightToLeftLanguage() {
    return engine::isRightToLeft(static_cast<engine::LanguageType>(getLang()));
}

engine::Node* NodeMaker::makeNode(engine::Node* parent, const nlohmann::json& element) {
    engine::Node* node = nullptr;
    try {
        node = makeCustomNode(element);
        if (!node) node = layoutLinks().makeKitNode(parent, element);
        if (!node) node = makeCommonNode(parent, element);
        if (!node) return nullptr;
        if (parent) parent->addChild(node);

        if (getBool(element, "cascadeOpacity", true)) node->setCascadeOpacityEnabled(true);

        if (has(element, "size")) {
            engine::Size size;
            parseSize(getString(element, "size"), size);
            engine::Size visible = getVisibleSize();
            if (size.width < 0) size.width = visible.width;
            if (size.height < 0) size.height = visible.height;
            node->setContentSize(size);
        }

        std::vector<MadeChild> made;
        auto children = element.find("children");
        if (children != element.end() && children->is_array()) {
            for (const nlohmann::json& entry : *children) {
                std::string type = elementType(entry);
                if (type == "Action") {
                    if (has(entry, "src"))
                        layoutLinks().runActionFile(node, getString(entry, "src"));
                    else
                        layoutLinks().runActionDescription(node, entry);
                } else if (type != "Animation") {
                    if (engine::Node* child = makeNode(node, entry)) made.push_back({child, &entry});
                }
            }
        }

        std::string type = elementType(element);
        if (type == "Row") layoutRow(node, element, made);
        else if (type == "Column") layoutColumn(node, element, made);

        setCommonProps(node, element);

        if (type == "Button" && getBool(element, "mask", false)) layoutLinks().enableClickMask(node);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "layout: building \"%s\" failed: %s",
                     elementType(element).c_str(), e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Warn, "layout: building \"%s\" failed",
                     elementType(element).c_str());
    }
    return node;
}

engine::Node* NodeMaker::makeCommonNode(engine::Node* parent, const nlohmann::json& element) {
    ElementBuilder build = findElementType(commonElementTypes(), elementType(element));
    if (!build) {
        // The last link of the chain: nobody knows this type.
        engine::logf(engine::LogLevel::Warn, "layout: unknown element type \"%s\"", elementType(element).c_str());
        return nullptr;
    }
    try {
        return build(*this, parent, element);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "layout: making \"%s\" failed: %s",
                     elementType(element).c_str(), e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Warn, "layout: making \"%s\" failed",
                     elementType(element).c_str());
    }
    return nullptr;
}

AlignType NodeMaker::getAlignType(const nlohmann::json& element, const std::string& key) {
    static constexpr struct {
        std::string_view name;
        AlignType type;
    } kNames[] = {
        {"leftBottom", AlignType::LeftBottom}, {"left", AlignType::Left},
        {"leftTop", AlignType::LeftTop},       {"bottom", AlignType::Bottom},
        {"center", AlignType::Center},         {"top", AlignType::Top},
        {"rightBottom", AlignType::RightBottom}, {"right", AlignType::Right},
        {"rightTop", AlignType::RightTop},
    };
    std::string name = opt(element, key, "");
    for (const auto& row : kNames)
        if (row.name == name) return row.type;
    return AlignType::None;
}

void NodeMaker::setCommonProps(engine::Node* node, const nlohmann::json& element) {
    if (!node) return;
    if (std::string id = getString(element, "id"); !id.empty()) node->setName(id);
    if (int z = getInt(element, "z", 0); z != 0) node->setLocalZOrder(z);
    // A missing image only loses the picture: the element must still be placed and hidden as
    // its other keys say.
    if (has(element, "background")) addBackground(node, element);

    if (has(element, "scale")) {
        node->setScale(getFloat(element, "scale", 1));
    } else {
        if (has(element, "scaleX")) node->setScaleX(getFloat(element, "scaleX", 1));
        if (has(element, "scaleY")) node->setScaleY(getFloat(element, "scaleY", 1));
    }
    if (has(element, "opacity")) node->setOpacity(static_cast<uint8_t>(getInt(element, "opacity", 255)));
    if (has(element, "anchor")) node->setAnchorPoint(getVec2(element, "anchor"));
    if (has(element, "color")) {
        engine::Color4B c = getColor(element, "color");
        node->setColor(engine::Color3B(c.r, c.g, c.b));
    }
    if (has(element, "rotate")) node->setRotation(getFloat(element, "rotate", 0));
    if (has(element, "visible")) node->setVisible(getBool(element, "visible", false));
    if (has(element, "ignoreAnchor"))
        node->setIgnoreAnchorPointForPosition(getBool(element, "ignoreAnchor", false));
    if (has(element, "margin")) applyMargin(node, element);

    alignNode(node, element);
}

void NodeMaker::alignNode(engine::Node* node, const nlohmann::json& element) {
    if (!node) return;
    if (has(element, "position")) {
        node->setPosition(getVec2(element, "position"));
        return;
    }
    AlignType a = getAlignType(element, "align");
    if (isRightToLeftLanguage() && getBool(element, "enableRTL", false)) a = mirrored(a);

    const engine::Vec2 offset = alignOffset(element);
    const double ox = offset.x, oy = offset.y;

    engine::Size ref = getParentSize(node);
    if (ref.width == 0 && ref.height == 0) ref = getVisibleSize();
    const double W = ref.width, H = ref.height;

    double t = 0, b = 0;
    if (has(element, "safeTop") || has(element, "safeBottom")) {
        const engine::Rect& safe = getSafeAreaRect();
        const float visibleHeight = getVisibleSize().height;
        if (has(element, "safeTop")) {
            bool ad = opt(element, "safeTop", "") != "noAd" && layoutLinks().bannerOnTop();
            t = visibleHeight - (safe.getMaxY() - (ad ? layoutLinks().bannerHeight() : 0.0f));
        }
        if (has(element, "safeBottom")) {
            bool ad = opt(element, "safeBottom", "") != "noAd" && !layoutLinks().bannerOnTop();
            b = safe.getMinY() + (ad ? layoutLinks().bannerHeight() : 0.0f);
        }
    }

    const engine::Size& cs = node->getContentSize();
    const double w = static_cast<double>(cs.width) * node->getScaleX();
    const double h = static_cast<double>(cs.height) * node->getScaleY();
    const engine::Vec2 anchor = positioningAnchor(node);
    const double ax = anchor.x, ay = anchor.y;

    const double leftX = ox + ax * w;
    const double midX = W / 2 + (ax - 0.5) * w + ox;
    const double rightX = W - (1 - ax) * w - ox;
    const double bottomY = b + oy + ay * h;
    const double midY = H / 2 + (ay - 0.5) * h + oy;
    const double topY = H - (1 - ay) * h - oy - t;

    double x = 0, y = 0;
    switch (a) {
        case AlignType::LeftBottom: x = leftX; y = bottomY; break;
        case AlignType::Left: x = leftX; y = midY; break;
        case AlignType::LeftTop: x = leftX; y = topY; break;
        case AlignType::Bottom: x = midX; y = bottomY; break;
        case AlignType::Center: x = W / 2 + ox; y = b + (H - t - b) / 2 + oy; break;
        case AlignType::Top: x = midX; y = topY; break;
        case AlignType::RightBottom: x = rightX; y = bottomY; break;
        case AlignType::Right: x = rightX; y = midY; break;
        case AlignType::RightTop: x = rightX; y = topY; break;
        case AlignType::None:
            if (w == 0 || h == 0) return;
            x = midX;
            y = midY;
            break;
    }
    node->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void layoutRow(engine::Node* node, const nlohmann::json& element, const std::vector<MadeChild>& made) {
    arrange(node, element, made, Axis::Row);
}

void layoutColumn(engine::Node* node, const nlohmann::json& element,
                  const std::vector<MadeChild>& made) {
    arrange(node, element, made, Axis::Column);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params, NodeMaker& maker) {
    nlohmann::json description = xmlToJson(path, params);
    if (description.is_null()) return nullptr;
    return maker.makeNode(parent, description);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params) {
    CustomNodeMaker maker;
    return makeNodeWithXml(parent, path, params, maker);
}

engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params, NodeMaker& maker) {
    nlohmann::json description = xmlDataToJson(xmlText, params);
    if (description.is_null()) return nullptr;
    return maker.makeNode(parent, description);
}

engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params) {
    CustomNodeMaker maker;
    return makeNodeWithXmlData(parent, xmlText, params, maker);
}

}  // namespace kavren

/*
 * Turns a scene graph into a picture by walking its nodes and writing SVG text, which can then be
 * rasterised to PNG. Drawing collects two strings during the walk, shared definitions (images,
 * clips, gradients, filters) and the body that refers to them by id, and joins them at the end.
 * visit() goes through the tree in drawing order, draw() picks a drawer by the node's kind, and
 * open() and close() wrap its output in a group. Each such group holds the node's full world
 * transform, because children are written beside their parent's group and not inside it. Clip
 * groups do nest, so clips of ancestors add up.
 */
#include "host/Snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ascii.h"
#include "engine/base/Base64.h"
#include "engine/label/Label.h"
#include "engine/label/Utf8.h"
#include "engine/media/Image.h"
#include "engine/media/ImageEncoder.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Layout.h"

namespace host {

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr float kSeam = 1;  // design units

// Numbers with at most three decimals and no trailing zeros: 1.5 gives "1.5", 2 gives "2", and
// -0.0001 prints as "-0.000", is cut to "-0" and becomes "0". Infinity and NaN become 0, since SVG
// has no such numbers. Values should stay within float range: the largest float needs 44
// characters, which fits the buffer.
std::string num(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    // The format prints a decimal point, which ends the trimming at the latest there. So 100.000
    // becomes 100 and keeps the zeros before the point.
    char* end = buf + std::strlen(buf);
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    *end = '\0';
    return std::strcmp(buf, "-0") == 0 ? "0" : buf;
}

// Text for XML text and attribute values: markup characters escaped; characters XML does not
// allow (control characters, non-characters) dropped; malformed UTF-8 shown as U+FFFD.
std::string xml(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t cp : engine::utf8ToUtf32Lenient(text)) {
        const char* entity = cp == '<' ? "&lt;" : cp == '>' ? "&gt;" : cp == '&' ? "&amp;" : cp == '"' ? "&quot;" : nullptr;
        // The entity is appended to the output while the loop runs over the input, so the
        // ampersand it starts with is not escaped a second time.
        if (entity) {
            for (const char* p = entity; *p; ++p) out += static_cast<char32_t>(*p);
            continue;
        }
        // Tab, line feed and carriage return are the control characters that stay. The range 0x7F
        // to 0x9F is dropped too, though XML 1.0 merely discourages it, as are surrogates, U+FFFE
        // and U+FFFF.
        bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp < 0x7F) || (cp > 0x9F && cp < 0xD800) ||
                       (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (allowed) out += cp;
    }
    std::string utf8;
    engine::utf32ToUtf8(out, utf8);
    return utf8;
}

std::string hex(uint8_t r, uint8_t g, uint8_t b) {
    // Exactly enough for "#", six digits and the closing zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
    return buf;
}

// Product of two channels on the 0 to 255 scale. The operands are promoted to int, so 255 * 255
// does not overflow; 255 leaves the other value as it is, and the division rounds down: 128 with
// 128 gives 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// A colour of the node's own (Color4B or Color4F) tinted by its displayed colour.
std::string paint(const engine::Color4B& c, const engine::Color3B& tint) {
    // The alpha of `c` is left out here; callers write it as a separate opacity attribute.
    return hex(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b));
}
engine::Color4B bytes(const engine::Color4F& c) {
    // Clamped before the cast, as a channel above 1 would not fit a byte. 0.5 becomes 127.5 and
    // rounds to 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::string matrix(const AffineTransform& t) {
    // SVG's order of the six values: x' = a*x + c*y + tx and y' = b*x + d*y + ty.
    return "matrix(" + num(t.a) + " " + num(t.b) + " " + num(t.c) + " " + num(t.d) + " " + num(t.tx) + " " +
           num(t.ty) + ")";
}

std::string points(const std::vector<Vec2>& pts, const AffineTransform& t = AffineTransform::IDENTITY) {
    std::string out;
    // Pairs such as "0,0 10,0 10,5" serve both a polygon's points attribute and path data, where
    // further pairs after "M" are read as lines. An empty list gives an empty string.
    for (const Vec2& p : pts) {
        Vec2 q = t.apply(p);
        out += (out.empty() ? "" : " ") + num(q.x) + "," + num(q.y);
    }
    return out;
}

// The render texture whose picture a sprite shows, or null.
const engine::RenderTexture* pictureShownBy(const Node& node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite ? engine::RenderTexture::forTexture(sprite->getTexture()) : nullptr;
}

// Which part of the frame (upright, y down from its top) goes to which part of the box (y down).
struct Cut {
    Rect from, to;
};

// A texture embedded once: its id in <defs>, empty when it cannot be shown.
struct Picture {
    std::string id;
};

// Good for one document: ids, definitions and the body pile up in the members and are not reset,
// so snapshotSvg() makes a new Drawing for each call. Drawers run between open() and close() and
// rely on `_alpha` having been set by open().
class Drawing {
public:
    std::string document(const Node* scene, float width, float height);

private:
    void visit(const Node& node, const AffineTransform& parentWorld);
    void draw(const Node& node, const AffineTransform& world);
    // Opens the node's group: its world transform, kind and name; false when nothing of it could
    // be seen. Its displayed opacity goes to `_alpha`, which each drawer applies to what it
    // paints: a group opacity would cost the rasteriser a layer per node.
    bool open(const Node& node, const AffineTransform& world);
    // An opacity attribute for `alpha` times the node's; "" when opaque.
    std::string opacity(const char* attribute, float alpha = 1) const;
    void close() { _body += "</g>\n"; }

    // --- a drawer per kind, in node space (y up) ---
    void layerColor(const engine::LayerColor& layer);
    void layerGradient(const engine::LayerGradient& layer);
    void sprite(const engine::Sprite& sprite);
    void nineSlice(const engine::Scale9Sprite& sprite);
    void progress(const engine::ProgressTimer& timer);
    void label(const engine::Label& label);
    void shapes(const engine::DrawNode& node);
    void spine(const engine::spine::SkeletonAnimation& node);
    void particles(const engine::ParticleSystem& node);
    void renderTexture(const engine::RenderTexture& node);

    // --- pieces ---
    // The sprite's frame cut into `box` (node space); a hatched box when its file is unreadable.
    void picture(const engine::Sprite& sprite, const Rect& box, const std::vector<Cut>& cuts,
                 const engine::Color3B& tint, const std::string& clip = "");
    void hatched(const Rect& box, const std::string& name);
    void caption(const Vec2& at, const std::string& text, float size, const std::string& fill);
    // The reference points into `_pictures`, or to a shared empty Picture for textures without a
    // file. Map elements do not move when the table grows, so it stays valid while other textures
    // are added.
    const Picture& pictureOf(const engine::Texture2D* texture);
    std::string tint(const engine::Color3B& colour);
    // The clip path of a clipping node or layout (world space); "" when it does not clip.
    // `showsChildren` false: nothing of its children can be seen.
    std::string clipOf(const Node& node, const AffineTransform& world, bool& showsChildren);
    // One counter serves all prefixes, so ids such as "image3" and "clip4" cannot clash within a
    // document.
    std::string newId(const char* prefix) { return prefix + std::to_string(++_ids); }

    // The frame in design units, needed again by clipOf() to build the outer edge of an inverted
    // clip.
    float _width = 0, _height = 0;
    float _alpha = 1;  // of the node being drawn
    std::string _defs, _body;
    int _ids = 0;
    bool _hatchDefined = false;
    // Holds failures as well as successes. Keys are plain pointers, so the textures have to
    // outlive the drawing.
    std::unordered_map<const engine::Texture2D*, Picture> _pictures;
    // Ids of the tint filters already defined, so that each colour gets one filter however many
    // sprites use it.
    std::unordered_set<std::string> _tints;
    // Render textures whose pictures are being drawn.
    std::unordered_set<const engine::RenderTexture*> _showing;
};

std::string Drawing::document(const Node* scene, float width, float height) {
    _width = width;
    _height = height;
    // Design space has y up: the root group turns it over.
    _body += "<g transform=\"matrix(1 0 0 -1 0 " + num(height) + ")\">\n";
    // Without a scene the result is still a valid picture: the black frame alone.
    if (scene) visit(*scene, AffineTransform::IDENTITY);
    _body += "</g>\n";
    // Put together after the walk, because drawing is what fills `_defs`. The view box equals the
    // size, so one SVG unit is one design unit. The black backdrop lies outside the turned-over
    // group and covers the frame whatever the scene contains.
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                      num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " +
                      num(height) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n";
    if (!_defs.empty()) out += "<defs>\n" + _defs + "</defs>\n";
    return out + _body + "</svg>\n";
}

void Drawing::visit(const Node& node, const AffineTransform& parentWorld) {
    // An invisible node hides its whole subtree, so nothing below it is visited.
    if (!node.isVisible()) return;
    // The argument of concat() applies first: a point goes from the node to its parent, then on to
    // the world.
    AffineTransform world = parentWorld.concat(node.getNodeToParentTransform());
    bool showsChildren = true;
    std::string clip = clipOf(node, world, showsChildren);
    // The clip path is in world coordinates, which fits here because no node's group is open at
    // this point. It covers the node's own drawing as well as its children.
    if (!clip.empty()) _body += "<g clip-path=\"url(#" + clip + ")\">\n";
    const auto& children = node.getChildren().data();
    size_t i = 0;
    // Relies on the children being sorted by local z order: the loop stops at the first that is
    // not negative. With orders -1, 0 and 5, the first child is drawn, then the node itself, then
    // the other two over it.
    for (; showsChildren && i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world);
    draw(node, world);
    for (; showsChildren && i < children.size(); ++i) visit(*children[i], world);
    if (!clip.empty()) _body += "</g>\n";
}

// Writes this node alone, without its children. Kinds are tried in turn until one matches; a node
// that matches none, such as a plain container, leaves nothing in the body.
void Drawing::draw(const Node& node, const AffineTransform& world) {
    // The drawer of the node's kind, if it has one, inside the node's group.
    auto as = [&]<class T>(void (Drawing::*drawer)(const T&)) {
        auto* typed = dynamic_cast<const T*>(&node);
        if (typed && open(node, world)) {
            (this->*drawer)(*typed);
            close();
        }
        // Reports the match even when open() refused to draw. Otherwise a transparent node would
        // go on to be tried as each of the remaining kinds.
        return typed != nullptr;
    };
    // The most derived kinds first.
    as(&Drawing::layerGradient) || as(&Drawing::layerColor) || as(&Drawing::nineSlice) || as(&Drawing::sprite) ||
        as(&Drawing::progress) || as(&Drawing::label) || as(&Drawing::shapes) || as(&Drawing::spine) ||
        as(&Drawing::particles) || as(&Drawing::renderTexture);
}

bool Drawing::open(const Node& node, const AffineTransform& world) {
    _alpha = node.getDisplayedOpacity() / 255.f;
    // A zero determinant means the node is flattened to a line or a point, for example by a scale
    // of 0 along one axis, and has no area to paint. When false is returned no group has been
    // started, so close() must not follow.
    if (_alpha <= 0 || world.a * world.d - world.b * world.c == 0) return false;
    _body += "<g data-kind=\"" + xml(node.getDescription()) + "\"";
    if (!node.getName().empty()) _body += " data-name=\"" + xml(node.getName()) + "\"";
    _body += " transform=\"" + matrix(world) + "\"";
    _body += ">";
    return true;
}

std::string Drawing::opacity(const char* attribute, float alpha) const {
    // Colour alpha and node opacity multiply: a colour alpha of 128/255 on a node at 0.5 gives
    // "0.251". The attribute is left out at 1 because that is SVG's default. The result starts
    // with a space so that it can be appended straight after another attribute.
    alpha *= _alpha;
    return alpha >= 1 ? std::string() : " " + std::string(attribute) + "=\"" + num(alpha) + "\"";
}

// --- drawers ---

void Drawing::layerColor(const engine::LayerColor& layer) {
    // No test for an empty size is needed, as SVG does not render a rect of zero width or height.
    const Size& size = layer.getContentSize();
    _body += "<rect width=\"" + num(size.width) + "\" height=\"" + num(size.height) + "\" fill=\"" +
             hex(layer.getDisplayedColor().r, layer.getDisplayedColor().g, layer.getDisplayedColor().b) + "\"" +
             opacity("fill-opacity") + "/>";
}

void Drawing::layerGradient(const engine::LayerGradient& layer) {
    const Size& size = layer.getContentSize();
    Vec2 v = layer.getVector();
    float length = v.length();
    // A zero vector cannot be normalised and falls back to pointing down, since y is up in node
    // space.
    v = length > 0 ? v / length : Vec2(0, -1);
    // From the box's edge against the vector to the edge it points at.
    float reach = std::fabs(v.x) * size.width / 2 + std::fabs(v.y) * size.height / 2;
    // For a 200 by 100 box and the vector (0, -1) the reach is 50, so the gradient runs from (100,
    // 100) at the top to (100, 0) at the bottom. For a slanted vector the reach grows so that the
    // first and last colours fall exactly on opposite corners.
    Vec2 centre(size.width / 2, size.height / 2), from = centre - v * reach, to = centre + v * reach;
    std::string id = newId("gradient");
    // Its own colours: the node's colour is only the start colour again.
    auto stop = [&](const char* offset, const engine::Color4B& c) {
        // The node's opacity is multiplied into both stops. The rect below carries no opacity of
        // its own, or it would count twice.
        return "<stop offset=\"" + std::string(offset) + "\" stop-color=\"" + hex(c.r, c.g, c.b) + "\" stop-opacity=\"" +
               num(c.a / 255.f * _alpha) + "\"/>";
    };
    // With userSpaceOnUse the end points are read in the space of the rect that uses the gradient,
    // which is node space, although the definition stands outside the node's group.
    _defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + num(from.x) + "\" y1=\"" +
             num(from.y) + "\" x2=\"" + num(to.x) + "\" y2=\"" + num(to.y) + "\">" + stop("0", layer.getStartColor()) +
             stop("1", layer.getEndColor()) + "</linearGradient>\n";
    _body += "<rect width=\"" + num(size.width) + "\" height=\"" + num(size.height) + "\" fill=\"url(#" + id + ")\"/>";
}

void Drawing::sprite(const engine::Sprite& sprite) {
    const Size& size = sprite.getContentSize();
    if (!sprite.getTexture() || size.width <= 0 || size.height <= 0) return;
    if (const engine::RenderTexture* picture = pictureShownBy(sprite)) {
        // Its pixels are the nodes drawn into it; a picture shown inside itself stops there.
        if (!_showing.insert(picture).second) return;
        // This runs inside the sprite's open group, which already has the sprite's world
        // transform. The nodes therefore need only the step from the picture to the sprite,
        // applied after their own world transform in the picture.
        const AffineTransform shown = engine::RenderTexture::pictureToSprite(sprite);
        // open() overwrites `_alpha` for each node drawn into the picture, so the sprite's value
        // is kept and put back afterwards.
        const float alpha = _alpha;
        // draw() and not visit(): the list is taken as it is, and children of its nodes are not
        // walked from here.
        for (const Node* drawn : picture->drawnNodes().data()) draw(*drawn, shown.concat(drawn->getNodeToWorldTransform()));
        _alpha = alpha;
        // Taken out again so that another sprite may show the same picture later; the set stops
        // nesting, not repetition.
        _showing.erase(picture);
        return;
    }
    // The trimmed picture sits at its offset from the middle of the untrimmed one.
    const Rect& rect = sprite.getTextureRect();
    Size untrimmed = sprite.getUntrimmedSize();
    // Without a known untrimmed size the frame counts as untrimmed, which also keeps the divisions
    // below from having a zero divisor when the frame has a size.
    if (untrimmed.width <= 0 || untrimmed.height <= 0) untrimmed = rect.size;
    float sx = size.width / untrimmed.width, sy = size.height / untrimmed.height;
    Vec2 offset = sprite.getFrameOffset();
    // Example: a 60 by 40 frame trimmed from 100 by 80 with offset (5, -10), shown at 200 by 160.
    // The scale is 2, the left edge ((100 - 60) / 2 + 5) * 2 = 50, the bottom ((80 - 40) / 2 - 10)
    // * 2 = 20, and the box is 120 by 80.
    Rect box(((untrimmed.width - rect.size.width) / 2 + offset.x) * sx,
             ((untrimmed.height - rect.size.height) / 2 + offset.y) * sy, rect.size.width * sx, rect.size.height * sy);
    picture(sprite, box, {{{0, 0, rect.size.width, rect.size.height}, {0, 0, box.size.width, box.size.height}}},
            sprite.getDisplayedColor());
}

void Drawing::nineSlice(const engine::Scale9Sprite& sprite) {
    const Size& size = sprite.getContentSize();
    if (!sprite.getTexture() || size.width <= 0 || size.height <= 0) return;
    const Size frame = sprite.getTextureRect().size;
    Rect box(0, 0, size.width, size.height);
    // With slicing off the frame is stretched over the whole box in one piece. Unlike in sprite(),
    // the trimming offset plays no part.
    if (!sprite.isScale9Enabled()) {
        picture(sprite, box, {{{0, 0, frame.width, frame.height}, {0, 0, size.width, size.height}}},
                sprite.getDisplayedColor());
        return;
    }
    // Corners keep their size (shrunk together when the box is smaller than both), edges
    // stretch along one axis, the centre along both.
    Rect insets = sprite.getCapInsets();
    // The insets give the stretchable centre in frame pixels with y down. In a frame 60 wide, a
    // centre from 20 to 30 leaves a left border of 20 and a right one of 30. The second border is
    // limited to what the first leaves, so the two cannot overlap and the upper limit of the clamp
    // stays at 0 or more.
    float left = std::clamp(insets.getMinX(), 0.f, frame.width), right = std::clamp(frame.width - insets.getMaxX(), 0.f, frame.width - left);
    float top = std::clamp(insets.getMinY(), 0.f, frame.height), bottom = std::clamp(frame.height - insets.getMaxY(), 0.f, frame.height - top);
    // Borders of 20 and 30 in a box 40 wide shrink by 0.8 to 16 and 24, which leaves a centre of
    // zero width. The two axes shrink independently of each other.
    float kx = left + right > size.width ? size.width / (left + right) : 1;
    float ky = top + bottom > size.height ? size.height / (top + bottom) : 1;
    const float fromX[] = {0, left, frame.width - right, frame.width};
    const float fromY[] = {0, top, frame.height - bottom, frame.height};
    // The target edges of the three columns. In the example above they are 0, 16, 16 and 40, while
    // the source edges stay 0, 20, 30 and 60.
    const float toX[] = {0, left * kx, size.width - right * kx, size.width};
    const float toY[] = {0, top * ky, size.height - bottom * ky, size.height};
    std::vector<Cut> cuts;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Cut cut{{fromX[col], fromY[row], fromX[col + 1] - fromX[col], fromY[row + 1] - fromY[row]},
                    {toX[col], toY[row], toX[col + 1] - toX[col], toY[row + 1] - toY[row]}};
            // Dropping empty pieces also protects the divisions by the target size below.
            if (cut.from.size.width <= 0 || cut.from.size.height <= 0 || cut.to.size.width <= 0 || cut.to.size.height <= 0)
                continue;
            // Pieces reach a little under their right and lower neighbours, so that smoothed
            // edges leave no seam.
            if (col < 2) {
                // Limited by the room left in the box, so a piece cannot stick out of the sprite
                // when its neighbours are narrower than the seam.
                float more = std::min(kSeam, size.width - cut.to.getMaxX());
                // The source grows in the same ratio to keep the piece's scale: a piece of 20
                // units that gains 1 takes 5 percent more of the frame, up to the frame's edge.
                // This has to come before the target is widened, because the ratio uses the old
                // width.
                cut.from.size.width = std::min(cut.from.size.width * (1 + more / cut.to.size.width),
                                               frame.width - cut.from.getMinX());
                cut.to.size.width += more;
            }
            if (row < 2) {
                float more = std::min(kSeam, size.height - cut.to.getMaxY());
                cut.from.size.height = std::min(cut.from.size.height * (1 + more / cut.to.size.height),
                                                frame.height - cut.from.getMinY());
                cut.to.size.height += more;
            }
            // Row by row from the top left, so that each right and lower neighbour is painted
            // later and covers the extra strip.
            cuts.push_back(cut);
        }
    picture(sprite, box, cuts, sprite.getDisplayedColor());
}

void Drawing::progress(const engine::ProgressTimer& timer) {
    const engine::Sprite* sprite = timer.getSprite();
    const Size& size = timer.getContentSize();
    float p = timer.getPercentage() / 100;
    // Nothing is drawn at 0 percent. The checks also make sure that picture() gets a sprite with a
    // texture.
    if (!sprite || !sprite->getTexture() || p <= 0 || size.width <= 0 || size.height <= 0) return;
    const Size frame = sprite->getTextureRect().size;
    Rect box(0, 0, size.width, size.height);
    // The midpoint is a fraction of the size and becomes a point in node space here.
    Vec2 mid(timer.getMidpoint().x * size.width, timer.getMidpoint().y * size.height);
    std::string clip;
    if (timer.getType() == engine::ProgressTimer::Type::BAR) {
        // The shown part grows from the midpoint along the axes the change rate selects.
        Vec2 rate = timer.getBarChangeRate();
        // A rate of 1 makes the shown fraction follow the percentage, a rate of 0 keeps the axis
        // full. At 25 percent with rate (1, 0) a bar 200 wide shows 50 units: from 0 with the
        // midpoint at the left edge, from 75 to 125 with it in the middle.
        float fx = 1 - std::clamp(rate.x, 0.f, 1.f) * (1 - p), fy = 1 - std::clamp(rate.y, 0.f, 1.f) * (1 - p);
        Rect shown(mid.x * (1 - fx), mid.y * (1 - fy), size.width * fx, size.height * fy);
        clip = "<rect x=\"" + num(shown.getMinX()) + "\" y=\"" + num(shown.getMinY()) + "\" width=\"" +
               num(shown.size.width) + "\" height=\"" + num(shown.size.height) + "\"/>";
    } else {
        // A sweep from twelve o'clock, clockwise unless reversed; y is up in node space.
        float reach = std::hypot(size.width, size.height) * 2;
        float sign = timer.isReverseDirection() ? -1.f : 1.f;
        // The sector is a polygon that starts at the midpoint. Its arm is twice the box's
        // diagonal, so for a midpoint inside the box the straight edges between arc points stay
        // outside the box and do not cut the picture.
        std::string d = "M" + num(mid.x) + "," + num(mid.y) + " L" + num(mid.x) + "," + num(mid.y + reach);
        // At most 10 degrees a step up to 100 percent. Two is the least, so that small sweeps are
        // still split.
        int steps = std::max(2, static_cast<int>(std::ceil(p * 36)));
        for (int i = 1; i <= steps; ++i) {
            // The angle counts from straight up, hence sine for x and cosine for y. At 25 percent
            // there are 9 steps, the last at 90 degrees, pointing right: the upper right quarter
            // is shown.
            double a = sign * 2 * std::numbers::pi * p * i / steps;
            d += " L" + num(mid.x + reach * std::sin(a)) + "," + num(mid.y + reach * std::cos(a));
        }
        clip = "<path d=\"" + d + " Z\"/>";
    }
    std::string id = newId("progress");
    _defs += "<clipPath id=\"" + id + "\">" + clip + "</clipPath>\n";
    // The picture takes its colour from the inner sprite, but its opacity from the timer, whose
    // group is the open one.
    picture(*sprite, box, {{{0, 0, frame.width, frame.height}, {0, 0, size.width, size.height}}},
            sprite->getDisplayedColor(), id);
}

void Drawing::label(const engine::Label& label) {
    const auto& lines = label.getLines();
    if (lines.empty()) return;
    const engine::ScaledFont& font = label.getMeasuredFont();
    // Without a measured font both size and ascender are estimated from the line height: a line
    // height of 40 gives a font size of 30 and an ascender of 32.
    bool measured = font.isValid() && label.getFontSize() > 0;
    float size = measured ? label.getFontSize() : label.getLineHeight() * 0.75f;
    float ascender = measured ? font.ascender() : label.getLineHeight() * 0.8f;
    const std::string& file = label.getMeasuredFontFile();
    // From path to family name: "fonts/Name-Bold.ttf" gives "Name-Bold". With no slash, npos + 1
    // is 0 and the whole string is kept; with no dot, the second cut keeps everything as well.
    std::string stem = file.substr(file.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    bool bold = engine::FontMeasure::isBoldName(stem);
    // Files of the DejaVuSans kind share one family name, and their weight is passed as a separate
    // attribute. Other fonts are asked for by their file's stem.
    std::string family = !measured || stem.rfind("DejaVuSans", 0) == 0 ? "DejaVu Sans" : stem;
    const engine::Color3B& tint = label.getDisplayedColor();
    const engine::Color4B& colour = label.getTextColor();

    // Lines in y-down space: each baseline an ascender below its top.
    auto text = [&](const Vec2& shift, const std::string& attributes) {
        // The group turns the text upright again, since the node's space has y up. `shift` is in
        // node space, so a positive height moves the text up.
        _body += "<g transform=\"matrix(1 0 0 -1 " + num(shift.x) + " " + num(shift.y) + ")\" font-family=\"" +
                 xml(family) + "\" font-size=\"" + num(size) + "\"" + (bold ? " font-weight=\"bold\"" : "") +
                 (label.getAdditionalKerning() != 0 ? " letter-spacing=\"" + num(label.getAdditionalKerning()) + "\"" : "") +
                 attributes + " xml:space=\"preserve\">";
        for (const engine::LabelLine& line : lines) {
            float x = line.topLeft.x;
            const char* anchor = "start";
            // The anchor follows the alignment, so that a line stays centred or flush right even
            // if the viewer's font is a little wider or narrower than the measured one.
            if (label.getHorizontalAlignment() == engine::TextHAlignment::CENTER) x += line.width / 2, anchor = "middle";
            else if (label.getHorizontalAlignment() == engine::TextHAlignment::RIGHT) x += line.width, anchor = "end";
            // Example: a line whose top is at 50 with an ascender of 20 gets y = -30, which the
            // group turns into 30, that is 20 below the top.
            _body += "<text x=\"" + num(x) + "\" y=\"" + num(ascender - line.topLeft.y) + "\" text-anchor=\"" + anchor +
                     "\">" + xml(line.text) + "</text>";
        }
        _body += "</g>";
    };
    // Written before the main text so that it lies underneath. The shadow gets a fill and no
    // outline.
    if (label.isShadowEnabled()) {
        const engine::Color4B& shadow = label.getShadowColor();
        const Size& offset = label.getShadowOffset();
        text({offset.width, offset.height},
             " fill=\"" + paint(shadow, tint) + "\"" + opacity("fill-opacity", shadow.a / 255.f));
    }
    std::string attributes = " fill=\"" + paint(colour, tint) + "\"";
    attributes += opacity("fill-opacity", colour.a / 255.f);
    // A stroke is centred on the glyph's edge, so an outline of 3 needs a stroke width of 6. The
    // order "stroke" paints the fill last, which covers the inner half and keeps the letters at
    // their full weight.
    if (float outline = label.getOutlineSize(); outline > 0) {
        const engine::Color4B& c = label.getOutlineColor();
        attributes += " stroke=\"" + paint(c, tint) + "\"" + opacity("stroke-opacity", c.a / 255.f) + " stroke-width=\"" +
                      num(2 * outline) + "\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
    }
    text({0, 0}, attributes);
}

// Shapes are painted in the order they were added, each in its own colour: the node's opacity
// applies, its displayed colour does not.
void Drawing::shapes(const engine::DrawNode& node) {
    using Kind = engine::DrawNode::Kind;
    for (const auto& p : node.getPrimitives()) {
        // The first point is read for every kind further down, so a primitive without points has
        // to be left out here.
        if (p.points.empty()) continue;
        engine::Color4B c = bytes(p.color);
        std::string fill = " fill=\"" + hex(c.r, c.g, c.b) + "\"" + opacity("fill-opacity", c.a / 255.f);
        // Thin lines are widened to at least 1 unit. Lines and curves use this stroke directly,
        // the closed shapes only when they are not filled.
        std::string stroke = " fill=\"none\" stroke=\"" + hex(c.r, c.g, c.b) + "\"" + opacity("stroke-opacity", c.a / 255.f) +
                             " stroke-width=\"" + num(std::max(p.lineWidth, 1.f)) + "\"";
        std::string look = p.filled ? fill : stroke;
        if (p.kind == Kind::Polygon && p.borderWidth > 0) {
            engine::Color4B b = bytes(p.borderColor);
            look += " stroke=\"" + hex(b.r, b.g, b.b) + "\"" + opacity("stroke-opacity", b.a / 255.f) + " stroke-width=\"" +
                    num(p.borderWidth) + "\"";
        }
        const Vec2& a = p.points[0];
        switch (p.kind) {
            case Kind::Line:
                if (p.points.size() > 1)
                    _body += "<line x1=\"" + num(a.x) + "\" y1=\"" + num(a.y) + "\" x2=\"" + num(p.points[1].x) +
                             "\" y2=\"" + num(p.points[1].y) + "\"" + stroke + "/>";
                break;
            case Kind::Rect:
            case Kind::SolidRect:
                if (p.points.size() > 1) {
                    // Two opposite corners are stored; the other two are made from them. (0, 0)
                    // and (10, 5) give "0,0 10,0 10,5 0,5".
                    const Vec2& b = p.points[1];
                    _body += "<polygon points=\"" + points({a, {b.x, a.y}, b, {a.x, b.y}}) + "\"" + look + "/>";
                }
                break;
            case Kind::Polygon:
            case Kind::SolidPoly:
            case Kind::Triangle:
                _body += "<polygon points=\"" + points(p.points) + "\"" + look + "/>";
                break;
            case Kind::Circle:
            case Kind::SolidCircle:
            case Kind::Dot:
                // An ellipse rather than a circle, because the primitive may have different scales
                // along x and y.
                _body += "<ellipse cx=\"" + num(a.x) + "\" cy=\"" + num(a.y) + "\" rx=\"" + num(p.radius * p.scale.x) +
                         "\" ry=\"" + num(p.radius * p.scale.y) + "\"" + look + "/>";
                break;
            case Kind::QuadBezier:
                // Start, control point and end, in that order.
                if (p.points.size() > 2)
                    _body += "<path d=\"M" + points({a}) + " Q" + points({p.points[1], p.points[2]}) + "\"" + stroke + "/>";
                break;
        }
    }
}

void Drawing::spine(const engine::spine::SkeletonAnimation& node) {
    // Attachments carry no geometry here: one box of the skeleton's size names what it shows.
    std::string shown;
    for (const auto& slot : node.getSlots())
        if (slot->getAttachment()) shown += (shown.empty() ? "" : ", ") + slot->getAttachment()->getName();
    const std::string& file = node.getSkeletonFile();
    // With nothing attached the box is named after the skeleton file, without its folders.
    if (shown.empty()) shown = file.substr(file.find_last_of('/') + 1);
    const auto* data = node.getSkeletonData();
    // Width and height fall back to 100 separately when the data is absent or gives no positive
    // value. The box stands on the node's origin and is centred on it: a width of 200 goes from
    // -100 to 100.
    float w = data && data->getWidth() > 0 ? data->getWidth() : 100, h = data && data->getHeight() > 0 ? data->getHeight() : 100;
    _body += "<rect x=\"" + num(-w / 2) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
             "\" fill=\"#7a5cff\"" + opacity("fill-opacity", 0.15f) + " stroke=\"#7a5cff\"" + opacity("stroke-opacity") +
             " stroke-width=\"2\" stroke-dasharray=\"8 4\"/>";
    caption({-w / 2 + 4, h - 4}, shown, 16, "#7a5cff");
}

void Drawing::particles(const engine::ParticleSystem& node) {
    // A marker of fixed size at the emitter's position stands for the whole system; single
    // particles are not drawn. The resource name appears as the hover title.
    Vec2 at = node.getSourcePosition();
    _body += "<circle cx=\"" + num(at.x) + "\" cy=\"" + num(at.y) +
             "\" r=\"12\" fill=\"#ffaa00\"" + opacity("fill-opacity", 0.6f) + " stroke=\"#ffdd66\"" + opacity("stroke-opacity") +
             " stroke-width=\"2\"><title>" +
             xml(node.getResourceName()) + "</title></circle>";
}

void Drawing::renderTexture(const engine::RenderTexture& node) {
    // Its pixels were never drawn: only its box is known.
    const Size& size = node.getContentSize();
    hatched({0, 0, size.width, size.height}, node.getName().empty() ? "RenderTexture" : node.getName());
}

// --- pieces ---

void Drawing::picture(const engine::Sprite& sprite, const Rect& box, const std::vector<Cut>& cuts,
                      const engine::Color3B& colour, const std::string& clip) {
    // The sprite must have a texture, as the fallback below reads its path; callers check this
    // first. An empty id leads to the hatched box, named by the texture's path or else by the
    // sprite's resource name.
    const Picture& pic = pictureOf(sprite.getTexture());
    if (pic.id.empty()) {
        const std::string& key = sprite.getTexture()->getPath();
        hatched(box, key.empty() ? sprite.getResourceName() : key);
        return;
    }
    // Viewers show the image's name on hover.
    if (!sprite.getResourceName().empty()) _body += "<title>" + xml(sprite.getResourceName()) + "</title>";
    // The clip sits outside the group placed next, because it is given in node space with y up.
    if (!clip.empty()) _body += "<g clip-path=\"url(#" + clip + ")\">";
    // Into the box with y down, turned over by the flips.
    bool fx = sprite.isFlippedX(), fy = sprite.isFlippedY();
    // Maps the picture's top left corner. For a box at (10, 20) of 100 by 50 it lands on (10, 70);
    // flipped along x it lands on the right edge at 110, flipped along y on the bottom edge at 20.
    AffineTransform place{fx ? -1.f : 1.f, 0, 0, fy ? 1.f : -1.f, fx ? box.getMaxX() : box.getMinX(),
                          fy ? box.getMinY() : box.getMaxY()};
    _body += "<g transform=\"" + matrix(place) + "\"" + tint(colour) + ">";
    // Texture pixels to the upright frame; a rotated frame lies turned clockwise in the texture.
    const Rect& r = sprite.getTextureRect();
    // The rectangle's size is that of the upright frame. One of 30 by 20 at (100, 50) that is
    // stored rotated fills 20 by 30 texture pixels, and its texture point (120, 50) maps to (0,
    // 0), the upright top left corner.
    AffineTransform frame = sprite.isTextureRectRotated()
                                ? AffineTransform{0, -1, 1, 0, -r.getMinY(), r.size.height + r.getMinX()}
                                : AffineTransform{1, 0, 0, 1, -r.getMinX(), -r.getMinY()};
    // A nested svg element shows just its view box and stretches it to the target, so each piece
    // is a window onto the same embedded image and the image data is written once.
    for (const Cut& cut : cuts)
        _body += "<svg x=\"" + num(cut.to.getMinX()) + "\" y=\"" + num(cut.to.getMinY()) + "\" width=\"" +
                 num(cut.to.size.width) + "\" height=\"" + num(cut.to.size.height) + "\" viewBox=\"" +
                 num(cut.from.getMinX()) + " " + num(cut.from.getMinY()) + " " + num(cut.from.size.width) + " " +
                 num(cut.from.size.height) + "\" preserveAspectRatio=\"none\"><use xlink:href=\"#" + pic.id +
                 "\" transform=\"" + matrix(frame) + "\"" + opacity("opacity") + "/></svg>";
    _body += "</g>";
    if (!clip.empty()) _body += "</g>";
}

void Drawing::hatched(const Rect& box, const std::string& name) {
    // The pattern is defined at its first use, so a document without unreadable pictures does not
    // contain it.
    if (!_hatchDefined) {
        _hatchDefined = true;
        _defs += "<pattern id=\"hatch\" patternUnits=\"userSpaceOnUse\" width=\"12\" height=\"12\" "
                 "patternTransform=\"rotate(45)\"><rect width=\"12\" height=\"12\" fill=\"#ffffff\"/>"
                 "<rect width=\"5\" height=\"12\" fill=\"#e04050\"/></pattern>\n";
    }
    _body += "<rect class=\"missing\" x=\"" + num(box.getMinX()) + "\" y=\"" + num(box.getMinY()) + "\" width=\"" +
             num(box.size.width) + "\" height=\"" + num(box.size.height) +
             "\" fill=\"url(#hatch)\" stroke=\"#e04050\" stroke-width=\"2\"><title>" + xml(name) + "</title></rect>";
    // Just the file name is printed, the full name being in the title. The text is a quarter of
    // the box's height, kept between 8 and 18: a box 40 high gets 10, one of 200 gets 18.
    caption({box.getMinX() + 4, box.getMaxY() - 4}, name.substr(name.find_last_of('/') + 1),
            std::clamp(box.size.height / 4, 8.f, 18.f), "#000000");
}

// Text at `at` (node space, the top left of its line), upright.
void Drawing::caption(const Vec2& at, const std::string& text, float size, const std::string& fill) {
    // The transform undoes the upward y axis at `at`, and y then puts the baseline one font size
    // below that point.
    _body += "<text transform=\"matrix(1 0 0 -1 " + num(at.x) + " " + num(at.y) + ")\" y=\"" + num(size) +
             "\" font-family=\"DejaVu Sans\" font-size=\"" + num(size) + "\" fill=\"" + fill + "\">" + xml(text) + "</text>";
}

const Picture& Drawing::pictureOf(const engine::Texture2D* texture) {
    static const Picture none;
    if (!texture || texture->getPath().empty()) return none;  // made in memory: no file to show
    // By texture, not by name: entries of two packages may share a name.
    auto found = _pictures.find(texture);
    if (found != _pictures.end()) return found->second;
    // The entry is made before anything is read. If reading or decoding fails it stays with an
    // empty id, and the same texture is not tried again.
    Picture& pic = _pictures[texture];
    engine::Data bytes = texture->readEncoded();
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the holder keeps the one reference
    // The encoded bytes are read, not the decoded pixels. PNG and JPEG data go into the document
    // as they are; decoding serves to check them and to learn the format.
    if (bytes.isNull() || !image->initWithImageData(bytes.getBytes(), bytes.getSize())) return pic;
    const char* mime = "image/png";
    if (image->getFileType() == engine::Image::Format::JPEG) {
        mime = "image/jpeg";
    } else if (image->getFileType() == engine::Image::Format::WEBP) {
        // Viewers need not read WebP: it goes in as PNG.
        std::vector<uint8_t> rgba;
        int w = image->getWidth(), h = image->getHeight();
        if (image->getPixelFormat() == engine::PixelFormat::RGBA8888) {
            rgba = image->data();
        } else if (image->getPixelFormat() == engine::PixelFormat::RGB888) {
            // Each three-byte pixel gets an alpha of 255. The width is widened to size_t before
            // the product, and the loop condition skips an incomplete last pixel.
            rgba.reserve(static_cast<size_t>(w) * h * 4);
            for (size_t i = 0; i + 2 < image->data().size(); i += 3)
                rgba.insert(rgba.end(), {image->data()[i], image->data()[i + 1], image->data()[i + 2], 255});
        }
        bytes = engine::encodePng(rgba.data(), w, h);
        if (rgba.empty() || bytes.isNull()) return pic;
    } else if (image->getFileType() != engine::Image::Format::PNG) {
        return pic;
    }
    // Set last, since a non-empty id is what tells picture() that the image can be shown.
    pic.id = newId("image");
    // The size is the texture's and not the decoded image's, because the frames are given in
    // texture pixels. If the two differ, the image is stretched to fit.
    _defs += "<image id=\"" + pic.id + "\" width=\"" + std::to_string(texture->getPixelsWide()) + "\" height=\"" +
             std::to_string(texture->getPixelsHigh()) + "\" preserveAspectRatio=\"none\" xlink:href=\"data:" + mime +
             ";base64," + engine::base64::encode(bytes) + "\"/>\n";
    return pic;
}

std::string Drawing::tint(const engine::Color3B& colour) {
    // Multiplying by white changes nothing, so the filter is saved.
    if (colour == engine::Color3B::WHITE) return "";
    std::string id = "tint" + hex(colour.r, colour.g, colour.b).substr(1);
    // Each channel is multiplied by its share of 255 and alpha is kept: a red of 128 scales by
    // 0.502. The sRGB setting matters, as filters work in linear light by default and would give
    // other colours. The definition is written when the id is new.
    if (_tints.insert(id).second)
        _defs += "<filter id=\"" + id + "\" color-interpolation-filters=\"sRGB\"><feColorMatrix type=\"matrix\" values=\"" +
                 num(colour.r / 255.f) + " 0 0 0 0 0 " + num(colour.g / 255.f) + " 0 0 0 0 0 " + num(colour.b / 255.f) +
                 " 0 0 0 0 0 1 0\"/></filter>\n";
    return " filter=\"url(#" + id + ")\"";
}

// Three results: an id, when there is a clip to apply; "" with `showsChildren` left true, when the
// node does not restrict its children; and "" with it false, when the clip leaves nothing visible.
// The node itself is drawn in each case.
std::string Drawing::clipOf(const Node& node, const AffineTransform& world, bool& showsChildren) {
    std::string shape;
    // Adds the node's box as a closed subpath in world space, so boxes under different transforms
    // can share one path. A node without area adds nothing.
    auto box = [&](const Node& n, const AffineTransform& t) {
        const Size& s = n.getContentSize();
        if (s.width > 0 && s.height > 0)
            shape += "M" + points({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, t) + " Z ";
    };
    bool inverted = false;
    if (auto* clipping = dynamic_cast<const engine::ClippingNode*>(&node)) {
        inverted = clipping->isInverted();
        // The stencil covers the boxes of its visible nodes (a draw node: its filled shapes).
        std::function<void(const Node&, const AffineTransform&)> cover = [&](const Node& n, const AffineTransform& parent) {
            // As in visit(), an invisible stencil node takes its children with it.
            if (!n.isVisible()) return;
            AffineTransform t = parent.concat(n.getNodeToParentTransform());
            auto filled = [&](const engine::DrawNode& drawn, const AffineTransform& at) {
                for (const auto& p : drawn.getPrimitives())
                    if (p.filled && p.points.size() > 2) shape += "M" + points(p.points, at) + " Z ";
            };
            if (auto* drawn = dynamic_cast<const engine::DrawNode*>(&n)) {
                filled(*drawn, t);
            } else if (const engine::RenderTexture* picture = pictureShownBy(n)) {
                // What was drawn into the picture, where the sprite shows it.
                AffineTransform shown = t.concat(engine::RenderTexture::pictureToSprite(static_cast<const engine::Sprite&>(n)));
                // The same chain of transforms as in sprite(), here starting from the sprite's
                // world transform because the path is not inside any node's group.
                for (const Node* d : picture->drawnNodes().data()) {
                    AffineTransform at = shown.concat(d->getNodeToWorldTransform());
                    if (auto* drawnShape = dynamic_cast<const engine::DrawNode*>(d)) filled(*drawnShape, at);
                    else box(*d, at);
                }
            } else {
                box(n, t);
            }
            for (const Node* child : n.getChildren()) cover(*child, t);
        };
        // The stencil is placed relative to the clipping node. Without one the shape stays empty,
        // which hides the children, or shows them all when the clip is inverted.
        if (clipping->getStencil()) cover(*clipping->getStencil(), world);
    } else if (auto* layout = dynamic_cast<const engine::ui::Layout*>(&node); layout && layout->isClippingEnabled()) {
        box(node, world);
    } else {
        return "";
    }
    if (inverted) {
        // An inverted clip with an empty stencil removes nothing, so no clip is needed.
        if (shape.empty()) return "";
        // The whole screen, less the stencil.
        shape = "M-1,-1 L" + num(_width + 1) + ",-1 L" + num(_width + 1) + "," + num(_height + 1) + " L-1," +
                num(_height + 1) + " Z " + shape;
    } else if (shape.empty()) {
        // A normal clip without area hides the children. An empty clip path is avoided by not
        // visiting them.
        showsChildren = false;
        return "";
    }
    std::string id = newId("clip");
    // With evenodd, a point inside the outer frame and inside one stencil shape is crossed twice
    // and falls out, which leaves the surroundings. The normal clip uses nonzero, so boxes wound
    // the same way merge where they overlap.
    _defs += "<clipPath id=\"" + id + "\"><path clip-rule=\"" + (inverted ? "evenodd" : "nonzero") + "\" d=\"" + shape +
             "\"/></clipPath>\n";
    return id;
}

}  // namespace

SnapshotFormat snapshotFormat(const std::string& path) {
    auto dot = path.find_last_of('.');
    // A dot that is followed by a slash belongs to a folder: "out.d/picture" has no extension and
    // is Unknown. The extension is compared in lower case, so ".PNG" counts as PNG.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return SnapshotFormat::Unknown;
    const std::string ext = engine::asciiLower(std::string_view(path).substr(dot + 1));
    return ext == "svg" ? SnapshotFormat::Svg : ext == "png" ? SnapshotFormat::Png : SnapshotFormat::Unknown;
}

std::string snapshotSvg(const engine::Node* scene, float width, float height) {
    return Drawing().document(scene, width, height);
}

bool writeSnapshot(const engine::Node* scene, float width, float height, const std::string& path, int pixelWidth) {
    SnapshotFormat format = snapshotFormat(path);
    // Checked before anything touches the disk, so a wrong extension or an empty frame creates
    // neither folder nor file. The height calculation below also needs a width above 0.
    if (format == SnapshotFormat::Unknown || width <= 0 || height <= 0) return false;
    std::string svg = snapshotSvg(scene, width, height);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself: if the folder could not be made, opening the file
    // fails and gives false.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    if (format == SnapshotFormat::Svg) {
        file << svg;
    } else {
        // The height follows from the frame's proportions: 720 by 1280 at a pixel width of 360
        // gives 640. It is kept at 1 or more for very flat frames.
        int w = pixelWidth > 0 ? pixelWidth : static_cast<int>(std::lround(width));
        int h = std::max(1, static_cast<int>(std::lround(w * height / width)));
        std::vector<unsigned char> png = svgToPng(svg, w, h);
        if (png.empty()) return false;
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return static_cast<bool>(file);
}

}  // namespace host

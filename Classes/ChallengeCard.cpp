/*
 * Builds the card from stencil masks: init works out the corners and middles of the pieces once,
 * makePiece clips the picture to the collected triangles, and makeDividingLine clips dashes to the
 * background's outline. The masks are drawn off screen into cached textures whose names carry the
 * two counts but not the card's size, so cards sharing a combination need to share a size as well.
 * After a change of the collected count only the lines can be rebuilt, by calling makeDividingLine
 * again; the clipped picture stays as init made it.
 */
#include "Classes/ChallengeCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/ValueReaders.h"

namespace {

constexpr float kStencilAlphaThreshold = 0.5f;
constexpr float kDividingLineWidth = 2.5f;
const engine::Color4F kMaskColour{0, 0, 0, 1};

// `v` turned counter-clockwise by `degrees`.
engine::Vec2 rotated(const engine::Vec2& v, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

std::string textureName(const char* format, int total, int collected) {
    char name[64];
    std::snprintf(name, sizeof name, format, total, collected);
    return name;
}

engine::Vec2 centreOf(const engine::RenderTexture* texture) {
    const engine::Size& size = texture->getContentSize();
    return {size.width / 2, size.height / 2};
}

// A render texture's picture as a sprite the right way up.
engine::Sprite* spriteOf(engine::RenderTexture* texture) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture->getTexture());
    if (sprite) sprite->setFlippedY(true);
    return sprite;
}

// Draws what `node` holds into `texture`.
void drawInto(engine::RenderTexture* texture, engine::Node* node) {
    texture->begin();
    node->visit();
    texture->end();
}

}  // namespace

CardTextureCache* CardTextureCache::shared() {
    static CardTextureCache* instance = new CardTextureCache();
    return instance;
}

// The cache keeps one reference and the caller gets a second, which the card's methods take over
// with adoptRef; left unadopted, it would keep the texture alive past clearAllTexture. A failed
// creation stores nothing, so the next call tries again.
engine::RenderTexture* CardTextureCache::getCardTexture(const std::string& name, const engine::Size& size) {
    auto it = _textures.find(name);
    if (it == _textures.end()) {
        engine::RenderTexture* texture =
            engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!texture) return nullptr;
        it = _textures.emplace(name, texture).first;
    }
    it->second->retain();
    return it->second.get();
}

void CardTextureCache::addCardTexture(const std::string& name, const engine::Size& size) {
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // On failure the old entry goes too, so the name does not keep serving the texture that was to
    // be replaced.
    if (texture) _textures[name] = texture;
    else _textures.erase(name);
}

void CardTextureCache::clearAllTexture() { _textures.clear(); }

// For a line of 40 units, dashes start at 0, 16.8 and 33.6; the next start, 50.4, is past the end,
// and the last dash reaches 45.6. When both ends coincide, atan2(0, 0) gives 0 and a single dash
// pointing right is drawn.
void drawDotLine(engine::DrawNode* node, const engine::Vec2& from, const engine::Vec2& to, const engine::Vec2& offset) {
    static const engine::Color4F kDotColour(kavren::toColor4B("#9a9a9a"));
    const float phi = std::atan2(to.y - from.y, to.x - from.x);
    const engine::Vec2 dash = engine::Vec2(std::cos(phi), std::sin(phi)) * ChallengeCard::kDashLength;
    const engine::Vec2 step = dash * (ChallengeCard::kDashStep / ChallengeCard::kDashLength);
    const float reach = to.distance(from);
    // Each start from its index, so that rounding does not add up along the line.
    for (int k = 0;; ++k) {
        const engine::Vec2 q = from + step * static_cast<float>(k);
        if (q.distance(from) > reach) break;
        node->drawLine(offset + q, offset + q + dash, kDotColour);
    }
}

bool ChallengeCard::init(const std::string& bgName, const std::string& imgName, int collected, int total) {
    if (!engine::ui::Widget::init()) return false;
    _bgName = bgName;
    _imgName = imgName;

    engine::Sprite* bg = kavren::makeSprite(this, bgName);
    if (!bg) {
        // A missing picture leaves an empty card of no size, with nothing drawn.
        bg = engine::Sprite::create();
        addChild(bg);
    }
    _bg = bg;
    const engine::Size size = bg->getContentSize();
    setContentSize(size);
    bg->setPosition(size.width / 2, size.height / 2);

    _img = kavren::makeSprite(nullptr, imgName);
    if (!_img) _img = engine::Sprite::create();

    // Raised to at least 1 first, since the clamp below takes it as its upper bound and theta
    // divides by it.
    _totalPieces = std::max(total, 1);
    _collectedPieces = std::clamp(collected, 0, _totalPieces);
    const double theta = 360.0 / _totalPieces;
    _corners.clear();
    _pieceCentres.clear();
    for (int i = 0; i < _totalPieces; ++i) {
        // With 4 pieces theta is 90: corners 0 to 3 point left, up, right and down, and piece 0
        // spans left to up with its middle at 45 degrees between them. Both lists must be filled
        // before makePiece and makeDividingLine read the corners.
        _corners.push_back(rotated({0, size.height}, (1 - i) * theta));
        _pieceCentres.push_back(rotated({0, kPieceCentreDistance}, (0.5 - i) * theta));
    }

    makePiece();
    makeDividingLine();
    return true;
}

engine::Vec2 ChallengeCard::cardCentre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

// The last piece closes on corner 0, hence the modulo. `index` is not checked here and must lie
// within 0 to `_totalPieces` - 1.
void ChallengeCard::drawPieceTriangle(engine::DrawNode* node, const engine::Vec2& centre, int index) const {
    node->drawTriangle(centre, centre + _corners[index], centre + _corners[(index + 1) % _totalPieces], kMaskColour);
}

// The clip's origin is the middle of the background, so a stencil or picture left at (0, 0) is
// placed about the card's centre.
engine::ClippingNode* ChallengeCard::addClip(engine::Node* stencil) {
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (!clip) return nullptr;
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    const engine::Size& size = _bg->getContentSize();
    clip->setPosition(size.width / 2, size.height / 2);
    _bg->addChild(clip);
    return clip;
}

void ChallengeCard::makePiece() {
    const std::string name = textureName("piece_%d_%d", _totalPieces, _collectedPieces);
    // Asked before getCardTexture, which creates a missing entry and would make the answer true
    // even for a mask not yet drawn.
    const bool fresh = !CardTextureCache::shared()->hasCardTexture(name);
    auto texture = engine::adoptRef(CardTextureCache::shared()->getCardTexture(name, _bg->getContentSize()));
    if (!texture) return;
    if (fresh) {
        engine::DrawNode* node = engine::DrawNode::create();
        const engine::Vec2 centre = centreOf(texture.get());
        for (int i = 0; i < _collectedPieces; ++i) drawPieceTriangle(node, centre, i);
        drawInto(texture.get(), node);
    }
    engine::ClippingNode* clip = addClip(spriteOf(texture.get()));
    // `_img` gets its parent here, so this runs once per card and getPiece needs a picture sprite
    // of its own.
    if (clip) clip->addChild(_img.get());
}

void ChallengeCard::makeDividingLine() {
    while (engine::Node* old = kavren::findChildById(this, kDividingLineName)) old->removeFromParent();
    // The count is public and may have been changed since init, so it is brought back into range
    // before it picks the texture and the lines.
    _collectedPieces = std::clamp(_collectedPieces, 0, _totalPieces);
    if (_collectedPieces >= _totalPieces || !_bg) return;

    const std::string name = textureName("dividingLine_%d_%d", _totalPieces, _collectedPieces);
    const bool fresh = !CardTextureCache::shared()->hasCardTexture(name);
    auto texture = engine::adoptRef(CardTextureCache::shared()->getCardTexture(name, _bg->getContentSize()));
    if (!texture) return;
    if (fresh) {
        engine::DrawNode* node = engine::DrawNode::create(kDividingLineWidth);
        const engine::Vec2 centre = centreOf(texture.get());
        for (int i = 0; i < _totalPieces; ++i)
            if (i == 0 || i >= _collectedPieces) drawDotLine(node, {0, 0}, _corners[i], centre);
        drawInto(texture.get(), node);
    }
    // The dashes run out to the corners, a full card height from the centre, so the background's
    // own picture is the stencil that stops them at the outline.
    engine::Sprite* outline = kavren::makeSprite(nullptr, _bgName);
    if (!outline) outline = engine::Sprite::create();
    engine::ClippingNode* clip = addClip(outline);
    if (!clip) return;
    clip->setName(kDividingLineName);
    if (engine::Sprite* lines = spriteOf(texture.get())) clip->addChild(lines);
}

// Hands out the piece at index `_collectedPieces`, so it must be called before the count goes up.
// A later call redraws the shared texture, and a node handed out earlier that still uses it
// changes shape too.
engine::ClippingNode* ChallengeCard::getPiece() {
    if (_collectedPieces >= _totalPieces || _collectedPieces < 0 || !_bg) return nullptr;
    auto texture = engine::adoptRef(
        CardTextureCache::shared()->getCardTexture(kSinglePieceTexture, _bg->getContentSize()));
    if (!texture) return nullptr;
    engine::DrawNode* node = engine::DrawNode::create();
    drawPieceTriangle(node, centreOf(texture.get()), _collectedPieces);
    // One texture serves every piece: what an earlier piece drew must go first.
    texture->beginWithClear(0, 0, 0, 0);
    node->visit();
    texture->end();
    engine::ClippingNode* clip = addClip(spriteOf(texture.get()));
    if (!clip) return nullptr;
    if (engine::Sprite* picture = kavren::makeSprite(nullptr, _imgName)) clip->addChild(picture);
    return clip;
}

engine::Vec2 ChallengeCard::getPiecePosToCollect() const {
    const engine::Vec2 centre = convertToWorldSpace(cardCentre());
    if (_collectedPieces < 0 || _collectedPieces >= _totalPieces) return centre;
    // With 4 pieces and 1 collected the middle lies 45 degrees right of straight up, about (91.9,
    // 91.9) from the centre. The offset is added in world units as it stands, which fits a card
    // shown unscaled and unrotated.
    return centre + _pieceCentres[_collectedPieces];
}

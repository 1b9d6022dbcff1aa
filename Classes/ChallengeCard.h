#pragma once
// A challenge card: its picture shows only inside the pieces collected so far, dotted lines part
// the missing pieces, and the next piece can be handed out as a node of its own with the place it
// belongs to. Pieces are the N sectors around the card's centre, the first from θ = 360°/N left
// of straight up to straight up, the rest clockwise.
// The masks live in CardTextureCache, one per (pieces, collected), shared by every card of that
// combination: a render texture keeps what is drawn into it, so each is drawn only when made.
// Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class DrawNode;
class RenderTexture;
class Sprite;
}  // namespace engine

// The process-wide store of the cards' render textures by name.
class CardTextureCache {
public:
    static CardTextureCache* shared();

    // The texture stored under `name`, made first at `size` (truncated) when there is none; the
    // size of a later call is ignored. Retained for the caller (adopt it); null when the size is
    // below 1 pixel.
    engine::RenderTexture* getCardTexture(const std::string& name, const engine::Size& size);
    bool hasCardTexture(const std::string& name) const { return _textures.count(name) > 0; }
    // A fresh texture under `name`, replacing the one stored there.
    void addCardTexture(const std::string& name, const engine::Size& size);
    // Lets every texture go; the screens that show cards call it when they leave.
    void clearAllTexture();
    size_t size() const { return _textures.size(); }

private:
    CardTextureCache() = default;

    std::unordered_map<std::string, engine::RefPtr<engine::RenderTexture>> _textures;
};

class ChallengeCard : public engine::ui::Widget {
public:
    static constexpr const char* kDividingLineName = "dividingLine";
    static constexpr const char* kSinglePieceTexture = "single_piece";
    static constexpr float kDashLength = 12;
    // A dash every 16.8 units: the dash and a gap of 4.8.
    static constexpr float kDashStep = 1.4f * kDashLength;
    static constexpr float kPieceCentreDistance = 130;

    ChallengeCard() = default;
    ~ChallengeCard() override = default;
    std::string getDescription() const override { return "ChallengeCard"; }

    // `total` below 1 counts as 1 and `collected` is held within 0..total, so a card from
    // inconsistent progress still draws. False only when the widget itself cannot start.
    bool init(const std::string& bgName, const std::string& imgName, int collected, int total);
    using engine::ui::Widget::init;

    // Replaces the dotted lines by those for the current collected count; none once complete.
    void makeDividingLine();
    // The picture clipped to the next piece, added to the card; null on a complete card.
    engine::ClippingNode* getPiece();
    // World position of the next piece's middle; the card's centre on a complete card.
    engine::Vec2 getPiecePosToCollect() const;

    int getTotalPieces() const { return _totalPieces; }
    const std::vector<engine::Vec2>& getCorners() const { return _corners; }
    const std::vector<engine::Vec2>& getPieceCentres() const { return _pieceCentres; }
    engine::Sprite* getBackground() const { return _bg; }

    // Pieces collected; the reward dialog raises it by one before redrawing the lines.
    int _collectedPieces = 0;

private:
    void makePiece();
    // The three corners of piece `index` around `centre`.
    void drawPieceTriangle(engine::DrawNode* node, const engine::Vec2& centre, int index) const;
    // A node clipped by `stencil`, added to the background at its centre.
    engine::ClippingNode* addClip(engine::Node* stencil);
    engine::Vec2 cardCentre() const;

    int _totalPieces = 1;
    std::string _bgName;
    std::string _imgName;
    std::vector<engine::Vec2> _corners;
    std::vector<engine::Vec2> _pieceCentres;
    engine::ChildRef<engine::Sprite> _bg;
    engine::RefPtr<engine::Sprite> _img;
};

// Dashes of 12 units every 16.8 from `from` towards `to`, each shifted by `offset`, as long as a
// dash starts no farther from `from` than `to` is (the last may reach 12 units past `to`).
void drawDotLine(engine::DrawNode* node, const engine::Vec2& from, const engine::Vec2& to, const engine::Vec2& offset);

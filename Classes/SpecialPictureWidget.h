#pragma once
// The special play's picture: the puzzle's background with one tappable clue item per clue not yet
// found (tag = the clue's position in the package's clue list) and the package's decoration
// sprites, which are drawn by z order but never tapped. The tap hit test walks the clues still to
// find in clue order (the lowest position wins, whatever the z order) against each item's own box;
// the hint points at the first of them. Starts at the zoom that fills the widget's height, centred
// horizontally, bottom on the widget's bottom. Made with kavren::make<SpecialPictureWidget>(parent,
// size, data); null when the background frame is missing or has no size. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "Classes/PlayPictureView.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/media/SpriteFrame.h"

class SpecialGameData;

// One clue on the picture: the grey clue image, and for a puzzle with colour the colour version
// beneath it, uncovered by a mask that wipes upwards when the clue is found.
class SpecialPictureTreasureItem : public engine::Node {
public:
    static constexpr const char* kColorMask = "game/color_mask.png";
    static constexpr const char* kColorParticle = "particle/color_particle.plist";
    static constexpr float kWipeSeconds = 0.5f;

    SpecialPictureTreasureItem() = default;
    ~SpecialPictureTreasureItem() override;
    std::string getDescription() const override { return "SpecialPictureTreasureItem"; }

    // False without a clue frame. The colour frame is retained; null for a clue without colour.
    bool init(engine::SpriteFrame* frame, engine::SpriteFrame* colorFrame);
    using engine::Node::init;
    // The found effect; `done` runs when it ends (at once, before the return, without colour).
    void onTreasureFound(std::function<void()> done);
    engine::SpriteFrame* getColorSpriteFrame() const { return _colorFrame.get(); }
    // The clipping stencil, or null without colour.
    engine::Node* getMask() const { return _mask.get(); }
    engine::Sprite* getClueSprite() const { return _clueSprite.get(); }

private:
    engine::ChildRef<engine::Node> _mask;
    engine::ChildRef<engine::Sprite> _clueSprite;
    engine::RefPtr<engine::SpriteFrame> _colorFrame;
};

class SpecialPictureWidget : public PlayPictureView {
public:
    static constexpr float kMinZoomFloor = 0.4f;
    static constexpr int kHintCircleZOrder = 100;
    static constexpr FinishTimes kFirstFinishTimes{0.443f, 1.3096666f, 1.5096667f, 1.5333333f};
    static constexpr FinishTimes kReplayFinishTimes{0.443f, 1.3096666f, 1.5096667f, 0.73333335f};

    SpecialPictureWidget() : PlayPictureView(kHintCircleZOrder) {}
    ~SpecialPictureWidget() override;
    std::string getDescription() const override { return "SpecialPictureWidget"; }

    // False when the scroll view's initialisation fails, without data or package, or when the
    // background frame is missing or has no size.
    bool init(const engine::Size& size, SpecialGameData* data);
    using engine::ui::ScrollView::init;

    void createTreasures(SpecialGameData* data);
    // The clue still to find under a tap, or null.
    SpecialPictureTreasureItem* findTreasureAt(const engine::Vec2& worldPoint) const;
    // Out of the clues to find, ending the hint on it; the item itself stays.
    void removeTreasure(SpecialPictureTreasureItem* item);
    // Nothing while a hint shows or when every clue is found.
    void showHint();
    using PlayPictureView::moveToHint;
    // The postcard into `parent`; a replay (`first` false) slides out 0.8 s earlier.
    void showFinishAnimation(engine::Node* parent, bool first);

    // The clue items still to find, in clue order.
    std::vector<SpecialPictureTreasureItem*> getTreasures() const;
    SpecialPictureTreasureItem* getHintTarget() const;

private:
    SpecialPictureTreasureItem* firstTreasure() const;

    // Not counted (the content sprite holds the items); one that leaves the picture by other means
    // than removeTreasure reads as null and is skipped.
    std::vector<engine::ChildRef<SpecialPictureTreasureItem>> _treasures;
};

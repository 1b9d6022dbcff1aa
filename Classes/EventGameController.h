#pragma once
// The mini event's in-level game: one to three event items hidden on the level picture each
// stage, kept clear of the buttons and hearts drawn over it, found by a tap before the stage's
// goals are tested. A find flies into the counter button beside the level dog; the number found
// is read by the scene at the stage end. `reset` renews the items for the next stage, `clear`
// ends the game. Made with kavren::make<EventGameController>(parent, picture, scene) while an
// event runs, on the scene's layout root; init fails without an active event, without a picture,
// or without the scene's "btn_pause", "btn_hint", "hpWidget" and "daisy" (no event game then).
// Positions and counts come from the engine's shared generator, the kinds' order from
// kavren::shuffle. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {
class Scene;
}
namespace zkui {
class TextBubble;
}
class Daisy;
class EventItemButton;
class MiniEvent;
class PictureWidget;

class EventGameController : public engine::Node {
public:
    static constexpr float kCell = 100;
    static constexpr float kItemBox = 90;
    // Accepted cells lie more than this many cells apart in one direction at least.
    static constexpr int kMinCellGap = 3;
    // Candidate cells drawn per placement at most; a picture with no room places fewer items.
    static constexpr int kMaxDraws = 1000;
    static constexpr int kItemZOrder = 10000;
    // The placed items' node name, for the host and snapshots.
    static constexpr const char* kItemName = "event_item";
    static constexpr uint8_t kItemOpacity = 218;
    // Zoomed in further than this past the fit zoom, the first item goes where the player does
    // not see it.
    static constexpr double kZoomedInMargin = 0.2;
    static constexpr float kEnterSeconds = 0.933f;
    static constexpr float kTipsSeconds = 3;
    static constexpr int kButtonZOrder = 100;
    static constexpr int kEnterSpriteZOrder = 100;
    static constexpr int kTipsZOrder = 499;
    static constexpr float kPlainImpactDelay = 0.9f;
    static constexpr float kColorFillImpactDelay = 1.1f;
    static constexpr const char* kColorMask = "game/color_mask.png";
    static constexpr const char* kColorParticle = "particle/color_particle.plist";
    static constexpr const char* kStarLight = "done/star_light.png";

    // Item kinds: the first item picture at scale 1 and 0.8, and the second, which colours in.
    enum Kind : int { kKindPlain = 0, kKindSmall = 1, kKindColorFill = 2 };

    EventGameController() = default;
    ~EventGameController() override;
    std::string getDescription() const override { return "EventGameController"; }

    using engine::Node::init;
    // Neither is retained: both outlive the controller, which lives under the scene's root.
    bool init(PictureWidget* picture, engine::Scene* scene);

    // Places a new set of items on the picture.
    void generateEventGame();
    // A new stage: the remaining items go, the counts restart, the button hides, new items.
    void reset();
    // The game ends: the button and the remaining items go.
    void clear();
    // Finds the first placed item whose hit box holds the world point; whether the tap was used.
    bool findItemAt(const engine::Vec2& worldPoint);
    void runItemFoundAnimation(int index);
    // The event's intro for a stage; `callback` runs once, kEnterSeconds after the start.
    void runEnterAnimation(const std::function<void()>& callback);
    // The bubble above the dog that says how many items hide in the stage.
    zkui::TextBubble* showTips();
    // The bubble's text for the current item count.
    std::string tipsText() const;

    int getItemCount() const { return _itemCount; }
    int getFoundCount() const { return _foundCount; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getItems() const { return _items; }
    const std::vector<bool>& getColorFillFlags() const { return _colorFillFlags; }
    EventItemButton* getButton() const { return _button.get(); }
    MiniEvent* getEvent() const { return _event.get(); }
    PictureWidget* getPicture() const { return _picture.get(); }

private:
    // The scene's node of that name, or null.
    engine::Node* sceneNode(const std::string& id) const;
    void removeItems();
    // The find's end at the button: count shown, sound, the dog's reaction.
    void onItemArrived(int found);

    int _itemCount = 0;
    int _foundCount = 0;
    engine::RefPtr<MiniEvent> _event;
    std::vector<engine::RefPtr<engine::Sprite>> _items;
    std::vector<bool> _colorFillFlags;
    engine::Scene* _scene = nullptr;
    engine::ChildRef<EventItemButton> _button;
    engine::ChildRef<PictureWidget> _picture;
    engine::ChildRef<Daisy> _daisy;
};

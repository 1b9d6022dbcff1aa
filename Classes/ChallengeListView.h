#pragma once
// The card grid of the challenge screen: every card of one challenge, three to a row, in a
// recycling table. A slot shows the card's placeholder until a piece is collected, then the card
// at 0.4 of its size, and for a completed card the day it was collected. A completed card opens
// the enlarged card when tapped; any other slot wobbles. Rows scrolled out go back to the table's
// pool, and their slots drop their cards' pictures from the texture cache as they leave.
// Made with kavren::make(parent, size). Main thread only.
#include <string>

#include "Classes/Challenge.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/Widget.h"
#include "framework/widget/views/TableView.h"

namespace engine::ui {
class Scale9Sprite;
}
class ChallengeCard;

class ChallengeCell : public engine::ui::Widget {
public:
    static constexpr float kWidth = 228;
    static constexpr float kHeight = 278;
    static constexpr float kCardScale = 0.4f;
    static constexpr float kClickLockSeconds = 0.5f;
    static constexpr const char* kBackground = "challenge/img_event_bg.png";
    static constexpr const char* kDateName = "date";
    static constexpr const char* kPlaceholderName = "placeholder";

    ChallengeCell() = default;
    ~ChallengeCell() override = default;
    std::string getDescription() const override { return "ChallengeCell"; }

    bool init() override;
    // Drops the pictures of the bound card from the texture cache and forgets the challenge.
    void onExit() override;

    // Shows card `cardIndex` of `challenge`, held until the slot leaves the scene: a slot can
    // outlive the grid's hold on it.
    void bindData(Challenge* challenge, int cardIndex);

    Challenge* getChallenge() const { return _challenge.get(); }
    int getCardIndex() const { return _cardIndex; }
    bool isCompleted() const { return _completed; }
    bool isClickLocked() const { return _clickLocked; }
    // The card shown; null while no piece is collected.
    ChallengeCard* getCard() const { return _card.get(); }
    engine::ui::Scale9Sprite* getBackground() const { return _bg.get(); }

private:
    void onClick();

    engine::RefPtr<Challenge> _challenge;
    int _cardIndex = 0;
    engine::ChildRef<ChallengeCard> _card;
    bool _completed = false;
    bool _clickLocked = false;
    engine::ChildRef<engine::ui::Scale9Sprite> _bg;
};

class ChallengeListView : public engine::Node, public kavren::TableViewDataSource {
public:
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 288;

    ChallengeListView() = default;
    ~ChallengeListView() override;
    std::string getDescription() const override { return "ChallengeListView"; }

    bool init(const engine::Size& size);
    using engine::Node::init;

    // Shows `challenge`'s cards from the first row.
    void bindChallenge(Challenge* challenge);

    int numOfSections() override { return 1; }
    int numOfCellsInSection(int section) override;
    float heightOfCell(int, int) override { return kRowHeight; }
    kavren::TableViewCell* cellAtIndex(int section, int row) override;

    Challenge* getChallenge() const { return _challenge.get(); }
    kavren::TableView* getTableView() const { return _tableView.get(); }

private:
    engine::ChildRef<kavren::TableView> _tableView;
    engine::RefPtr<Challenge> _challenge;
};

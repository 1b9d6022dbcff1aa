#pragma once
// The special list's last row while its catalogue has more puzzles on the server: a spinning
// loading image. Main thread only.
#include <string>

#include "engine/scene/ChildRef.h"
#include "framework/widget/views/TableView.h"

namespace engine {
class Sprite;
}

class MoreSpecialPuzzleCell : public kavren::TableViewCell {
public:
    static constexpr const char* kLoadingImage = "loading.png";
    static constexpr float kQuarterTurnSeconds = 0.2f;

    MoreSpecialPuzzleCell() = default;
    ~MoreSpecialPuzzleCell() override = default;
    std::string getDescription() const override { return "MoreSpecialPuzzleCell"; }

    bool init() override;
    // The spin starts over.
    void showLoadingAnimation();

    engine::Sprite* getLoadingSprite() const { return _loading.get(); }

private:
    engine::ChildRef<engine::Sprite> _loading;
};

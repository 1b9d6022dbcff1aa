#pragma once
// The row of stage dots at the top of the level scene: done dots up to the current stage joined
// by a green line, grey dots after it on a grey line, and a numbered marker on the current stage
// that flies in at each stage start and turns into a done dot when the stage is cleared. A level
// of one stage shows its one dot centred with the marker and no line. Built by the layout
// element "StageIndicator" (233 x 36, anchored at its middle). Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/GameData.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"

namespace kavren {
class NodeMaker;
}

class StageIndicator : public engine::Node {
public:
    static constexpr float kDotCell = 36;
    static constexpr const char* kDoneDot = "game/stage_done.png";
    static constexpr const char* kGreyDot = "game/stage_grey.png";
    static constexpr const char* kMarker = "game/stage_current.png";
    static constexpr const char* kMarkerFont = "fonts/Nunito-Black.ttf";
    static constexpr float kMarkerRestScale = 0.5f;

    StageIndicator() = default;
    std::string getDescription() const override { return "StageIndicator"; }

    bool init() override;
    // Dots, lines and marker for the data's stage; with `animated` the marker flies in.
    void bindData(GameData* data, bool animated);
    // The marker for the current stage, added to the indicator.
    engine::Node* createCurStageIndicator(GameData* data);
    // Rebuilt from scratch, the marker flying in.
    void showNextStage(GameData* data);
    // The marker becomes a done dot; nothing without a marker.
    void runStageClearAnim();

    engine::Node* getMarker() const { return _marker.get(); }
    // Centre of dot i of n.
    engine::Vec2 dotPosition(int index, int count) const;

    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    engine::ChildRef<engine::Node> _marker;
};

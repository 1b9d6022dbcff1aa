#pragma once
// A progress ring that fills clockwise from the top, either drawn (50 quadrilaterals between the
// inner and outer radius, track colour under progress colour) or made of a track image: the
// image tinted with the track colour under a radial progress timer of the same image tinted with
// the progress colour, both scaled to the outer diameter.
// Progress is a fraction, 0 to 1, for both kinds: the drawn ring fills int(progress x 50) of its
// segments, the image ring shows progress x 100 percent. Values outside [0, 1] show as the
// nearer end.
// Children exist only after setOptions, which rebuilds them; the content size is the outer
// diameter and the anchor the middle. Made with kavren::make<CircularProgress>(parent).
// Layout element "CircularProgress": "innerRadius", "outterRadius" (0 when absent), "trackColor",
// "progressColor" (white when absent), "trackImg" as the options, then "progress" (0 when absent).
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace kavren {

class NodeMaker;

class CircularProgress : public engine::Node {
public:
    static constexpr int kSegments = 50;

    struct Options {
        float innerRadius = 0;
        float outerRadius = 0;
        engine::Color4F trackColor;
        engine::Color4F progressColor;
        // Empty: the drawn ring. Else a frame name, or an image file when no frame has the name.
        std::string trackImage;
    };

    CircularProgress() = default;
    ~CircularProgress() override = default;
    bool init() override;
    std::string getDescription() const override { return "CircularProgress"; }

    const Options& getOptions() const { return _options; }
    void setOptions(const Options& options);
    float getProgress() const { return _progress; }
    void setProgress(float progress);

    // The children of the current options; null when that kind is not in use (or no options yet).
    engine::DrawNode* getDrawNode() const { return _drawNode; }
    engine::Sprite* getTrackSprite() const { return _trackSprite; }
    engine::Sprite* getProgressSprite() const { return _progressSprite; }
    engine::ProgressTimer* getProgressTimer() const { return _progressTimer; }

    // The engine's timer does not pass opacity to its sprite; the ring does.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // The "CircularProgress" layout element: a new ring added to no parent.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

protected:
    void createImages();
    void drawCircle();
    void drawProgressTime();
    void clear();

private:
    Options _options;
    float _progress = 0;
    engine::DrawNode* _drawNode = nullptr;
    engine::Sprite* _trackSprite = nullptr;
    engine::Sprite* _progressSprite = nullptr;  // held by the timer, not a child
    engine::ProgressTimer* _progressTimer = nullptr;
};

}  // namespace kavren

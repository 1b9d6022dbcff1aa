#pragma once
// A completed challenge card shown large with the day it was collected, opened from the card
// grid. The picture flies in from where the tapped card stood (no fly-in for a start of (0, 0)),
// lands with a light behind it and a sweep across it; any touch closes the dialog. Reports no
// result. Made with kavren::create(picture, collection time, start in world space); the caller
// adds it to the current scene at z 500. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

namespace engine {
class ParticleSystem;
}

class ChallengeCardDetailDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/challenge/challenge_card_detail_dialog.xml";
    static constexpr const char* kLightParticle = "particle/challenge_bg_light.plist";
    static constexpr const char* kSweepImage = "done/img_splashlight.png";
    static constexpr uint8_t kDimmerOpacity = 217;

    ChallengeCardDetailDialog() = default;
    ~ChallengeCardDetailDialog() override = default;
    std::string getDescription() const override { return "ChallengeCardDetailDialog"; }

    bool init(const std::string& picName, int32_t collectTime, const engine::Vec2& startPos);
    using kavren::DialogBase::init;

    // The collection day in local time, as the dialog's text shows it.
    static std::string describe(int32_t collectTime);

    void makeContent() override;
    void showEnterAnimation(float delay) override;
    using kavren::DialogBase::showEnterAnimation;
    // Any touch released, on the card or beside it.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::ParticleSystem* getLight() const { return _light.get(); }

private:
    void startLightSweep(engine::Node* pic);

    std::string _picName;
    int32_t _collectTime = 0;
    engine::Vec2 _startPos;
    engine::ChildRef<engine::ParticleSystem> _light;
};

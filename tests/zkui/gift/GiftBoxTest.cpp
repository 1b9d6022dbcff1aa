#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/sprite/Sprite.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;
using kavren::FlatButton;
using zkui::GiftBox;
using zkui::GiftSlider;

constexpr int kPlacement = 9;
constexpr int kOtherPlacement = 10;
constexpr int kAmount = 25;
const char* const kChest = "spine/box/grey_chest.skel";
const char* const kAtlas = "spine/box/grey_chest.atlas";

// Delivers video outcomes for a placement the way the app's manager does.
class TestAdManager : public kavren::exp::BaseAdManager {
public:
    const std::string& getUnitName(int) override { return _unit; }
    void sendReward(int) override {}
    bool freqCtrl(int) override { return false; }
    // The notify calls take no arguments, so the placement has to be stored before either of them
    // runs. Otherwise listeners would be told about the previous delivery's placement.
    void deliver(int placement, bool earned) {
        _placement = placement;
        earned ? notifyRewardReceived() : notifyRewardFailed();
    }

private:
    std::string _unit = "unit";
};

class GiftBoxTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // Opens a box without content and returns it ready for taps. The placement and callbacks are
    // set before opening, and the 2.5 s tick lets the opening finish and the controls appear.
    GiftBox* openBox(int claimType) {
        GiftBox* box = kavren::make<GiftBox>(scene, kChest, kAtlas);
        box->adPlacement = kPlacement;
        box->rewardCallback = [this](int amount) { paid.push_back(amount); };
        box->adClaimCallback = [this] { ++adRequests; };
        box->openSingle(nullptr, kAmount, claimType, "", 0, 0.2f, 180);
        tick(2.5f);
        return box;
    }

    engine::Node* dim(GiftBox* box) const { return box->getDimLayer(); }

    // A tap on a button, then past its click mute.
    void press(engine::Node* node) {
        tapNode(node);
        tick(0.6f);
    }

    // Picks the control the player would use for a claim type: the ad or the plain one.
    void choose(GiftBox* box, bool video) {
        // The slider type keeps its two buttons inside a GiftSlider, while the other type has them
        // directly in the dim layer under fixed names. A failed assertion here leaves only this
        // helper, not the test that called it.
        if (box->getClaimType() == GiftBox::kClaimSlider) {
            auto* slider = kavren::findChildById<GiftSlider>(dim(box), GiftBox::kSliderName);
            ASSERT_NE(slider, nullptr);
            press(video ? slider->getMainButton() : slider->getPlainButton());
        } else {
            press(kavren::findChildById(dim(box), video ? GiftBox::kAdClaimButtonName : GiftBox::kClaimButtonName));
        }
    }

    // Never handed to a box: outcomes reach the boxes through the base manager's notify calls, as
    // they would from the app's own manager.
    TestAdManager ads;
    engine::Scene* scene = nullptr;
    std::vector<int> paid;
    int adRequests = 0;
};

TEST_F(GiftBoxTest, OpensWithDimLayerAboveDialogsAndBoxInside) {
    GiftBox* box = openBox(GiftBox::kClaimX2);
    ASSERT_NE(dim(box), nullptr);
    EXPECT_EQ(dim(box)->getParent(), scene);
    EXPECT_EQ(dim(box)->getLocalZOrder(), GiftBox::kDimZOrder);
    EXPECT_EQ(dim(box)->getOpacity(), 180);
    EXPECT_EQ(box->getParent(), dim(box));
    // The box rests 150 above the centre, and its position is read after the opening move has
    // ended.
    const Vec2 target = kavren::getCenter(nullptr) + Vec2(0, 150);
    EXPECT_NEAR(box->getPosition().x, target.x, 0.01f);
    EXPECT_NEAR(box->getPosition().y, target.y, 0.01f);
    auto* open = box->getBoxAnimation()->getSkeleton()->getCurrent(1);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getAnimation()->getName(), "box_open");
    auto* adButton = kavren::findChildById<zkui::UnifiedButton>(dim(box), GiftBox::kAdClaimButtonName);
    ASSERT_NE(adButton, nullptr);
    ASSERT_NE(adButton->getAdBadge(), nullptr);
    EXPECT_TRUE(adButton->getAdBadge()->isVisible());
    EXPECT_EQ(adButton->getLabel()->getString(), "CLAIM x 2");
    EXPECT_EQ(adButton->getOpacity(), 255);
}

TEST_F(GiftBoxTest, ContentScalesInAfterDelay) {
    GiftBox* box = kavren::make<GiftBox>(scene, kChest, kAtlas);
    auto* content = engine::Node::create();
    // Claim type 2 builds no claim controls, so only the content is at work here. The 0.5 is a
    // delay in seconds and is unrelated to the starting scale of 0.5 checked below.
    box->openSingle(content, kAmount, 2, "", 0, 0.5f, 200);
    tick(0.4f);
    EXPECT_FALSE(content->isVisible());
    EXPECT_FLOAT_EQ(content->getScale(), 0.5f);
    // This brings the time to 0.7 s, past the 0.5 s delay and the short growth to full size.
    tick(0.3f);
    EXPECT_TRUE(content->isVisible());
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    EXPECT_EQ(content->getParent(), dim(box));
}

// Claim types 0 and 1 behave alike towards the ad outcomes.
class GiftClaimTest : public GiftBoxTest, public ::testing::WithParamInterface<int> {};

TEST_P(GiftClaimTest, PlainChoicePaysAmountOnce) {
    GiftBox* box = openBox(GetParam());
    choose(box, false);
    // The first choice settles the box for good: a second plain tap pays nothing, and a later tap
    // on the ad control does not even request a video.
    choose(box, false);
    choose(box, true);
    EXPECT_EQ(paid, std::vector<int>{kAmount});
    EXPECT_EQ(adRequests, 0);
}

TEST_P(GiftClaimTest, VideoPaysOnlyForOwnPlacementOnce) {
    GiftBox* box = openBox(GetParam());
    // The slider's multiplier changes as its marker moves, so it is read just before the tap that
    // stops the marker. The other type always doubles, so it pays 25 * 2 = 50.
    const int multiplier = GetParam() == GiftBox::kClaimSlider
                               ? kavren::findChildById<GiftSlider>(dim(box), GiftBox::kSliderName)->getMultiplier()
                               : 2;
    ads.deliver(kPlacement, true);  // not asked for yet
    EXPECT_TRUE(paid.empty());
    choose(box, true);
    choose(box, true);
    // Two taps make one request, because the control is ignored while a video is pending.
    EXPECT_EQ(adRequests, 1);
    ads.deliver(kOtherPlacement, true);
    ads.deliver(kOtherPlacement, false);
    EXPECT_TRUE(paid.empty());
    // Only the first matching outcome counts. The repeated success and the late failure change
    // nothing, and the plain choice below can no longer pay either.
    ads.deliver(kPlacement, true);
    ads.deliver(kPlacement, true);
    ads.deliver(kPlacement, false);
    EXPECT_EQ(paid, std::vector<int>{kAmount * multiplier});
    choose(box, false);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_P(GiftClaimTest, FailureRearmsControls) {
    GiftBox* box = openBox(GetParam());
    choose(box, true);
    // A failure ends the wait and gives the choice back. The next success then has no request to
    // belong to, while the plain control still pays the undoubled 25.
    ads.deliver(kPlacement, false);
    EXPECT_TRUE(paid.empty());
    ads.deliver(kPlacement, true);  // the failed video cannot pay late
    EXPECT_TRUE(paid.empty());
    choose(box, false);
    EXPECT_EQ(paid, std::vector<int>{kAmount});
}

// Type 2 is left out because it has no controls to tap.
INSTANTIATE_TEST_SUITE_P(ClaimTypes, GiftClaimTest, ::testing::Values(GiftBox::kClaimX2, GiftBox::kClaimSlider));

TEST_F(GiftBoxTest, SliderBoxIgnoresOutcomesItself) {
    GiftBox* box = openBox(GiftBox::kClaimSlider);
    EXPECT_EQ(kavren::findChildById(dim(box), GiftBox::kAdClaimButtonName), nullptr);
    choose(box, true);
    auto* slider = kavren::findChildById<GiftSlider>(dim(box), GiftBox::kSliderName);
    // With a slider, the box leaves ad outcomes to it. If both reacted, one video would be paid
    // twice. The slider's own handler then pays the amount times its multiplier through the box's
    // callback.
    box->onRewardReceived(kPlacement);
    EXPECT_TRUE(paid.empty());
    slider->onRewardReceived(kPlacement);
    EXPECT_EQ(paid, std::vector<int>{kAmount * slider->getMultiplier()});
}

TEST_F(GiftBoxTest, OffSceneBoxHearsNothing) {
    GiftBox* box = openBox(GiftBox::kClaimX2);
    choose(box, true);
    // The parent's hold ends with the removal below, so this reference keeps the box alive. The
    // video has been requested and the placement matches, which leaves being off the scene as the
    // only reason for not paying.
    engine::RefPtr<GiftBox> keep(box);
    box->removeFromParent();
    ads.deliver(kPlacement, true);
    EXPECT_TRUE(paid.empty());
}

TEST_F(GiftBoxTest, FactoryReplacesBuiltInControls) {
    GiftBox* box = kavren::make<GiftBox>(scene, kChest, kAtlas);
    std::vector<std::pair<int, int>> calls;
    // Set before opening, since opening is what builds the controls. The factory is called once
    // with the unmultiplied amount and the claim type, and neither built-in control is made beside
    // it.
    box->claimButtonsFactory = [&calls](int amount, int type) { calls.emplace_back(amount, type); };
    box->openSingle(nullptr, kAmount, GiftBox::kClaimX2, "", 1, 0, 180);
    tick(2.0f);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{kAmount, GiftBox::kClaimX2}}));
    EXPECT_EQ(kavren::findChildById(dim(box), GiftBox::kAdClaimButtonName), nullptr);
    EXPECT_EQ(kavren::findChildById(dim(box), GiftBox::kClaimButtonName), nullptr);
}

TEST_F(GiftBoxTest, HideClaimButtonsFadesOnlyItsOwnControls) {
    struct Case {
        int claimType;
        std::vector<const char*> faded;
    };
    const Case cases[] = {
        {GiftBox::kClaimX2, {GiftBox::kAdClaimButtonName, GiftBox::kClaimButtonName}},
        {GiftBox::kClaimSlider, {GiftBox::kSliderName}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimType);
        GiftBox* box = kavren::make<GiftBox>(scene, kChest, kAtlas);
        // Called without opening the box. The dim layer is created here too, but at a different
        // z-order from the one openSingle uses.
        box->createClaimButtons(kAmount, c.claimType, 0, "");
        EXPECT_EQ(dim(box)->getLocalZOrder(), GiftBox::kClaimOnlyDimZOrder);
        tick(2.5f);
        box->hideClaimButtons(0.2f);
        tick(0.3f);
        int faded = 0;
        // The controls are told apart by having a name; unnamed children are skipped. The count
        // below is needed because the loop would also pass if no control had been found.
        for (engine::Node* child : dim(box)->getChildren())
            if (!child->getName().empty()) {
                EXPECT_EQ(child->getOpacity(), 0) << child->getName();
                ++faded;
            }
        EXPECT_EQ(faded, static_cast<int>(c.faded.size()));
        // Hiding only fades the controls. They stay in the layer and can still be found by name.
        for (const char* name : c.faded) EXPECT_NE(kavren::findChildById(dim(box), name), nullptr);
        // Clears the scene so that the next case does not open on top of this one.
        box->dismiss();
    }
}

TEST_F(GiftBoxTest, DismissRemovesDimLayerAndBox) {
    GiftBox* box = openBox(GiftBox::kClaimX2);
    engine::RefPtr<GiftBox> keep(box);
    engine::Node* layer = dim(box);
    box->dismiss();
    // Removal is immediate and needs no tick, unlike the slider's dismiss, which fades out first.
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

class GiftSliderTest : public GiftBoxTest {
protected:
    // Builds a slider for an amount of 10 whose reward callback stores the multiplier. In these
    // tests a paid entry of 1 therefore means the plain choice, not one coin.
    GiftSlider* makeSlider() {
        auto* slider = kavren::make<GiftSlider>(scene, "", "zkui/coin/ic_btn.png", 10, GiftSlider::ButtonFactory());
        slider->onReward = [this](int multiplier) { paid.push_back(multiplier); };
        return slider;
    }
    // 0 means that the marker stands still and 1 that it runs at normal speed.
    float timeScale(GiftSlider* slider) const { return slider->getAnimation()->getSkeleton()->getTimeScale(); }
};

TEST_F(GiftSliderTest, MultiplierFollowsAnimationEvents) {
    GiftSlider* slider = makeSlider();
    EXPECT_EQ(slider->getMultiplier(), 2);
    // The main button shows the product, 10 * 2 = 20, while the separate label shows the
    // multiplier itself.
    EXPECT_EQ(slider->getMainButton()->getLabel()->getString(), "+20");
    EXPECT_EQ(slider->getMultiplierLabel()->getString(), "CLAIM x 2");
    // The default skeleton's marker passes 2, 3, 5, 5, 3, 2 in its 2 s loop.
    tick(0.5f);
    EXPECT_EQ(slider->getMultiplier(), 3);
    tick(0.5f);
    EXPECT_EQ(slider->getMultiplier(), 5);
    EXPECT_EQ(slider->getMainButton()->getLabel()->getString(), "+50");
    EXPECT_EQ(slider->getMultiplierLabel()->getString(), "CLAIM x 5");
    // The total is now 2.15 s, which is 0.15 s into the second loop, so the multiplier has
    // returned to 2.
    tick(1.15f);  // into the next loop
    EXPECT_EQ(slider->getMultiplier(), 2);
}

TEST_F(GiftSliderTest, ZeroOrSameEventValueLeavesTexts) {
    GiftSlider* slider = makeSlider();
    // A text the slider would never write: if it survives, the label was not refreshed. Zero, a
    // negative value and the current value 2 all leave it, and 4 then shows that updates still
    // work.
    slider->getMultiplierLabel()->setString("marker");
    slider->onSlideEvent(0);
    slider->onSlideEvent(-3);
    slider->onSlideEvent(2);
    EXPECT_EQ(slider->getMultiplier(), 2);
    EXPECT_EQ(slider->getMultiplierLabel()->getString(), "marker");
    slider->onSlideEvent(4);
    EXPECT_EQ(slider->getMultiplierLabel()->getString(), "CLAIM x 4");
}

TEST_F(GiftSliderTest, PauseStopsMarkerAndButtonsResumeRestarts) {
    GiftSlider* slider = makeSlider();
    tick(0.2f);
    slider->pauseAnimation();
    EXPECT_EQ(timeScale(slider), 0);
    EXPECT_FALSE(slider->getMainButton()->isEnabled());
    EXPECT_FALSE(slider->getPlainButton()->isEnabled());
    tick(1.0f);
    // A running marker would have reached a higher value in this second. Being paused at 0.2 s, it
    // still gives 2, and 0.5 s after resuming it is at 0.7 s, where the value is 3.
    EXPECT_EQ(slider->getMultiplier(), 2);
    slider->resumeAnimation();
    EXPECT_EQ(timeScale(slider), 1);
    EXPECT_TRUE(slider->getMainButton()->isEnabled());
    tick(0.5f);
    EXPECT_EQ(slider->getMultiplier(), 3);
}

TEST_F(GiftSliderTest, AdChoiceStopsMarkerUntilFailure) {
    GiftSlider* slider = makeSlider();
    slider->setPlacement(kPlacement);
    tick(1.0f);
    // The ad choice freezes the marker, so the multiplier cannot change while the video plays. The
    // failure below sets it moving again and enables the plain button, which rewards a multiplier
    // of 1.
    press(slider->getMainButton());
    EXPECT_TRUE(slider->isWaitingForAd());
    EXPECT_EQ(timeScale(slider), 0);
    ads.deliver(kPlacement, false);
    EXPECT_FALSE(slider->isClaimed());
    EXPECT_EQ(timeScale(slider), 1);
    EXPECT_TRUE(slider->getPlainButton()->isEnabled());
    press(slider->getPlainButton());
    EXPECT_EQ(paid, std::vector<int>{1});
}

TEST_F(GiftSliderTest, DismissFadesOutAndRemovesOnce) {
    GiftSlider* slider = makeSlider();
    engine::RefPtr<GiftSlider> keep(slider);
    slider->dismiss();
    // The second call during the fade has no further effect. The reference above keeps the slider
    // readable after it has removed itself.
    slider->dismiss();
    tick(0.35f);
    EXPECT_EQ(slider->getParent(), nullptr);
    EXPECT_EQ(slider->getOpacity(), 0);
}

}  // namespace

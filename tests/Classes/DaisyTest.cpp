// The mascot: the skeleton of each place, the idle cycle drawn from the shared generator, once and
// loop animations, the hint reaction's filter, delayed plays, the tap on the level dog and the
// layout element "Daisy".
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/spine/ZarvickSpine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::Vec2;

class DaisyTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        stats_test::clearSent();
    }

    Daisy* makeDog(Daisy::Place place, const Vec2& at = {375, 600}) {
        Daisy* dog = kavren::make<Daisy>(_scene, place);
        if (dog) dog->setPosition(at);
        return dog;
    }

    // What the dog shows on its track; "" when nothing plays.
    static std::string playing(const Daisy* dog) {
        engine::spine::TrackEntry* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
        return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
    }
    static bool looping(const Daisy* dog) {
        engine::spine::TrackEntry* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
        return entry && entry->getLoop();
    }
    static float duration(const Daisy* dog, const std::string& name) {
        const auto* animation = dog->getSkeleton()->getSkeleton()->findAnimation(name);
        return animation ? animation->getDuration() : -1;
    }

    static int clickDogEvents() {
        int n = 0;
        for (const auto& sent : stats_test::sentTo("firebase")) n += sent.name == "Click_dog";
        return n;
    }

    // The middle of the tap area as the player sees it.
    static Vec2 tapPoint(const Daisy* dog) {
        return dog->convertToWorldSpace({Daisy::kTapArea.getMidX(), Daisy::kTapArea.getMidY()});
    }

    engine::Scene* _scene = nullptr;
};

struct PlaceCase {
    const char* text;
    Daisy::Place place;
    const char* skeleton;
    std::vector<const char*> animations;  // what the place plays
};

const std::vector<PlaceCase>& placeCases() {
    static const std::vector<PlaceCase> cases = {
        {"loading", Daisy::kPlaceLoading, "spine/dog/loading.skel", {"loading_loop"}},
        {"", Daisy::kPlaceGame, "spine/dog/game_dog.skel",
         {"idle_normal", "idle_left_up", "idle_middle_up", "idle_right_up", "idle_think", "click_left_down",
          "click_middle_down", "click_right_down", "click_surprise", "click_dog", "click_hint_start",
          "click_hint_loop", "click_hint_end", "event_bubble", "event_collect"}},
        {"stageWin", Daisy::kPlaceStageWin, "spine/dog/stage_done.skel", {"stage_done_start", "stage_done_loop"}},
        {"levelWin", Daisy::kPlaceLevelWin, "spine/dog/game_done.skel", {"game_done_loop"}},
        {"popup", Daisy::kPlacePopup, "spine/dog/popup.skel", {"pause", "exit_game", "almost_there"}},
        {"exitLevel", Daisy::kPlaceExitLevel, "spine/dog/popup_exit_level.skel", {"popup_exit_level"}},
        {"logo", Daisy::kPlaceLogo, "spine/dog/logo.skel", {"logo_loop"}},
        {"specialDone", Daisy::kPlaceSpecialDone, "spine/dog/special_done.skel",
         {"special_done_loop", "special_game_done_loop"}},
        {"specialRepeatPlay", Daisy::kPlaceSpecialRepeatPlay, "spine/dog/special_repeat_done.skel",
         {"special_done_loop", "special_game_done_loop"}},
        {"tutorial", Daisy::kPlaceGame, "spine/dog/game_dog.skel", {}},
        {"LOADING", Daisy::kPlaceGame, "spine/dog/game_dog.skel", {}},
    };
    return cases;
}

TEST_F(DaisyTest, LayoutTextsNameThePlacesAndEachPlaceLoadsItsSkeletonWithItsAnimations) {
    for (const PlaceCase& c : placeCases()) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(Daisy::placeFromString(c.text), c.place);
        Daisy* dog = makeDog(c.place);
        ASSERT_NE(dog, nullptr);
        EXPECT_EQ(dog->getSkeleton()->getSkeletonFile(), c.skeleton);
        EXPECT_EQ(dog->getSkeleton()->getAtlasFile(), "spine/dog/dog.atlas");
        EXPECT_TRUE(dog->getSkeleton()->getSkeleton()->isLoaded());
        for (const char* name : c.animations) EXPECT_GT(duration(dog, name), 0) << name;
    }
    Daisy* tutorial = makeDog(Daisy::kPlaceTutorial);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getSkeleton()->getSkeletonFile(), "spine/dog/tutorial.skel");
    EXPECT_GT(duration(tutorial, "tutorial_loop"), 0);
    EXPECT_GT(duration(tutorial, "tutorial_fadeout"), 0);
}

TEST_F(DaisyTest, OnlyTheStageResultDogStartsAnAnimationOfItsOwn) {
    for (int p = Daisy::kPlaceLoading; p <= Daisy::kPlaceSpecialRepeatPlay; ++p) {
        Daisy* dog = makeDog(static_cast<Daisy::Place>(p));
        ASSERT_NE(dog, nullptr);
        EXPECT_EQ(playing(dog), p == Daisy::kPlaceStageWin ? "stage_done_start" : "") << "place " << p;
    }
}

TEST_F(DaisyTest, TheIdleCycleWaitsADrawnDelayThenPlaysTheDrawnPickAndStartsAgain) {
    const char* picks[] = {"idle_left_up", "idle_middle_up", "idle_right_up"};
    for (uint32_t seed : {7u, 2024u, 99991u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Daisy* dog = makeDog(Daisy::kPlaceGame);
        std::mt19937 same(seed);
        const double delay = 3.0 + 7.0 * static_cast<double>(same()) / 4294967296.0;
        const int pick = std::uniform_int_distribution<int>(0, 2)(same);
        engine::Random::seed(seed);
        dog->play(Daisy::kAnimIdle);

        EXPECT_EQ(playing(dog), "idle_normal");
        EXPECT_TRUE(looping(dog));
        tick(static_cast<float>(delay) - 0.05f);
        EXPECT_EQ(playing(dog), "idle_normal");
        tick(0.1f);
        EXPECT_EQ(playing(dog), picks[pick]);
        EXPECT_FALSE(looping(dog));
        tick(duration(dog, picks[pick]) + 0.05f);
        EXPECT_EQ(playing(dog), "idle_normal");
        EXPECT_TRUE(dog->isScheduled(Daisy::kIdleRandomKey));
        dog->removeFromParent();
    }
}

TEST_F(DaisyTest, OnceAnimationsReturnToTheIdleCycleAndLoopsRepeat) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->play(Daisy::kAnimClickSurprise);
    EXPECT_EQ(playing(dog), "click_surprise");
    EXPECT_FLOAT_EQ(dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack)->getMixDuration(), 0.5f);
    tick(duration(dog, "click_surprise") + 0.05f);
    EXPECT_EQ(playing(dog), "idle_normal");
    EXPECT_TRUE(dog->isScheduled(Daisy::kIdleRandomKey));

    Daisy* home = makeDog(Daisy::kPlaceLogo);
    home->play(Daisy::kAnimLogoLoop);
    tick(3 * duration(home, "logo_loop"));
    EXPECT_EQ(playing(home), "logo_loop");
    EXPECT_TRUE(looping(home));
}

TEST_F(DaisyTest, OnlyTheCompletionOfTheEntryItStartedRunsTheAction) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    int first = 0, second = 0;
    dog->playAnimation("click_left_down", [&] { ++first; });
    tick(0.2f);
    dog->playAnimation("click_right_down", [&] { ++second; });
    tick(duration(dog, "click_right_down") + 0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A loop set straight on the skeleton completes every cycle; none of those is the single play.
    int third = 0;
    dog->playAnimation("click_surprise", [&] { ++third; });
    dog->getSkeleton()->setAnimation(Daisy::kTrack, "idle_normal", true);
    tick(4 * duration(dog, "idle_normal"));
    EXPECT_EQ(third, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(DaisyTest, ThePlacesOwnAnimationsPlayAsTheirKindSays) {
    struct Case {
        Daisy::Place place;
        Daisy::Animation animation;
        const char* name;
        bool loop;
    };
    const Case cases[] = {
        {Daisy::kPlaceLoading, Daisy::kAnimLoadingLoop, "loading_loop", true},
        {Daisy::kPlaceTutorial, Daisy::kAnimTutorialLoop, "tutorial_loop", true},
        {Daisy::kPlaceTutorial, Daisy::kAnimTutorialFadeout, "tutorial_fadeout", false},
        {Daisy::kPlacePopup, Daisy::kAnimPause, "pause", true},
        {Daisy::kPlacePopup, Daisy::kAnimExitGame, "exit_game", true},
        {Daisy::kPlacePopup, Daisy::kAnimAlmostThere, "almost_there", true},
        {Daisy::kPlaceExitLevel, Daisy::kAnimPopupExitLevel, "popup_exit_level", true},
        {Daisy::kPlaceStageWin, Daisy::kAnimStageDoneLoop, "stage_done_loop", true},
        {Daisy::kPlaceLevelWin, Daisy::kAnimGameDoneLoop, "game_done_loop", true},
        {Daisy::kPlaceSpecialDone, Daisy::kAnimSpecialDoneLoop, "special_done_loop", true},
        {Daisy::kPlaceSpecialDone, Daisy::kAnimSpecialGameDoneLoop, "special_game_done_loop", true},
        {Daisy::kPlaceGame, Daisy::kAnimEventBubble, "event_bubble", false},
        {Daisy::kPlaceGame, Daisy::kAnimEventCollect, "event_collect", false},
        {Daisy::kPlaceGame, Daisy::kAnimIdleThink, "idle_think", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Daisy* dog = makeDog(c.place);
        dog->play(c.animation);
        EXPECT_EQ(playing(dog), c.name);
        EXPECT_EQ(looping(dog), c.loop);
    }
    // The fade-out of the tutorial dog is a single play that goes nowhere afterwards.
    Daisy* tutorial = makeDog(Daisy::kPlaceTutorial);
    tutorial->play(Daisy::kAnimTutorialFadeout);
    tick(duration(tutorial, "tutorial_fadeout") + 0.5f);
    EXPECT_FALSE(tutorial->isScheduled(Daisy::kIdleRandomKey));
}

TEST_F(DaisyTest, ValuesOutsideTheTableDoNothing) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->play(Daisy::kAnimClickSurprise);
    for (int value : {22, 40, -1}) {
        dog->play(static_cast<Daisy::Animation>(value));
        EXPECT_EQ(playing(dog), "click_surprise") << value;
    }
    dog->play(static_cast<Daisy::Animation>(22), 0.1f);
    tick(0.2f);
    EXPECT_EQ(playing(dog), "click_surprise");
}

TEST_F(DaisyTest, TheLatestDelayedPlayWins) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->play(Daisy::kAnimClickLeftDown, 1.0f);
    dog->play(Daisy::kAnimClickRightDown, 0.5f);
    tick(0.45f);
    EXPECT_EQ(playing(dog), "");
    tick(0.1f);
    EXPECT_EQ(playing(dog), "click_right_down");
    tick(0.5f);  // past the first request's second
    EXPECT_EQ(playing(dog), "click_right_down");
    tick(1.0f);
    EXPECT_EQ(playing(dog), "idle_normal");
}

TEST_F(DaisyTest, AnsweredTapPlaysClickDogSendsTheEventAndLocksFor2Point5Seconds) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    tap(tapPoint(dog));
    EXPECT_EQ(playing(dog), "click_dog");
    EXPECT_EQ(clickDogEvents(), 1);
    EXPECT_FALSE(dog->canClick());

    dog->play(Daisy::kAnimIdleNormal);
    tick(1.0f);
    tap(tapPoint(dog));
    EXPECT_EQ(playing(dog), "idle_normal");
    EXPECT_EQ(clickDogEvents(), 1);

    tick(1.6f);
    EXPECT_TRUE(dog->canClick());
    tap(tapPoint(dog));
    EXPECT_EQ(playing(dog), "click_dog");
    EXPECT_EQ(clickDogEvents(), 2);
}

TEST_F(DaisyTest, TapsOutsideTheAreaOrOnOtherPlacesAreNotAnswered) {
    Daisy* game = makeDog(Daisy::kPlaceGame, {200, 600});
    Daisy* popup = makeDog(Daisy::kPlacePopup, {550, 600});
    tap(game->convertToWorldSpace({Daisy::kTapArea.getMaxX() + 5, Daisy::kTapArea.getMidY()}));
    tap(game->convertToWorldSpace({Daisy::kTapArea.getMidX(), Daisy::kTapArea.getMinY() - 5}));
    tap(tapPoint(popup));
    EXPECT_EQ(clickDogEvents(), 0);
    EXPECT_TRUE(game->canClick());
    EXPECT_EQ(playing(game), "");
}

TEST_F(DaisyTest, TheTapReachesTheSceneBelowTheDog) {
    int sceneTouches = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++sceneTouches;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, _scene);
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    tap(tapPoint(dog));
    EXPECT_EQ(clickDogEvents(), 1);
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(DaisyTest, TheTapAreaFollowsTheDogsTransform) {
    Daisy* dog = makeDog(Daisy::kPlaceGame, {100, 400});
    dog->setScale(2);
    struct Case {
        Vec2 world;
        bool inside;
    };
    const Case cases[] = {
        {{100 - 164 + 1, 400 - 264 + 1}, true},
        {{100 + 136 - 1, 400 + 80 - 1}, true},
        {{100 - 164 - 2, 400}, false},
        {{100 + 136 + 2, 400}, false},
        {{100, 400 + 80 + 2}, false},
        {{100, 400 - 264 - 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dog->canClickDog(c.world), c.inside) << c.world.x << "," << c.world.y;
}

TEST_F(DaisyTest, TheHintReactionLetsOnlyItsOwnAnimationsTheCycleAndLoopsThrough) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->playClickHintAnimation();
    EXPECT_TRUE(dog->isHintReactionRunning());
    EXPECT_EQ(playing(dog), "click_hint_start");
    tick(duration(dog, "click_hint_start") + 0.05f);
    EXPECT_EQ(playing(dog), "click_hint_loop");
    EXPECT_TRUE(looping(dog));

    for (Daisy::Animation a : {Daisy::kAnimIdleNormal, Daisy::kAnimIdleMiddleUp, Daisy::kAnimIdleThink,
                               Daisy::kAnimClickLeftDown, Daisy::kAnimClickMiddleDown, Daisy::kAnimClickRightDown,
                               Daisy::kAnimClickSurprise, Daisy::kAnimEventBubble, Daisy::kAnimEventCollect}) {
        dog->play(a);
        EXPECT_EQ(playing(dog), "click_hint_loop") << "animation " << a;
    }
    // An answered tap shows nothing new, but still reports and locks.
    tap(tapPoint(dog));
    EXPECT_EQ(playing(dog), "click_hint_loop");
    EXPECT_EQ(clickDogEvents(), 1);
    EXPECT_FALSE(dog->canClick());

    dog->play(Daisy::kAnimIdle);
    EXPECT_EQ(playing(dog), "idle_normal");
    EXPECT_TRUE(dog->isHintReactionRunning());
}

TEST_F(DaisyTest, StoppingTheHintReactionPlaysItsEndThenTheCycle) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->playClickHintAnimation();
    tick(1.0f);
    dog->stopClickHintAnimation();
    EXPECT_EQ(playing(dog), "click_hint_end");
    EXPECT_TRUE(dog->isHintReactionRunning());
    tick(duration(dog, "click_hint_end") + 0.05f);
    EXPECT_FALSE(dog->isHintReactionRunning());
    EXPECT_EQ(playing(dog), "idle_normal");
    EXPECT_TRUE(dog->isScheduled(Daisy::kIdleRandomKey));
    dog->play(Daisy::kAnimClickSurprise);
    EXPECT_EQ(playing(dog), "click_surprise");
}

TEST_F(DaisyTest, StoppingWithoutAHintReactionDoesNothing) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->play(Daisy::kAnimClickSurprise);
    tick(0.2f);
    dog->stopClickHintAnimation();
    EXPECT_EQ(playing(dog), "click_surprise");
    EXPECT_FALSE(dog->isHintReactionRunning());
}

TEST_F(DaisyTest, APausedDogFreezesAndGoesOnWhenResumed) {
    Daisy* dog = makeDog(Daisy::kPlaceGame);
    dog->play(Daisy::kAnimClickSurprise);
    tick(0.3f);
    auto* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    const float before = entry->getTrackTime();
    dog->pauseAnimation();
    tick(3.0f);
    EXPECT_EQ(playing(dog), "click_surprise");
    EXPECT_FLOAT_EQ(entry->getTrackTime(), before);
    dog->resumeAnimation();
    tick(duration(dog, "click_surprise"));
    EXPECT_EQ(playing(dog), "idle_normal");
}

TEST_F(DaisyTest, ARemovedDogCancelsItsTimersAndDelayedPlays) {
    engine::RefPtr<Daisy> dog(makeDog(Daisy::kPlaceGame));
    dog->play(Daisy::kAnimIdle);
    dog->play(Daisy::kAnimClickSurprise, 1.0f);
    dog->removeFromParent();
    EXPECT_FALSE(dog->isScheduled(Daisy::kIdleRandomKey));
    EXPECT_EQ(dog->getNumberOfRunningActions(), 0u);
}

TEST_F(DaisyTest, TheLayoutElementReadsPlaceAndAnimation) {
    struct Case {
        const char* xml;
        Daisy::Place place;
        const char* playing;
    };
    const Case cases[] = {
        {"<Daisy id=\"daisy\"/>", Daisy::kPlaceGame, ""},
        {"<Daisy id=\"daisy\" animation=\"idle\"/>", Daisy::kPlaceGame, "idle_normal"},
        {"<Daisy id=\"daisy\" place=\"levelWin\" animation=\"levelWinLoop\"/>", Daisy::kPlaceLevelWin,
         "game_done_loop"},
        {"<Daisy id=\"daisy\" place=\"specialDone\" animation=\"specialDone\"/>", Daisy::kPlaceSpecialDone,
         "special_done_loop"},
        {"<Daisy id=\"daisy\" place=\"popup\" animation=\"pause\"/>", Daisy::kPlacePopup, ""},
        {"<Daisy id=\"daisy\" place=\"logo\" animation=\"\"/>", Daisy::kPlaceLogo, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        engine::Node* root = kavren::makeNodeWithXmlData(_scene, c.xml, nlohmann::json::object());
        auto* dog = dynamic_cast<Daisy*>(root);
        ASSERT_NE(dog, nullptr);
        EXPECT_EQ(dog->getName(), "daisy");
        EXPECT_EQ(dog->getPlace(), c.place);
        EXPECT_EQ(playing(dog), c.playing);
        root->removeFromParent();
    }
}

TEST_F(DaisyTest, TheLayoutsLevelDogAnswersTaps) {
    engine::Node* root = kavren::makeNodeWithXmlData(_scene, "<Daisy id=\"daisy\"/>", nlohmann::json::object());
    auto* dog = dynamic_cast<Daisy*>(root);
    ASSERT_NE(dog, nullptr);
    dog->setPosition(375, 600);
    tap(tapPoint(dog));
    EXPECT_EQ(playing(dog), "click_dog");
    EXPECT_EQ(clickDogEvents(), 1);
}

}  // namespace

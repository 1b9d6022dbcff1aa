// The dialog of a level out of hearts, as the player meets it: its content and the tip's place,
// the tip through the checked formatter (a bad translation falls back), the enter animation,
// the revive that only the video of placement 7 pays and pays once, and the retry under a new
// loader on the same level data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/Daisy.h"
#include "Classes/FailDialog.h"
#include "Classes/GameData.h"
#include "Classes/GameLoader.h"
#include "Melvo/Classes/zkui/reward/CongratsWord.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "engine/label/RichText.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "engine/spine/AnimationState.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PuzzleContent.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::RichElement;
using engine::RichElementText;

// The placements of the interstitials and videos asked of the mediation, in order.
std::vector<int> adsShown() {
    // Both the argument's place and its type are relied on: `at(0)` and `std::get<int32_t>` throw
    // if a call carries no placement or another type, so a changed signature stops the test
    // instead of yielding a short list.
    std::vector<int> placements;
    for (const engine::JavaCall& call : engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd"))
        placements.push_back(std::get<int32_t>(call.args.at(0)));
    return placements;
}

// The text of a rich text's runs, and the colour of the run holding `part`.
std::string richText(engine::RichText* rich, const std::string& part = "", engine::Color3B* colour = nullptr) {
    // Elements that are not text are skipped, so the result is the sentence as read, without its
    // markup. `colour` is written when a run holds the whole of `part`; a phrase split over two
    // runs leaves it untouched, and with several matches the last one wins.
    std::string text;
    for (RichElement* e : rich->getElements())
        if (e->getType() == RichElement::Type::TEXT) {
            auto* run = static_cast<RichElementText*>(e);
            text += run->getText();
            if (colour && !part.empty() && run->getText().find(part) != std::string::npos) *colour = run->getColor();
        }
    return text;
}

// A level of two stages with two goals apiece, on which each test opens the dialog. The fixture
// records the results the dialog reports and keeps the dialog alive after it has left its scene,
// so a test can still ask for its parent.
class FailDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tip is compared as text, so the string tables have to be in place before a dialog is
        // made.
        kavren::loadStrings();
        _puzzle = play_content::puzzleWithContent({{"stages", {{1, 2}, {3, 4}}}, {"links", nlohmann::json::array()}},
                                                  play_content::itemMaps(4));
        _data = engine::adoptRef(new GameData(_puzzle.get()));
        // The stage comes first: loadGoals() takes the goals of the stage that loadStage() has
        // set.
        _data->loadStage();
        _data->loadGoals();
    }
    // Starts a scene on the first call and uses it again on later ones, so a test can open several
    // dialogs in one scene. A dialog that cannot be made is recorded as a failure and returned as
    // null.
    FailDialog* open() {
        if (!_scene) _scene = runScene();
        auto* dialog = kavren::create<FailDialog>(_data.get(), false);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        _held = dialog;
        dialog->setCallback([this](int result) { _results.push_back(result); });
        _scene->addChild(dialog, kavren::kDialogZOrder);
        return dialog;
    }
    // Plays the mediation's callbacks by hand, in the order start, completed, closed for a paid
    // video and start, failed for one that pays nothing. The placement is not passed here: it is
    // the one AdManager holds from the tap on the button.
    void videoEnds(bool earned) {
        AdManager* ads = AdManager::shared();
        ads->onRewardAdStarted();
        if (earned) {
            ads->onRewardAdCompleted();
            ads->onRewardAdClosed();
        } else {
            ads->onRewardAdFailed();
        }
    }
    // Counts the loaders that are direct children of the scene and checks on the way that they
    // carry this level's data and stand at dialog depth. It reads `_scene`, so open() must have
    // run before.
    int loaders() const {
        int n = 0;
        for (engine::Node* child : _scene->getChildren())
            if (auto* loader = dynamic_cast<GameLoader*>(child)) {
                EXPECT_EQ(loader->getData(), _data.get());
                EXPECT_EQ(loader->getLocalZOrder(), kavren::kDialogZOrder);
                ++n;
            }
        return n;
    }

    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
    // Null until the first open(); the test without a running scene depends on that.
    engine::Scene* _scene = nullptr;
    // A reference of its own, since the scene lets go of the dialog when it closes and the tests
    // read getParent() afterwards.
    engine::RefPtr<FailDialog> _held;
    // Results in the order they came. Comparing with a list of one element checks both which
    // result was reported and that it was reported once.
    std::vector<int> _results;
};

TEST_F(FailDialogTest, ShowsTheWordTheTipBetweenWordAndReviveButtonAndTheDog) {
    // Cleared before the dialog opens, because the event looked for at the end is sent as it
    // enters.
    stats_test::clearSent();
    FailDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Longer than the enter animation, which has settled after 0.3 s, so the places and opacities
    // below are final ones.
    tick(0.5f);
    EXPECT_EQ(dialog->getOpacity(), 217);
    engine::Node* content = dialog->getContent();
    ASSERT_NE(content, nullptr);

    auto* video = kavren::findChildById<zkui::UnifiedButton>(content, "btn_ad");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->getAdBadge(), nullptr);
    EXPECT_TRUE(video->getAdBadge()->isVisible());
    EXPECT_NE(kavren::findChildById<kavren::FlatButton>(content, "btn_retry"), nullptr);

    zkui::CongratsWord* word = dialog->getWord();
    ASSERT_NE(word, nullptr);
    // The word is one out of a list, so the test asks for membership and not for a fixed text.
    const auto& nearMiss = zkui::getCongrats(zkui::CongratsWord::kNearMiss);
    EXPECT_NE(std::find(nearMiss.begin(), nearMiss.end(), word->getString()), nearMiss.end());
    EXPECT_EQ(word->getTextColor(), engine::Color4B(0x33, 0x33, 0x33, 255));
    EXPECT_FLOAT_EQ(kavren::getFontSize(word), 48);
    // 217 is a distance above the content's middle here; the 217 checked before is the dimmer's
    // opacity.
    EXPECT_FLOAT_EQ(word->getPositionY(), content->getContentSize().height / 2 + 217);

    engine::RichText* tips = dialog->getTips();
    ASSERT_NE(tips, nullptr);
    engine::Color3B highlight;
    // The phrase has to lie in a single run for the highlight to be filled in; otherwise the
    // colour keeps its start value and the check on it fails.
    const std::string text = richText(tips, "1 more heart", &highlight);
    EXPECT_EQ(text, "Watch a video to get 1 more heart and keep searching!");
    EXPECT_EQ(highlight, engine::Color3B(0x35, 0xAB, 0x09));
    EXPECT_FLOAT_EQ(tips->getContentSize().width, 528);
    // Edges are worked out from the anchor, so the check holds wherever a node is anchored. A
    // button at y 200 with anchor 0.5 and height 100 has its top at 200 + 0.5 * 100 = 250.
    const float buttonTop = video->getPositionY() + (1 - video->getAnchorPoint().y) * video->getContentSize().height;
    const float wordBottom = word->getPositionY() - word->getAnchorPoint().y * word->getContentSize().height;
    EXPECT_NEAR(tips->getPositionY(), (buttonTop + wordBottom) / 2, 1e-3);
    // The scaled height is compared: a tip may be shrunk to fit the gap, but it must not reach
    // over the word or the button.
    EXPECT_LE(tips->getContentSize().height * tips->getScaleY(), wordBottom - buttonTop + 1e-3);
    EXPECT_NEAR(tips->getPositionX(), content->getContentSize().width / 2, 1e-3);

    auto* dog = kavren::findChildById<Daisy>(content, "daisy");
    ASSERT_NE(dog, nullptr);
    engine::spine::TrackEntry* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimation()->getName(), "almost_there");

    // Events without parameters or without a placement do not count. At least one is asked for, so
    // further videos reported shown do not fail the test.
    int shown = 0;
    for (const auto& sent : stats_test::sentEvents())
        shown += sent.name == "Ad_rewarded_session_show" && sent.params && sent.params->contains("placement");
    EXPECT_GE(shown, 1) << "the revive button's video is reported shown on enter";
}

TEST_F(FailDialogTest, ATipsTranslationIsCheckedBeforeItIsFilled) {
    // The rows walk down the fallback: the French tip if its format takes exactly what is filled
    // in, else the English one, else the bare key. `%s` would read the number as a text and `%ld`
    // expects a wider integer than `%d`, so both are refused although they look harmless. In the
    // last row both tables are refused and "REVIVE_TIPS" itself is shown.
    struct Case {
        const char* name;
        const char* french;    // null: the French table has no tip
        const char* english;   // null: the packed English tip
        std::string shown;
    } cases[] = {
        {"good French", "Regardez une vidéo pour <R>%d cœur</R> de plus !", nullptr,
         "Regardez une vidéo pour 1 cœur de plus !"},
        {"French taking a text", "Regardez %s pour <R>%d</R>", nullptr,
         "Watch a video to get 1 more heart and keep searching!"},
        {"French with a length modifier", "<R>%ld</R> cœur", nullptr,
         "Watch a video to get 1 more heart and keep searching!"},
        {"long French, never cut",
         "Regardez une vidéo publicitaire jusqu'au bout pour recevoir <R>%d cœur</R> de plus et continuer à chercher "
         "les objets cachés de cette image sans recommencer l'étape depuis le début.",
         nullptr,
         "Regardez une vidéo publicitaire jusqu'au bout pour recevoir 1 cœur de plus et continuer à chercher les "
         "objets cachés de cette image sans recommencer l'étape depuis le début."},
        {"both bad", "%n", "%s%s", "REVIVE_TIPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index, taken as its distance from the start of the array, gives each row a
        // directory of its own, so no row reads the tables of the one before.
        const std::string dir = writablePath() + "tips_" + std::to_string(&c - cases) + "/i18n/";
        auto* files = engine::FileUtils::getInstance();
        files->createDirectory(dir);
        nlohmann::json french = nlohmann::json::object(), english = nlohmann::json::object();
        if (c.french) french["REVIVE_TIPS"] = c.french;
        if (c.english) english["REVIVE_TIPS"] = c.english;
        ASSERT_TRUE(files->writeStringToFile(french.dump(), dir + "fr.json"));
        ASSERT_TRUE(files->writeStringToFile(english.dump(), dir + "en.json"));
        kavren::setLang(2);  // French
        kavren::loadStrings();
        // Cuts the six characters of "/i18n/": ".../tips_0/i18n/" becomes ".../tips_0". The
        // directory above the tables is what is handed over.
        kavren::setExtraStringTableDir(dir.substr(0, dir.size() - 6));

        FailDialog* dialog = open();
        // The scene's reference is enough from here to removeFromParent(), and the fixture does
        // not carry this dialog into the next row.
        _held = nullptr;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getTips(), nullptr);
        EXPECT_EQ(richText(dialog->getTips()), c.shown);
        dialog->removeFromParent();
        // The directory is a global setting; emptied so that later dialogs do not read this row's
        // tables.
        kavren::setExtraStringTableDir("");
    }
}

TEST_F(FailDialogTest, EntersScaledAndFadedThenSettles) {
    FailDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = dialog->getContent();
    // The waits add up, so the rows look at 0, 0.1, 0.2 and 0.3 s. The content starts at 0.84,
    // overshoots to 1.04 and comes back to 1, while both fades are over by the second row.
    struct Step {
        float after;  // seconds since the last row
        uint8_t dimmer, content;
        float scale;
    } steps[] = {
        {0, 0, 0, 0.84f},
        {0.1f, 217, 255, -1},
        {0.1f, 217, 255, 1.04f},
        {0.1f, 217, 255, 1.0f},
    };
    float at = 0;
    for (const Step& s : steps) {
        // The first wait is zero: it shows the state on entering, before the animation has moved
        // anything.
        tick(s.after);
        at += s.after;
        SCOPED_TRACE(at);
        EXPECT_EQ(dialog->getOpacity(), s.dimmer);
        EXPECT_EQ(content->getOpacity(), s.content);
        // A negative scale marks a row whose scale is not checked; at 0.1 s it is still on its way
        // up.
        if (s.scale > 0) {
            EXPECT_NEAR(content->getScale(), s.scale, 1e-3);
        }
    }
    // Without cascading, the content's fade would not reach the word, the tip and the buttons
    // inside it.
    EXPECT_TRUE(content->isCascadeOpacityEnabled());
}

TEST_F(FailDialogTest, NeitherTheBackKeyNorATouchOutsideClosesIt) {
    FailDialog* dialog = open();
    // Input is sent after the enter animation, so being ignored cannot be put down to a dialog
    // still moving in. The second wait gives a closing dialog time to leave before its parent is
    // checked.
    tick(0.5f);
    keyBack();
    tap({5, 5});
    tick(0.5f);
    EXPECT_EQ(dialog->getParent(), _scene);
    EXPECT_TRUE(_results.empty());
}

TEST_F(FailDialogTest, OnlyTheVideoOfPlacementSevenRevivesAndItPaysOnce) {
    // One wrong tap for each heart brings the level to zero, where the dialog would be met and
    // where a revive shows as a step from 0 to 1.
    for (int i = 0; i < GameData::kMaxHearts; ++i) _data->onWrongClick();
    ASSERT_EQ(_data->getHp(), 0);
    FailDialog* dialog = open();
    tick(0.5f);
    // Rewards of other placements can reach the dialog while it is open; they must neither report
    // a result nor give a heart.
    dialog->onRewardReceived(8);
    dialog->onRewardReceived(9);
    EXPECT_TRUE(_results.empty());
    EXPECT_EQ(_data->getHp(), 0);

    kavren::test::tapId(dialog, "btn_ad");
    // The tap sets the placement, and the reward that videoEnds() triggers is reported under it.
    EXPECT_EQ(AdManager::shared()->getPlacement(), 7);
    videoEnds(true);
    EXPECT_EQ(_results, std::vector<int>{FailDialog::kResultRevive});
    EXPECT_EQ(_data->getHp(), 1);
    // With the heart at 0 again, a second payment would show as 1. The next lines try it both
    // ways, through the mediation and by a direct call.
    _data->onWrongClick();  // the scene spends the heart meanwhile
    videoEnds(true);
    dialog->onRewardReceived(7);
    EXPECT_EQ(_results, std::vector<int>{FailDialog::kResultRevive}) << "one revive for one fail";
    EXPECT_EQ(_data->getHp(), 0);
    // The dialog leaves a moment after paying, not within the callback; `_held` keeps the pointer
    // valid for the question.
    tick(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(FailDialogTest, AVideoThatDoesNotPayLeavesTheDialogOpenForAnotherTry) {
    for (int i = 0; i < GameData::kMaxHearts; ++i) _data->onWrongClick();
    FailDialog* dialog = open();
    tick(0.5f);
    kavren::test::tapId(dialog, "btn_ad");
    videoEnds(false);
    // Long enough for the button to take a second tap and for a dialog that was closing to be
    // gone.
    tick(0.6f);
    EXPECT_EQ(dialog->getParent(), _scene);
    EXPECT_TRUE(_results.empty());
    EXPECT_EQ(_data->getHp(), 0);
    // The same dialog and button serve the second try: a failed video must not use up the one
    // revive.
    kavren::test::tapId(dialog, "btn_ad");
    videoEnds(true);
    EXPECT_EQ(_results, std::vector<int>{FailDialog::kResultRevive});
    EXPECT_EQ(_data->getHp(), 1);
}

TEST_F(FailDialogTest, RetryRestartsTheStageUnderANewLoaderOnTheSameData) {
    // The second stage, so that a retry falling back to the first one would be noticed.
    _data->setStage(1);
    for (int i = 0; i < GameData::kMaxHearts; ++i) _data->onWrongClick();
    const int retries = _data->getRetryCount();
    FailDialog* dialog = open();
    tick(0.5f);
    // Cleared once the dialog is open, so adsShown() lists what the retry itself asks for.
    engine::JavaCalls::clearCalls();
    kavren::test::tapId(dialog, "btn_retry");
    EXPECT_EQ(_results, std::vector<int>{FailDialog::kResultRetry});
    EXPECT_EQ(adsShown(), std::vector<int>{FailDialog::kRetryInterstitial});
    EXPECT_EQ(_data->getHp(), GameData::kMaxHearts);
    EXPECT_EQ(_data->getStage(), 1);
    EXPECT_EQ(_data->getRetryCount(), retries + 1);
    // Stage 1 holds the ids 3 and 4, hence two goals.
    EXPECT_EQ(_data->getCurrentGoals().size(), 2u) << "the stage's goals afresh";
    EXPECT_EQ(loaders(), 1);
    EXPECT_EQ(dialog->getParent(), _scene) << "it leaves with the old scene";

    tick(0.6f);  // past the button's click guard
    kavren::test::tapId(dialog, "btn_retry");
    // After the retry a late reward and a second tap both fall on a dialog that has already given
    // its answer: no further result, loader or counted retry.
    dialog->onRewardReceived(7);
    EXPECT_EQ(_results, std::vector<int>{FailDialog::kResultRetry});
    EXPECT_EQ(loaders(), 1);
    EXPECT_EQ(_data->getRetryCount(), retries + 1);
    EXPECT_EQ(_data->getHp(), GameData::kMaxHearts) << "no revive after a retry";
}

TEST_F(FailDialogTest, RetryWithoutARunningSceneStillRestartsTheStage) {
    // open() is not used here, since it would start a scene.
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    auto* dialog = kavren::create<FailDialog>(_data.get(), false);
    ASSERT_NE(dialog, nullptr);
    // No scene holds this dialog, so the test has to, or it could be gone before retry() returns.
    engine::RefPtr<FailDialog> held(dialog);
    dialog->setCallback([this](int result) { _results.push_back(result); });
    // Called directly, as there is no scene in which a button could be tapped. The result and the
    // counted retry must not depend on a loader finding a place.
    dialog->retry();
    EXPECT_EQ(_results, std::vector<int>{FailDialog::kResultRetry});
    EXPECT_EQ(_data->getRetryCount(), 1);
}

}  // namespace

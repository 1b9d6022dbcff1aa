/*
 * Parses and performs the script steps overlay, hint and hearts, and holds the text of the
 * built-in script that shows them off. A step first goes through parsePlayStep, which leaves the
 * sub-action in `path` and the number in `key`; performPlayStep then reads both and acts on the
 * running scene. Widgets made here are added to the scene under fixed names, and that name is the
 * only link between one step and the next, so a new scene starts without them.
 */
#include "host/PlaySteps.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "Classes/GameProps.h"
#include "Classes/GameScene.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/HintButton.h"
#include "Classes/ZindleHpWidget.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/base/Director.h"
#include "framework/base/Kavren.h"

namespace host {

namespace {

constexpr int kMaxHearts = 99;
constexpr int kMaxCoins = 1000000000;

// Takes plain decimal digits only, so signs, blanks and an empty text fail, and `value` is left
// alone on failure. Ten characters are enough for the largest limit, 1000000000; an eleventh is
// refused even if it is a leading zero.
bool parseCount(const std::string& text, int max, int& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) return false;
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 32 bits, ten digits such as 9999999999 overflow and set errno; where it has
    // 64, the comparison with `max` refuses them. Either way the cast to int below cannot lose
    // anything.
    if (errno || v > max) return false;
    value = static_cast<int>(v);
    return true;
}

// The words of `rest`, split at blanks.
std::vector<std::string> words(const std::string& rest) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < rest.size()) {
        size_t begin = rest.find_first_not_of(" \t", i);
        if (begin == std::string::npos) break;
        // The last word has no blank after it, so `end` is npos: the rest of the text is taken and
        // `i` jumps to the end. Runs of blanks give no empty words: "lose  4" becomes "lose" and
        // "4".
        size_t end = rest.find_first_of(" \t", begin);
        out.push_back(rest.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        i = end == std::string::npos ? rest.size() : end;
    }
    return out;
}

// Null when there is no scene, no child of that name, or a child of another type.
template <class T>
T* widgetOnScene(engine::Scene* scene, const char* name) {
    return scene ? dynamic_cast<T*>(scene->getChildByName(name)) : nullptr;
}

// Flashes the hint button, or sets the coins and makes sure a button is there. The button is
// looked for in order: the level's own, the special play scene's, then one that an earlier hint
// step added.
bool performHint(const ScriptStep& step, engine::Scene* scene, std::string& outcome, std::string& error) {
    // A play scene has its own hint button.
    GameScene* level = GameScene::getCurrent();
    SpecialGameScene* special = SpecialGameScene::getCurrent();
    auto* button = level     ? level->getHintButton()
                   : special ? special->getHintButton()
                             : widgetOnScene<HintButton>(scene, kHostHintName);
    // Flashing never makes a button and leaves the coins as they are, so it needs one from the
    // scene or an earlier step.
    if (step.path == "flash") {
        if (!button) {
            error = "there is no hint button to flash (show one with hint COINS)";
            return false;
        }
        button->runFlashAnimation();
        outcome = "hint button flashes";
        return true;
    }
    zkui::PropStore* props = setUpDefaultPropStore();
    // The store is changed by a difference, not set: with 400 coins, hint 250 adds -150.
    props->add(zkui::kPropTypeCoin, step.key - props->get(zkui::kPropTypeCoin), zkui::kPropChangeWayTest);
    if (!button) {
        // Made only after the coins have changed, so a new button is built with the balance
        // already in place.
        button = kavren::make<HintButton>(nullptr);
        if (!button) {
            error = "the hint button cannot be made";
            return false;
        }
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        button->setPosition(visible.width - 110, 150);
        // The name lets the next hint step find this button instead of adding a second.
        scene->addChild(button, 10, kHostHintName);
    }
    outcome = std::to_string(step.key) + " coins, hint button shows \"" + button->getPriceLabel()->getString() + "\"";
    return true;
}

// Sets, lowers or restores the counter that an earlier hearts step put on the scene, and makes it
// if a plain count finds none. Play scenes are refused first, before anything is looked up or
// changed.
bool performHearts(const ScriptStep& step, engine::Scene* scene, std::string& outcome, std::string& error) {
    if (GameScene::getCurrent() || SpecialGameScene::getCurrent()) {
        error = std::string(GameScene::getCurrent() ? "the level scene" : "the special play scene") +
                " counts its own hearts: a wrong tap (miss) loses one";
        return false;
    }
    auto* hearts = widgetOnScene<ZindleHpWidget>(scene, kHostHeartsName);
    // An empty path is the plain count, which may create the counter. This check is also what lets
    // the lose and revive branches use `hearts` without testing it again.
    if (!step.path.empty() && !hearts) {
        error = "there is no hearts counter (show one with hearts N)";
        return false;
    }
    // The number is what remains, not how many are lost: after hearts 5, "hearts lose 4" takes the
    // counter to 4.
    if (step.path == "lose") {
        hearts->loseHp(step.key);
        outcome = "a heart is lost, " + std::to_string(step.key) + " left";
    } else if (step.path == "revive") {
        hearts->revive(step.key);
        outcome = "hearts come back, " + std::to_string(step.key) + " now";
    } else if (hearts) {
        hearts->setCurHp(step.key);
        outcome = "hearts counter shows " + std::to_string(step.key);
    } else {
        hearts = kavren::make<ZindleHpWidget>(nullptr, step.key);
        if (!hearts) {
            error = "the hearts counter cannot be made";
            return false;
        }
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        hearts->setPosition(100, visible.height - 100);
        scene->addChild(hearts, 10, kHostHeartsName);
        outcome = "hearts counter shown with " + std::to_string(step.key);
    }
    return true;
}

}  // namespace

// The order of the lines matters. The flash needs the button from "hint 250", and lose and revive
// need the counter from "hearts 5", all on the scene that the push opens. The waits give
// animations time to run before their picture is taken.
std::string playWidgetsScriptText() {
    return "# The mascot in each place, the level's hint button and hearts counter, the loading overlay.\n"
           "push " + std::string(kPlayWidgetsLayout) + "\n"
           "wait 0.5\n"
           "snapshot playwidgets/places.svg\n"
           "hint 250\n"
           "hearts 5\n"
           "snapshot playwidgets/hud.svg\n"
           "hint 40\n"
           "snapshot playwidgets/hint_ad.svg\n"
           "hint flash\n"
           "wait 0.5\n"
           "snapshot playwidgets/hint_flash.svg\n"
           "hearts lose 4\n"
           "wait 0.5\n"
           "snapshot playwidgets/hearts_lost.svg\n"
           "hearts revive 5\n"
           "wait 0.35\n"
           "snapshot playwidgets/hearts_revived.svg\n"
           "overlay\n"
           "wait 1.0\n"
           "snapshot playwidgets/overlay.svg\n";
}

bool isPlayStep(const std::string& verb) { return verb == "overlay" || verb == "hint" || verb == "hearts"; }

// Expects the verb to be set already and treats whatever is not overlay or hint as hearts. A plain
// count writes only `key`, so `path` must arrive empty; a leftover "flash" or "lose" would change
// what the step does.
std::string parsePlayStep(ScriptStep& step, const std::string& rest) {
    const std::vector<std::string> args = words(rest);
    if (step.verb == "overlay") return args.empty() ? "" : "overlay takes no arguments";
    if (step.verb == "hint") {
        if (args.size() == 1 && args[0] == "flash") {
            step.path = "flash";
            return "";
        }
        if (args.size() == 1 && parseCount(args[0], kMaxCoins, step.key)) return "";
        return "hint takes a coin balance from 0 to 1000000000 or the word flash, like hint 250";
    }
    const char* usage = "hearts takes a number of hearts from 0 to 99, or lose N or revive N, like hearts 5";
    if (args.size() == 1 && parseCount(args[0], kMaxHearts, step.key)) return "";
    if (args.size() == 2 && (args[0] == "lose" || args[0] == "revive") && parseCount(args[1], kMaxHearts, step.key)) {
        step.path = args[0];
        return "";
    }
    return usage;
}

// Checks once for a running scene, so the helpers may use it without a test. Verbs other than
// overlay and hint end in performHearts, so callers should ask isPlayStep first.
bool performPlayStep(const ScriptStep& step, std::string& outcome, std::string& error) {
    engine::Scene* scene = kavren::getCurrentScene();
    if (!scene) {
        error = "there is no scene to show " + step.verb + " on";
        return false;
    }
    if (step.verb == "overlay") {
        ZindleTransitionLayer::show();
        // No result of show() is used, so success is judged by finding the layer afterwards.
        if (!findTransitionLayer()) {
            error = "the loading overlay cannot be shown";
            return false;
        }
        outcome = "loading overlay shown";
        return true;
    }
    if (step.verb == "hint") return performHint(step, scene, outcome, error);
    return performHearts(step, scene, outcome, error);
}

}  // namespace host

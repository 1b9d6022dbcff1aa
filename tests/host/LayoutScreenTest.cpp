/*
 * Builds layout screens inside the test process and checks both the node tree and the SVG picture
 * made from it. The tests that show a screen go through showAndSnapshot, which starts a new scene,
 * builds into it, lets a second pass and returns the SVG as text for shows and showsPicture to
 * search. The failure cases take the same path but expect a message, no root and an empty scene.
 * The last test calls the parameter parser alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/widget/FlatButton.h"
#include "host/LayoutScreen.h"
#include "host/Snapshot.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

class LayoutScreenTest : public EngineTest {
protected:
    // The screen as the host shows it: built, one second of frames, then the picture.
    std::string showAndSnapshot(const std::string& path, const std::string& params, host::LayoutScreen& screen) {
        _scene = runScene();
        screen = host::buildLayoutScreen(_scene, path, params);
        tick(1.0f);
        Size size = director()->getVisibleSize();
        return host::snapshotSvg(_scene, size.width, size.height);
    }
    static bool shows(const std::string& svg, const std::string& caption) {
        // The ">" and the closing tag pin both ends of the caption, so "Play" does not match a
        // text reading "Play now".
        return svg.find(">" + caption + "</text>") != std::string::npos;
    }
    // A picture drawn from the named image (its name is the title of its drawing).
    static bool showsPicture(const std::string& svg, const std::string& image) {
        return svg.find("<title>" + image + "</title><g transform=") != std::string::npos;
    }

    // Set by showAndSnapshot and null until then, so a test may use it only after that call.
    Scene* _scene = nullptr;
};

TEST_F(LayoutScreenTest, TheDemoScreenShowsEachButtonsLabelAndIcon) {
    host::LayoutScreen screen;
    std::string svg = showAndSnapshot("layout/demo_screen.xml", R"({"greeting": "Welcome back, Mia"})", screen);
    // This has to stop the test on failure, because the lookups below start from screen.root,
    // which is null when the build failed.
    ASSERT_TRUE(screen.ok()) << screen.error;
    EXPECT_TRUE(screen.error.empty());
    EXPECT_EQ(screen.root->getParent(), _scene);

    struct Expected {
        const char* id;
        const char* text;
        const char* icon;
    };
    const Expected buttons[] = {
        {"btn_play", "Play", "demo/icon_play.png"},
        {"btn_shop", "Shop", "demo/icon_shop.png"},
        {"btn_settings", "Settings", "demo/icon_gear.png"},
    };
    for (const Expected& b : buttons) {
        SCOPED_TRACE(b.id);
        auto* button = kavren::findChildById<kavren::FlatButton>(screen.root, b.id);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->getLabel(), nullptr);
        ASSERT_NE(button->getIcon(), nullptr);
        EXPECT_EQ(button->getLabel()->getString(), b.text);
        EXPECT_EQ(button->getIcon()->getResourceName(), b.icon);
        EXPECT_TRUE(shows(svg, b.text));
        EXPECT_TRUE(showsPicture(svg, b.icon));
    }
    EXPECT_TRUE(shows(svg, "Hidden Rooms"));
    EXPECT_TRUE(shows(svg, "Welcome back, Mia"));
    EXPECT_TRUE(showsPicture(svg, "demo/photo.png"));
    EXPECT_NE(kavren::findChildById(screen.root, "buttons"), nullptr);
    EXPECT_NE(kavren::findChildById(screen.root, "card"), nullptr);
    EXPECT_NE(kavren::findChildById(screen.root, "photo_clip"), nullptr);
}

TEST_F(LayoutScreenTest, AFileOutsideTheAssetsTakesItsParameters) {
    std::string path = writablePath() + "one_picture.xml";
    // The drawing's title is the image name, so finding the parameter's value in the SVG proves
    // that ${image} was replaced before the sprite was made.
    std::ofstream(path) << R"(<Container size="200,200"><Sprite id="pic" src="${image}"/></Container>)";
    host::LayoutScreen screen;
    std::string svg = showAndSnapshot(path, R"({"image": "layout/box100x50.png"})", screen);
    ASSERT_TRUE(screen.ok()) << screen.error;
    EXPECT_TRUE(showsPicture(svg, "layout/box100x50.png"));
}

struct FailureCase {
    const char* path;
    const char* params;
    const char* message;
    friend std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
        // gtest prints a failing case through this operator. params is dereferenced, so a case
        // without parameters must hold "" and not null; it then prints as "layout/none.xml: " and
        // the message.
        return out << c.path << (*c.params ? " " : "") << c.params << ": " << c.message;
    }
};

class LayoutScreenFailureTest : public LayoutScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LayoutScreenFailureTest, EveryFailureSaysWhatWentWrongAndBuildsNothing) {
    const FailureCase& c = GetParam();
    host::LayoutScreen screen;
    // The returned picture is ignored; the call is made for what it leaves in screen and _scene.
    showAndSnapshot(c.path, c.params, screen);
    EXPECT_FALSE(screen.ok());
    EXPECT_EQ(screen.root, nullptr);
    EXPECT_NE(screen.error.find(c.message), std::string::npos) << screen.error;
    // A new scene starts without children, so a count of zero shows that no half-built part was
    // left attached.
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}

// Each case checks one piece of the message, so broken.xml appears twice: once for the start and
// once for the position. The parser's own wording between them is left free.
INSTANTIATE_TEST_SUITE_P(
    Failures, LayoutScreenFailureTest,
    ::testing::Values(
        FailureCase{"layout/none.xml", "", "layout file layout/none.xml not found"},
        FailureCase{"layout/broken.xml", "", "layout file layout/broken.xml is not well-formed XML: "},
        FailureCase{"layout/broken.xml", "", " at line 1, column "},
        FailureCase{"layout/demo_screen.xml", "{oops", "--params is not valid JSON: "},
        FailureCase{"layout/demo_screen.xml", "[1, 2]", "--params must be a JSON object"},
        FailureCase{"layout/demo_screen.xml", "\"text\"", "--params must be a JSON object"},
        FailureCase{"host/unknown_root.xml", "", "no builder knows the root element type \"Dashboard\""}));

TEST_F(LayoutScreenTest, EmptyParametersAreAnEmptyObject) {
    // Starting from 5 shows that empty input overwrites the result with {} and does not merely
    // leave it untouched.
    nlohmann::json params = 5;
    std::string error;
    EXPECT_TRUE(host::parseLayoutParams("", params, error));
    EXPECT_EQ(params, nlohmann::json::object());
    // The same variables are used again, so the second parse must replace the earlier object, and
    // error must still be empty after both calls.
    EXPECT_TRUE(host::parseLayoutParams(R"({"a": [1, {"b": true}]})", params, error));
    EXPECT_EQ(params["a"][1]["b"], true);
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace engine::test

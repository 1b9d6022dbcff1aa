#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/media/ImageEncoder.h"
#include "engine/sprite/Sprite.h"
#include "host/SceneTree.h"
#include "host/Snapshot.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

class SnapshotTest : public EngineTest {};

TEST_F(SnapshotTest, ShowsBoxesImageNamesAndLabelTextsOfVisibleNodes) {
    auto* scene = runScene();
    std::vector<uint8_t> pixels(40 * 20 * 4, 255);
    ASSERT_TRUE(savePngFile(writablePath() + "box.png", pixels.data(), 40, 20));
    auto* sprite = Sprite::create(writablePath() + "box.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 200);
    scene->addChild(sprite);
    auto* label = Label::createWithSystemFont("Play <now> & win", "", 30);
    scene->addChild(label);
    auto* hidden = Label::createWithSystemFont("secret", "", 30);
    hidden->setVisible(false);
    scene->addChild(hidden);

    std::string svg = host::snapshotSvg(scene, 750, 1625);
    EXPECT_NE(svg.find("box.png"), std::string::npos);
    EXPECT_NE(svg.find("Play &lt;now&gt; &amp; win"), std::string::npos);
    EXPECT_EQ(svg.find("secret"), std::string::npos);
    // The sprite's box: centred on (100, 200), 40 x 20, y measured from the top.
    EXPECT_NE(svg.find("x=\"80.0\" y=\"1415.0\" width=\"40.0\" height=\"20.0\""), std::string::npos);

    std::string tree = host::describeTree(scene);
    EXPECT_NE(tree.find("Sprite"), std::string::npos);
    EXPECT_NE(tree.find("hidden"), std::string::npos);
}

}  // namespace
}  // namespace engine::test

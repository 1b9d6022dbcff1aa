#pragma once
// Fixture of the flat-button tests: a running scene, pictures of any size registered as frames
// of the sprite-frame cache under the names the button looks for, and the language switch.
#include <string>
#include <vector>

#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/strings/Language.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {

inline constexpr int kEnglish = 0;
inline constexpr int kArabic = 12;

// Whether the sprite shows the cache's frame `name`.
inline bool showsFrame(const engine::Sprite* sprite, const std::string& name) {
    auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return sprite && frame && sprite->isFrameDisplayed(frame);
}

class FlatButtonTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Language and underline settings are process-wide; every test starts from the same.
        setLang(kEnglish);
        FlatButton::setDefaultUnderlineConfig({2, 0, 0, 0});
        scene = runScene();
    }

    // A `width` x `height` frame named `name` in the shared cache.
    void addImage(const std::string& name, int width, int height) {
        std::string file = "pic_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
        ASSERT_TRUE(engine::savePngFile(file, rgba.data(), width, height));
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
        ASSERT_NE(texture, nullptr);
        auto* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(width), float(height)), false,
                                                  engine::Vec2::ZERO, engine::Size(float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    // The three images a background base name stands for.
    void addBackgroundImages(const std::string& base, int width, int height) {
        for (const char* look : {"_nor.png", "_click.png", "_disable.png"}) addImage(base + look, width, height);
    }

    // A button in the middle of the scene.
    FlatButton* makeButton(const std::string& icon = std::string()) {
        FlatButton* button = make<FlatButton>(scene, icon);
        if (button) button->setPosition(center());
        return button;
    }

    engine::Vec2 center() const {
        engine::Size s = director()->getVisibleSize();
        return {s.width / 2, s.height / 2};
    }

    void speak(int lang) {
        std::vector<int> langs = getSupportedLangs();
        langs.push_back(lang);
        setSupportedLangs(langs);
        setLang(lang);
        ASSERT_EQ(getLang(), lang);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace kavren::test

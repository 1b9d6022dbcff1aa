#pragma once
// Fixture of the framework widget tests: a running scene, a screen of any visible size, synthetic
// pictures whose every pixel tells where it came from, pictures registered as sprite frames, and
// layouts built by the game's maker.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {

// The colour of pixel (x, y) of a synthetic picture: red and green carry x, blue and alpha y.
inline std::vector<uint8_t> patternPixel(int x, int y) {
    return {static_cast<uint8_t>(x & 0xff), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y & 0xff),
            static_cast<uint8_t>(255 - (y >> 8))};
}

inline std::vector<uint8_t> patternRgba(int width, int height) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto pixel = patternPixel(x, y);
            rgba.insert(rgba.end(), pixel.begin(), pixel.end());
        }
    return rgba;
}

class WidgetTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // Frame and design resolution both `width` x `height`: that is the visible size.
    void setScreen(float width, float height) {
        auto* view = director()->getOpenGLView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
    }

    // A PNG of the pattern in the writable folder; its name, as files are looked up.
    std::string writePicture(int width, int height) {
        std::string name = "pic_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        auto rgba = patternRgba(width, height);
        EXPECT_TRUE(engine::savePngFile(name, rgba.data(), width, height));
        return name;
    }

    // A picture of `width` x `height` as the frame `name` of the shared cache; the frame's
    // rectangle may be trimmed smaller than its untrimmed size.
    engine::SpriteFrame* addFrame(const std::string& name, int width, int height, int trimmedWidth = 0,
                                  int trimmedHeight = 0) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(writePicture(width, height));
        EXPECT_NE(texture, nullptr);
        const float w = float(trimmedWidth > 0 ? trimmedWidth : width);
        const float h = float(trimmedHeight > 0 ? trimmedHeight : height);
        auto* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, w, h), false, engine::Vec2::ZERO,
                                                  engine::Size(float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    // An empty label in no scene, for controllers that write on one.
    static engine::Label* makeLabel() { return engine::Label::createWithSystemFont("", "", 20); }

    // An XML layout built by the game's maker under the scene.
    engine::Node* buildXml(const std::string& xml) { return makeNodeWithXmlData(scene, xml, nlohmann::json::object()); }
    template <class T = engine::Node>
    T* byId(const std::string& id) {
        return findChildById<T>(scene, id);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace kavren::test

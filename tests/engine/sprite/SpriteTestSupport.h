#pragma once
// Shared fixture of the drawable-node tests: pictures written as PNG files into the writable
// folder at test time, sprite frames on them in the shared frame cache, and a running scene.
#include <string>
#include <vector>

#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace engine::test {

class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // A `width` x `height` picture named `name` in the writable folder; the name finds it.
    std::string makePng(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
        EXPECT_TRUE(savePngFile(name, rgba.data(), width, height)) << name;
        return name;
    }

    Texture2D* makeTexture(const std::string& name, int width, int height) {
        return TextureCache::getInstance()->addImage(makePng(name, width, height));
    }

    // A frame on `texture` in the shared cache under `name`.
    SpriteFrame* addFrame(const std::string& name, Texture2D* texture, const Rect& rect, const Size& original,
                          const Vec2& offset = Vec2::ZERO, bool rotated = false) {
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    Scene* scene = nullptr;
};

}  // namespace engine::test

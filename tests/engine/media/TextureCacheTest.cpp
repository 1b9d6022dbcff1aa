/*
 * Checks the shared texture cache through its three ways in: loading by path, adding an image
 * under a caller's key, and loading asynchronously. The fixture destroys the cache singleton after
 * each test, so entry counts are exact and do not carry over. Textures come back as borrowed
 * pointers, so the tests follow ownership through reference counts, where one means the cache
 * alone. The asynchronous tests issue requests inside a main-thread callback, run it with one
 * tick, then wait for idle and compare frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/InFlight.h"
#include "engine/base/Log.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class TextureCacheTest : public test::EngineTest {
protected:
    void TearDown() override {
        // The singleton would otherwise outlive the test and its textures would upset the next
        // test's counts. It goes before the base teardown, while the engine fixture is still up.
        TextureCache::destroyInstance();
        EngineTest::TearDown();
    }
    TextureCache* cache() { return TextureCache::getInstance(); }

    // A real picture file in the writable folder.
    std::string writePicture(const std::string& name, int w, int h) {
        // Four bytes per pixel, all set to 200; a 5 by 7 picture takes 140 bytes. The tests look
        // at sizes, not at colours.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
        std::string path = writablePath() + name;
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(saveImageFile(path, rgba.data(), w, h));
        return path;
    }
};

TEST_F(TextureCacheTest, AddImageLoadsOnceAndHoldsOneReference) {
    Texture2D* texture = cache()->addImage("media/sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 48);
    EXPECT_EQ(texture->getPixelsHigh(), 40);
    EXPECT_EQ(texture->getContentSize(), Size(48, 40));
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    // The texture reports the resolved path, not the name it was asked for. Both spellings must
    // therefore lead to the same entry below.
    EXPECT_EQ(texture->getPath(), "assets/media/sheet.png");

    EXPECT_EQ(cache()->addImage("media/sheet.png"), texture);
    EXPECT_EQ(cache()->addImage("assets/media/sheet.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey("media/sheet.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey("assets/media/sheet.png"), texture);
    // The two repeated adds and two lookups retained nothing for the caller.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullAndALogLine) {
    std::string garbage = writablePath() + "garbage.png";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("not a picture", garbage));
    for (const std::string& path : {std::string("media/missing.png"), garbage}) {
        // A fresh capture for each path, so the line logged for the missing file cannot satisfy
        // the check for the undecodable one.
        LogCapture capture;
        EXPECT_EQ(cache()->addImage(path), nullptr) << path;
        EXPECT_TRUE(capture.contains("TextureCache: no texture for")) << path;
        EXPECT_EQ(cache()->getTextureForKey(path), nullptr);
    }
    // Failures leave no entry behind.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingDropsTheCacheReference) {
    // Storing the raw pointer in a RefPtr retains it, which is why the count is 2 and the texture
    // survives its removal from the cache.
    RefPtr<Texture2D> kept = cache()->addImage("media/sheet.png");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getReferenceCount(), 2u);  // the cache and this holder
    cache()->removeTexture(kept);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("media/sheet.png"), nullptr);

    // The key was dropped, so this loads anew. The assignment also releases the previous texture,
    // whose last reference was this holder.
    kept = cache()->addImage("media/sheet.png");
    cache()->removeTextureForKey("media/sheet.png");
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept = cache()->addImage(writePicture("a.png", 2, 2));
    // The returned pointer is ignored on purpose: the cache is the sole owner of this texture,
    // while the first one is also held by kept.
    cache()->addImage(writePicture("b.webp", 3, 3));
    EXPECT_EQ(cache()->getTextureCount(), 2u);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, AddsImagesUnderACallersKey) {
    std::vector<uint8_t> rgba(4 * 4 * 4, 9);
    Data png = encodePng(rgba.data(), 4, 4);
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.getBytes(), png.getSize()));

    Texture2D* texture = cache()->addImage(&image, "bg/cropped");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("bg/cropped"), texture);
    // A key that is already present returns the existing texture instead of building another from
    // the image.
    EXPECT_EQ(cache()->addImage(&image, "bg/cropped"), texture);

    // An image that was never initialised and an empty key are both refused with null.
    Image empty;
    EXPECT_EQ(cache()->addImage(&empty, "bg/empty"), nullptr);
    EXPECT_EQ(cache()->addImage(&image, ""), nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadsCallBackOnALaterTickInRequestOrder) {
    std::string local = writePicture("local.webp", 5, 7);
    // Loaded beforehand so that the batch below contains a cache hit, which must still wait its
    // turn behind the slower loads.
    ASSERT_NE(cache()->addImage(writePicture("cached.png", 1, 1)), nullptr);

    struct Answer {
        std::string name;
        Texture2D* texture;
        uint64_t frame;
    };
    std::vector<Answer> answers;
    uint64_t requestFrame = 0;
    long inFlightAfterRequests = 0;
    auto request = [&](const std::string& name, const std::string& path) {
        // The name is copied because the parameter is gone by the time the callback runs. The
        // answers vector is captured by reference and has to outlive waitIdle().
        cache()->addImageAsync(path, [&answers, name, this](Texture2D* t) {
            answers.push_back({name, t, director()->getFrameCount()});
        });
    };
    // Requested from inside a tick, as game code does.
    director()->runOnMainThread([&] {
        requestFrame = director()->getFrameCount();
        request("sheet", "media/sheet.png");
        request("missing", "media/missing.png");
        request("local", local);
        request("cached", writablePath() + "cached.png");
        request("sheet again", "media/sheet.png");
        // Counted in the same callback as the requests. Each of the five counts as work in flight,
        // the missing file and the cached one included.
        inFlightAfterRequests = InFlight::count();
    });
    // Runs the queued callback. The requests are now made, but none may be answered within that
    // same tick.
    tick(0);
    EXPECT_TRUE(answers.empty());
    EXPECT_GE(inFlightAfterRequests, 5);
    waitIdle();

    ASSERT_EQ(answers.size(), 5u);
    std::vector<std::string> order;
    for (const auto& a : answers) {
        order.push_back(a.name);
        EXPECT_GT(a.frame, requestFrame) << a.name;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sheet", "missing", "local", "cached", "sheet again"}));
    ASSERT_NE(answers[0].texture, nullptr);
    EXPECT_EQ(answers[0].texture->getContentSize(), Size(48, 40));
    EXPECT_EQ(answers[1].texture, nullptr);
    ASSERT_NE(answers[2].texture, nullptr);
    EXPECT_EQ(answers[2].texture->getContentSize(), Size(5, 7));
    EXPECT_EQ(answers[3].texture, cache()->getTextureForKey(writablePath() + "cached.png"));
    // Two requests for one path in the same batch end up sharing one texture, still with a single
    // reference.
    EXPECT_EQ(answers[4].texture, answers[0].texture);
    EXPECT_EQ(answers[0].texture->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("media/sheet.png"), answers[0].texture);
    EXPECT_EQ(InFlight::count(), 0);
}

TEST_F(TextureCacheTest, ACachedTextureStillAnswersOnALaterTick) {
    ASSERT_NE(cache()->addImage("media/sheet.png"), nullptr);
    // answerFrame stays 0 if the callback never runs, so the final comparison fails in that case
    // too.
    uint64_t requestFrame = 0, answerFrame = 0;
    director()->runOnMainThread([&] {
        requestFrame = director()->getFrameCount();
        cache()->addImageAsync("media/sheet.png", [&](Texture2D*) { answerFrame = director()->getFrameCount(); });
    });
    tick(0);
    waitIdle();
    EXPECT_GT(answerFrame, requestFrame);
}

}  // namespace
}  // namespace engine

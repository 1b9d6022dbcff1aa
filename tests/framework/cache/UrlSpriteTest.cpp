/*
 * Drives UrlSprite from setUrl to the picture on screen and back to an empty sprite. Most tests
 * add a sprite to the running scene, set a URL, call waitIdle and then read state, texture and
 * local path. A pending request holds a reference to its sprite, so several tests compare
 * reference counts before and after to show that each hold is given back. Downloads land in the
 * shared image cache, which is why a URL fetched once is later shown without a request.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/TextureCache.h"
#include "framework/cache/UrlSprite.h"
#include "tests/framework/cache/CacheTestSupport.h"

namespace kavren::test {
namespace {

constexpr const char* kSpinner = "ic_close_white.png";  // any picture of the app will do
constexpr const char* kFailedMark = "dialog/bg.png";

// Puts its sprites into the running scene, because a sprite that leaves the scene loses its URL
// and its texture.
class UrlSpriteTest : public CacheTest {
protected:
    // The scene owns the returned sprite. A test that takes it out of the scene must hold a RefPtr
    // first, or the pointer dangles.
    UrlSprite* addSprite(float width = 100, float height = 100) {
        UrlSprite* sprite = UrlSprite::create(engine::Size(width, height), "");
        director()->getRunningScene()->addChild(sprite);
        director()->tick(0);  // empties the autorelease pool, so counts read now are the lasting ones
        return sprite;
    }

    // Builds the path the same way as the loader does; it does not tell whether the file exists.
    static std::string cachedPath(const std::string& url) {
        return FileCache::getImages()->getFullName(UrlImageLoader::cacheFileName(url));
    }
};

TEST_F(UrlSpriteTest, ThreeSpritesForOneUrlMakeOneDownload) {
    std::string url = serveImage("/a.png", 40, 20);
    UrlSprite* sprites[] = {addSprite(), addSprite(), addSprite()};
    for (UrlSprite* sprite : sprites) sprite->setUrl(url);
    for (UrlSprite* sprite : sprites) EXPECT_EQ(sprite->getState(), UrlSprite::kLoading);
    waitIdle();
    EXPECT_EQ(server.requestCount(), 1u);
    for (UrlSprite* sprite : sprites) {
        EXPECT_EQ(sprite->getState(), UrlSprite::kLoaded);
        EXPECT_EQ(sprite->getLocalPath(), cachedPath(url));
        ASSERT_NE(sprite->getTexture(), nullptr);
        // Equal pointers: the picture is decoded into one texture that the three sprites share.
        EXPECT_EQ(sprite->getTexture(), sprites[0]->getTexture());
        EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 40, 20));
    }
}

TEST_F(UrlSpriteTest, CachedUrlIsShownBeforeSetUrlReturns) {
    std::string url = serveImage("/a.png", 40, 20);
    addSprite()->setUrl(url);
    waitIdle();
    UrlSprite* second = addSprite();
    unsigned before = second->getReferenceCount();
    second->setUrl(url);
    EXPECT_EQ(second->getState(), UrlSprite::kLoaded);
    EXPECT_NE(second->getTexture(), nullptr);
    // Compared without a waitIdle: whatever hold setUrl took for the request must be given back
    // before it returns.
    EXPECT_EQ(second->getReferenceCount(), before);
    EXPECT_EQ(server.requestCount(), 1u);
}

// The first URL sends a valid PNG in either case; only the HTTP status decides whether its
// download succeeds.
struct RebindCase {
    const char* name;
    int firstStatus;
};
void PrintTo(const RebindCase& c, std::ostream* os) { *os << c.name; }

class UrlSpriteRebindTest : public UrlSpriteTest, public ::testing::WithParamInterface<RebindCase> {};

TEST_P(UrlSpriteRebindTest, OnlyTheLastUrlIsAppliedAndCountsReturn) {
    server.route("GET", "/a.png",
                 imageReply(pngBytes(200, 100), GetParam().firstStatus));
    std::string urlA = server.url("/a.png");
    std::string urlB = serveImage("/b.png", 50, 80);
    UrlSprite* sprite = addSprite();
    unsigned before = sprite->getReferenceCount();
    sprite->setUrl(urlA);
    sprite->setUrl(urlB);
    // Setting a second URL does not end the first request. Both keep their hold on the sprite
    // until their own answer arrives, hence two more.
    EXPECT_EQ(sprite->getReferenceCount(), before + 2);
    waitIdle();
    EXPECT_EQ(sprite->getState(), UrlSprite::kLoaded);
    EXPECT_EQ(sprite->getUrl(), urlB);
    EXPECT_EQ(sprite->getLocalPath(), cachedPath(urlB));
    // 50 by 80 is the size of the second picture. A late first answer that was wrongly applied
    // would show as 200 by 100.
    EXPECT_EQ(sprite->getTextureRect().size, engine::Size(50, 80));
    EXPECT_EQ(sprite->getReferenceCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlSpriteRebindTest,
                         ::testing::Values(RebindCase{"FirstSucceeds", 200}, RebindCase{"FirstFails", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlSpriteTest, StaleAnswersReleaseTheSprite) {
    struct Case {
        const char* name;
        void (*makeStale)(UrlSprite*);
    };
    const Case cases[] = {
        {"left", [](UrlSprite* s) { s->removeFromParent(); }},
        {"cleared", [](UrlSprite* s) { s->clearUrl(); }},
    };
    for (const Case& c : cases) {
        // Each case has its own path. With a shared one the second case would find the file cached
        // and finish inside setUrl, before it could be made stale.
        std::string url = serveImage(std::string("/") + c.name + ".png", 40, 20);
        // Keeps the sprite alive in the "left" case, where the scene gives up its reference. The
        // count below covers this reference and the scene's.
        engine::RefPtr<UrlSprite> sprite(addSprite());
        unsigned before = sprite->getReferenceCount();
        sprite->setUrl(url);
        c.makeStale(sprite.get());
        waitIdle();
        EXPECT_EQ(sprite->getUrl(), "") << c.name;
        // kLoading is also the state of a sprite that has no URL, so nothing is in progress here.
        EXPECT_EQ(sprite->getState(), UrlSprite::kLoading) << c.name;
        EXPECT_EQ(sprite->getTexture(), nullptr) << c.name;
        unsigned parentHold = sprite->getParent() ? 1 : 0;
        // Still in the scene, the sprite must be back at the count before. Taken out, it is one
        // lower, as the scene's reference is gone too. In both cases the request has kept nothing.
        EXPECT_EQ(sprite->getReferenceCount(), before - (1 - parentHold)) << c.name;
    }
}

TEST_F(UrlSpriteTest, CorruptDownloadIsDeletedAndFetchedAgain) {
    // The download itself succeeds and is cached; only decoding fails. The sprite must delete the
    // file, or each later attempt would be answered from the cache with the same bad data.
    server.route("GET", "/a.png", engine::test::Reply::text("not a picture"));
    std::string url = server.url("/a.png");
    UrlSprite* sprite = addSprite();
    sprite->setUrl(url);
    waitIdle();
    EXPECT_EQ(sprite->getState(), UrlSprite::kFailed);
    // A sprite ignores the URL it already has, so the URL has to be cleared for the retry below to
    // do anything.
    EXPECT_EQ(sprite->getUrl(), "");
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(cachedPath(url)));

    serveImage("/a.png", 40, 20);
    sprite->setUrl(url);
    waitIdle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(sprite->getState(), UrlSprite::kLoaded);
}

// Mode 0 takes the smaller of the two ratios to the display size, mode 1 the larger. For 50 by 400
// on 100 by 100 the ratios are 2 and 0.25, so fit gives 0.25 and fill gives 2.
struct ScaleCase {
    const char* name;
    int width, height, scaleMode;
    float scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class UrlSpriteScaleTest : public UrlSpriteTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UrlSpriteScaleTest, FitsOrFillsTheDisplaySize) {
    const ScaleCase& c = GetParam();
    std::string url = serveImage("/p.png", c.width, c.height);
    UrlSprite* sprite = addSprite(100, 100);
    // Set before the URL, so that the mode is in place when the picture arrives.
    sprite->scaleMode = c.scaleMode;
    sprite->setUrl(url);
    waitIdle();
    ASSERT_EQ(sprite->getState(), UrlSprite::kLoaded);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlSpriteScaleTest,
                         ::testing::Values(ScaleCase{"WideFit", 200, 100, 0, 0.5f}, ScaleCase{"WideFill", 200, 100, 1, 1.0f},
                                           ScaleCase{"TallFit", 50, 400, 0, 0.25f},
                                           ScaleCase{"TallFill", 50, 400, 1, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlSpriteTest, LoadingThenLoadedLook) {
    std::string url = serveImage("/a.png", 40, 20);
    UrlSprite* sprite = addSprite();
    sprite->setLoadingImage(kSpinner);
    sprite->setScale9PlaceHolder(kFailedMark, engine::Rect::ZERO);
    // The gate holds back the server's answer, so the loading look can be examined for as long as
    // needed. It must be opened before waitIdle, which would otherwise wait for a request that
    // cannot end.
    auto gate = server.makeGate();
    server.route("GET", "/a.png", [&](const engine::test::SeenRequest&) {
        gate->wait();
        return imageReply(pngBytes(40, 20));
    });
    sprite->setUrl(url);

    engine::Sprite* spinner = sprite->getLoadingSprite();
    engine::Scale9Sprite* placeholder = sprite->getScale9PlaceHolder();
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->getContentSize(), engine::Size(100, 100));
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(50, 50));
    tick(0.5f);
    // A quarter turn in half a second, a rate of 180 degrees a second.
    EXPECT_NEAR(spinner->getRotation(), 90, 1e-3);

    gate->open();
    waitIdle();
    EXPECT_EQ(sprite->getState(), UrlSprite::kLoaded);
    EXPECT_FALSE(spinner->isVisible());
    // Hiding alone is not enough: the endless turn must be stopped as well, or it would run on
    // unseen.
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(placeholder->isVisible());
}

TEST_F(UrlSpriteTest, FailedLookWithAndWithoutAFailedImage) {
    server.route("GET", "/gone.png", engine::test::Reply::text("no", 404));
    std::string url = server.url("/gone.png");
    // A 404 is not cached, so the second round goes through a real failure again, with a fresh
    // sprite.
    for (bool withMark : {true, false}) {
        UrlSprite* sprite = addSprite();
        sprite->setLoadingImage(kSpinner);
        sprite->setScale9PlaceHolder(kFailedMark, engine::Rect::ZERO);
        if (withMark) sprite->setFailedImage(kFailedMark);
        sprite->setUrl(url);
        waitIdle();
        ASSERT_EQ(sprite->getState(), UrlSprite::kFailed);
        engine::Sprite* spinner = sprite->getLoadingSprite();
        EXPECT_TRUE(sprite->getScale9PlaceHolder()->isVisible());
        // The state is kFailed at once but the look follows later. At 0.45 s the spinner still
        // shows, and by 0.55 s the failed image has replaced it, so the change falls at about half
        // a second.
        tick(0.45f);
        EXPECT_TRUE(spinner->isVisible());
        if (withMark) {
            EXPECT_FALSE(sprite->getFailedSprite()->isVisible());
        }
        tick(0.1f);
        if (withMark) {
            EXPECT_TRUE(sprite->getFailedSprite()->isVisible());
            EXPECT_FALSE(spinner->isVisible());
            EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
        } else {
            EXPECT_EQ(sprite->getFailedSprite(), nullptr);
            EXPECT_TRUE(spinner->isVisible());
            // With no failed image to change to, the spinner simply keeps turning.
            EXPECT_GT(spinner->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(UrlSpriteTest, LocalNamesShowAtOnceAndOtherTextIsRefused) {
    struct Case {
        std::string value;
        bool shown;
    };
    std::string secret = writablePath() + "secret.png";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(pngBytes(2, 2), secret));
    // The refused paths include a picture that really exists and a ".." path that leads back to a
    // picture of the app, so the form of the name decides and not whether a file can be found.
    const Case cases[] = {
        {kSpinner, true},
        {"dialog/bg.png", true},
        {secret, false},
        {"file://" + secret, false},
        {"ftp://127.0.0.1/x.png", false},
        {"dialog/../ic_close_white.png", false},
        {"not_an_image_of_the_app.png", false},
    };
    for (const Case& c : cases) {
        UrlSprite* sprite = addSprite();
        sprite->setUrl(c.value);
        EXPECT_EQ(sprite->getState(), c.shown ? UrlSprite::kLoaded : UrlSprite::kFailed) << c.value;
        EXPECT_EQ(sprite->getTexture() != nullptr, c.shown) << c.value;
        // A local name is not kept as a URL, even when its picture is shown; it appears as the
        // local path instead.
        EXPECT_EQ(sprite->getUrl(), "") << c.value;
        if (c.shown) {
            EXPECT_EQ(sprite->getLocalPath(), c.value);
        }
    }
    // Gives a request started by mistake the time to reach the server before the counts are read.
    waitIdle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(UrlImageLoader::getInstance()->getRunningTasks().empty());
}

TEST_F(UrlSpriteTest, LeavingTheSceneDropsTheTextureAndAllowsReloading) {
    std::string url = serveImage("/a.png", 40, 20);
    engine::RefPtr<UrlSprite> sprite(addSprite());
    sprite->setUrl(url);
    waitIdle();
    ASSERT_EQ(sprite->getState(), UrlSprite::kLoaded);
    auto* textures = engine::TextureCache::getInstance();
    ASSERT_NE(textures->getTextureForKey(cachedPath(url)), nullptr);

    // Leaving the scene also removes the texture from the shared texture cache, while the
    // downloaded file stays on disk for the reload below.
    sprite->removeFromParent();
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(textures->getTextureForKey(cachedPath(url)), nullptr);
    // If the URL were kept, setting it again after the return would be ignored as a repeat.
    EXPECT_EQ(sprite->getUrl(), "");

    director()->getRunningScene()->addChild(sprite.get());
    sprite->setUrl(url);  // the same URL loads again, from the file cache
    EXPECT_EQ(sprite->getState(), UrlSprite::kLoaded);
    EXPECT_NE(sprite->getTexture(), nullptr);
}

TEST_F(UrlSpriteTest, PlaceholderShowsUntilLoadedAndSameUrlIsIgnored) {
    std::string url = serveImage("/a.png", 40, 20);
    UrlSprite* sprite = addSprite(60, 30);
    sprite->setPlaceHolder(kSpinner);
    EXPECT_EQ(sprite->getResourceName(), kSpinner);
    // The sprite keeps the display size it was made with and does not take on that of the
    // placeholder picture.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(60, 30));
    sprite->setUrl(url);
    sprite->setUrl(url);
    // An empty string is ignored too and does not cancel the load; clearUrl is the call for that.
    sprite->setUrl("");
    waitIdle();
    EXPECT_EQ(server.requestCount(), 1u);
    ASSERT_EQ(sprite->getState(), UrlSprite::kLoaded);
    engine::Texture2D* loaded = sprite->getTexture();
    sprite->setPlaceHolder(kSpinner);  // ignored once loaded
    EXPECT_EQ(sprite->getTexture(), loaded);
}

}  // namespace
}  // namespace kavren::test

/*
 * Checks that ZipResLoader reads, decodes and lists the entries of a zip archive, both at once and
 * through callbacks. SetUp writes one archive and opens it, so most tests share its entry names
 * and sizes, with broken entries beside good ones. The asynchronous tests queue their loads, call
 * waitIdle() and only then look at what the callbacks stored. Those callbacks write to locals by
 * reference, so the wait has to come before the locals go out of scope. Tests about lifetime count
 * references and live objects, or use a loader subclass that reports its own destruction.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "framework/zip/ZipResLoader.h"
#include "tests/framework/zip/ZipFixture.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Data;
using Names = std::vector<std::string>;

// The braces give an object because each element is a pair that starts with a string; {1, 2}
// starts with a number, so it becomes an array.
const nlohmann::json kDocument = {{"level", 3}, {"stages", {1, 2}}, {"name", "harbour"}};

Data msgpackOf(const nlohmann::json& value) { return Data(nlohmann::json::to_msgpack(value)); }

// The document at the front stays complete, so only a check that the input ends where the document
// ends can refuse the result. The parameter is a copy, which leaves the caller's bytes as they
// were.
Data withTrailingByte(Data bytes) {
    bytes.bytes().push_back(0xC0);
    return bytes;
}

// Tells the test when the loader is destroyed.
class ObservedLoader : public ZipResLoader {
public:
    // The flag belongs to the test and must outlive the loader, because the destructor writes
    // through the pointer.
    explicit ObservedLoader(bool* destroyed) : _destroyed(destroyed) {}
    ~ObservedLoader() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

// SetUp runs before each test, so a test gets a freshly written archive and a new loader on it.
class ZipResLoaderTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _path = writablePath() + "package.zip";
        // The two stage1 textures differ in width, 8 against 16, so a width alone tells which one
        // was loaded. lonely.webp has no sheet and orphan.plist has no texture, for the sprite
        // frame cases. The entries are deliberately left out of name order here, which gives the
        // listing tests something to sort.
        ASSERT_TRUE(test::writeZip(_path, {
                                              {"data.bin", msgpackOf(kDocument)},
                                              {"trailing.bin", withTrailingByte(msgpackOf(kDocument))},
                                              {"empty.bin", Data()},
                                              {"readme.txt", Data::fromString("hello, package"), false},
                                              {"damaged.txt", Data::fromString(std::string(4000, 'x') + "end")},
                                              {"pic.png", test::pngBytes(4, 2)},
                                              {"junk.png", Data::fromString("not a picture")},
                                              {"images/", {}},
                                              {"images/b.webp", test::webpBytes(6, 3)},
                                              {"images/deep/c.png", test::pngBytes(1, 1)},
                                              {"stage1.plist", Data::fromString(test::sheetText(3))},
                                              {"stage1.astc", test::astcBytes(8, 4)},
                                              {"stage1.webp", test::webpBytes(16, 2)},
                                              {"lonely.webp", test::webpBytes(2, 2)},
                                              {"broken.plist", Data::fromString("<plist><dict><key>")},
                                              {"broken.webp", test::webpBytes(2, 2)},
                                              {"orphan.plist", Data::fromString(test::sheetText(2))},
                                          }));
        // The damage is done after writing and before the loader opens the archive, so the loader
        // meets it from the start. The listed size remains 4000 + 3 = 4003 although the text
        // cannot be read.
        ASSERT_TRUE(test::damageEntry(_path, "damaged.txt"));
        _loader = ZipResLoader::create(_path);
        ASSERT_TRUE(_loader->isOpen());
    }

    const std::string& path() const { return _path; }
    ZipResLoader* loader() const { return _loader.get(); }

private:
    std::string _path;
    engine::RefPtr<ZipResLoader> _loader;
};

// An empty text alone does not tell an empty, a damaged and a missing entry apart. The existence
// and size columns do: damaged.txt exists with 4003 bytes and reads as "", while missing.txt does
// not exist and has size 0. Names match by exact case, so README.TXT is missing.
TEST_F(ZipResLoaderTest, ReadsEntriesAtOnce) {
    struct Case {
        const char* entry;
        bool exists;
        size_t size;
        std::string text;
    } cases[] = {
        {"readme.txt", true, 14, "hello, package"},
        {"images/", true, 0, ""},
        {"damaged.txt", true, 4003, ""},  // listed with its size, unreadable
        {"empty.bin", true, 0, ""},
        {"missing.txt", false, 0, ""},
        {"README.TXT", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loader()->isFileExist(c.entry), c.exists) << c.entry;
        EXPECT_EQ(loader()->getFileSize(c.entry), c.size) << c.entry;
        EXPECT_EQ(loader()->loadText(c.entry), c.text) << c.entry;
        EXPECT_EQ(loader()->loadData(c.entry).toString(), c.text) << c.entry;
    }
    // Compared as bytes because a PNG is binary. This relies on pngBytes giving the same bytes for
    // the same size on each call.
    EXPECT_EQ(loader()->loadData("pic.png").bytes(), test::pngBytes(4, 2).bytes());
}

// A refused entry gives JSON null, the same as a missing one. readme.txt shows why the whole entry
// must be used up: its first byte, 'h' or 0x68, is by itself a valid MessagePack integer, 104, and
// only the thirteen bytes after it make the entry no document.
TEST_F(ZipResLoaderTest, DecodesOnlyWholeMessagePackDocuments) {
    struct Case {
        const char* entry;
        nlohmann::json expected;
    } cases[] = {
        {"data.bin", kDocument},
        {"readme.txt", nullptr},  // text, not MessagePack
        {"trailing.bin", nullptr},
        {"empty.bin", nullptr},
        {"damaged.txt", nullptr},
        {"missing.bin", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(loader()->loadMsgPack(c.entry), c.expected) << c.entry;
}

TEST_F(ZipResLoaderTest, LoadsImagesAtOnce) {
    engine::Image* pic = loader()->loadImage("pic.png");
    ASSERT_NE(pic, nullptr);
    // The image comes back autoreleased: the caller does not own it and must retain it to keep it
    // beyond the life of the pool.
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(pic));
    EXPECT_EQ(pic->getWidth(), 4);
    EXPECT_EQ(pic->getHeight(), 2);
    EXPECT_EQ(pic->getFileType(), engine::Image::Format::PNG);
    EXPECT_EQ(loader()->loadImage("images/b.webp")->getFileType(), engine::Image::Format::WEBP);

    EXPECT_EQ(loader()->loadImage("missing.png"), nullptr);
    // A null image means there is no such entry; bytes that are no picture give an empty image
    // instead. Callers therefore need both checks, or must rely on initWithImage returning false
    // as below.
    engine::Image* junk = loader()->loadImage("junk.png");
    ASSERT_NE(junk, nullptr);
    EXPECT_TRUE(junk->isEmpty());
    engine::Texture2D texture;
    EXPECT_FALSE(texture.initWithImage(junk));
}

// The check is a plain, case-sensitive comparison of the end of the name. "apng" passes because it
// ends in "png", and "a.png.bin" fails because only the end counts.
TEST_F(ZipResLoaderTest, TellsImageNamesBySuffix) {
    struct Case {
        const char* name;
        bool image;
    } cases[] = {
        {"a.png", true}, {"a.webp", true}, {"a.astc", true}, {"a.jpg", true}, {"dir/a.jpg", true},
        {"apng", true},  // no dot needed
        {"a.PNG", false}, {"a.jpeg", false}, {"a.png.bin", false}, {"images/", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ZipResLoader::hasImageSuffix(c.name), c.image) << c.name;
}

TEST_F(ZipResLoaderTest, ListsImageEntriesInSortedOrder) {
    // Written in the order d.bin, b/c.webp, a.png, so the expected list can only come from sorting
    // by name. d.bin drops out for its suffix.
    std::string small = writablePath() + "small.zip";
    ASSERT_TRUE(test::writeZip(small, {{"d.bin", Data::fromString("d")},
                                       {"b/c.webp", test::webpBytes(1, 1)},
                                       {"a.png", test::pngBytes(1, 1)}}));
    engine::RefPtr<ZipResLoader> smallLoader(ZipResLoader::create(small));
    EXPECT_EQ(smallLoader->listImageFiles(false), (Names{"a.png", "b/c.webp"}));
    EXPECT_EQ(smallLoader->listImageFiles(true), (Names{"a.png", "b/c.webp"}));

    // Listing goes by name and not by content, so junk.png is in the list though it cannot be
    // decoded.
    const Names all = {"broken.webp",   "images/b.webp", "images/deep/c.png", "junk.png",
                       "lonely.webp",   "pic.png",       "stage1.astc",       "stage1.webp"};
    EXPECT_EQ(loader()->listImageFiles(false), all);
    EXPECT_EQ(loader()->listImageFiles(true), all);  // folders add no second copy
}

// Results are full entry names, not names relative to the folder. "images/deep/" has no entry of
// its own in the archive and is still listed, so a folder is known from the names below it. The
// empty string stands for the top level, and an unknown folder gives an empty list.
TEST_F(ZipResLoaderTest, ListsImageChildrenOfAFolder) {
    struct Case {
        const char* folder;
        bool recursive;
        Names expected;
    } cases[] = {
        {"images/", false, {"images/b.webp"}},
        {"images/", true, {"images/b.webp", "images/deep/c.png"}},
        {"images/deep/", false, {"images/deep/c.png"}},
        {"", false, {"broken.webp", "junk.png", "lonely.webp", "pic.png", "stage1.astc", "stage1.webp"}},
        {"nothing/", true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loader()->listImageFiles(c.folder, c.recursive), c.expected) << c.folder << " " << c.recursive;
}

// create() returns a usable loader even when the archive cannot be opened, so callers must ask
// isOpen() rather than test the pointer. Each read then answers as it would for a missing entry.
TEST_F(ZipResLoaderTest, MissingArchiveReadsAsMissingEverywhere) {
    engine::RefPtr<ZipResLoader> missing(ZipResLoader::create(writablePath() + "nope.zip"));
    std::string garbagePath = writablePath() + "garbage.zip";
    // The text begins with the signature of a zip local header but no archive follows, so the
    // right first bytes are not enough to open it.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("PK\x03\x04 not really", garbagePath));
    engine::RefPtr<ZipResLoader> garbage(ZipResLoader::create(garbagePath));
    for (ZipResLoader* l : {missing.get(), garbage.get()}) {
        EXPECT_FALSE(l->isOpen());
        EXPECT_FALSE(l->isFileExist("data.bin"));
        EXPECT_EQ(l->getFileSize("data.bin"), 0u);
        EXPECT_TRUE(l->loadData("data.bin").isNull());
        EXPECT_TRUE(l->loadMsgPack("data.bin").is_null());
        EXPECT_EQ(l->loadImage("pic.png"), nullptr);
        EXPECT_TRUE(l->listImageFiles(true).empty());
    }
    // A callback adds 1 only when it receives the failure value, an empty text or a null texture.
    // The total of 3 therefore needs an answer to each request, including the sprite load that
    // passes a null frame cache.
    int calls = 0;
    missing->loadTextAsync("readme.txt", [&](const std::string& text) { calls += text.empty(); });
    missing->loadTextureAsync("pic.png", [&](engine::Texture2D* t) { calls += t == nullptr; });
    missing->loadSpriteFramesAsync("stage1.plist", ".webp", nullptr, [&](engine::Texture2D* t) { calls += t == nullptr; });
    waitIdle();
    EXPECT_EQ(calls, 3);
}

TEST_F(ZipResLoaderTest, AsyncResultsArriveOnceOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> texts;
    // The optional keeps two failures apart: nullopt for a null image, and a held UNKNOWN format
    // for an image that exists but is empty.
    std::vector<std::optional<engine::Image::Format>> images;  // nullopt: null image
    std::vector<std::thread::id> threads;
    auto text = [&](const std::string& t) { texts.push_back(t); threads.push_back(std::this_thread::get_id()); };
    auto image = [&](engine::Image* i) {
        images.push_back(i ? std::optional(i->getFileType()) : std::nullopt);
        threads.push_back(std::this_thread::get_id());
    };
    loader()->loadTextAsync("readme.txt", text);
    loader()->loadTextAsync("damaged.txt", text);
    loader()->loadTextAsync("missing.txt", text);
    // A null callback is allowed: the load must pass quietly and add nothing to the three texts
    // expected below.
    loader()->loadTextAsync("readme.txt", nullptr);
    loader()->loadImageAsync("images/b.webp", image);
    loader()->loadImageAsync("junk.png", image);
    loader()->loadImageAsync("missing.png", image);
    EXPECT_TRUE(texts.empty());  // nothing before a later tick
    waitIdle();
    // The texts are compared in order, so results of the same kind must arrive in the order they
    // were requested.
    EXPECT_EQ(texts, (Names{"hello, package", "", ""}));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0], engine::Image::Format::WEBP);
    EXPECT_EQ(images[1], engine::Image::Format::UNKNOWN);  // an empty image, not null
    EXPECT_EQ(images[2], std::nullopt);
    for (auto id : threads) EXPECT_EQ(id, mainThread);
    // A second wait gives a repeated callback the chance to show up; the count of texts must not
    // grow.
    waitIdle();
    EXPECT_EQ(texts.size(), 3u);
}

TEST_F(ZipResLoaderTest, AsyncTexturesStayOutOfTheCacheAndDieUnlessRetained) {
    // Both counts are taken before the first load, so the later comparisons measure only what the
    // loads leave behind.
    const size_t cached = engine::TextureCache::getInstance()->getTextureCount();
    const long baseline = engine::Ref::liveObjects();
    engine::Texture2D* kept = nullptr;
    std::vector<std::pair<int, int>> sizes;
    struct Case {
        const char* entry;
        bool keep;
    } cases[] = {{"pic.png", true}, {"stage1.astc", false}, {"junk.png", false}, {"damaged.txt", false}, {"missing.png", false}};
    for (const auto& c : cases) {
        // keep is copied into the callback because the loop variable is gone by the time the
        // callback runs. The other captures are references to locals that live until the end of
        // the test.
        loader()->loadTextureAsync(c.entry, [&, keep = c.keep](engine::Texture2D* t) {
            sizes.emplace_back(t ? t->getPixelsWide() : -1, t ? t->getPixelsHigh() : -1);
            if (t) {
                // The texture arrives with a single reference, which the receiver does not own.
                // Without the retain() below the texture would be destroyed after the callback and
                // kept would dangle.
                EXPECT_EQ(t->getReferenceCount(), 1u);
            }
            if (keep && t) {
                t->retain();
                kept = t;
            }
        });
    }
    waitIdle();
    // A null texture is recorded as -1 by -1. junk.png belongs to that group: its empty image is
    // not delivered as a texture.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{4, 2}, {8, 4}, {-1, -1}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), cached);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The four loads that were not retained must leave no object at all, neither textures nor
    // images nor helpers of the load.
    EXPECT_EQ(engine::Ref::liveObjects(), baseline + 1);  // only the retained texture is left
    kept->release();
    EXPECT_EQ(engine::Ref::liveObjects(), baseline);
}

TEST_F(ZipResLoaderTest, ATextureIsNamedByItsEntryAndReadsItsBytesWhileItsLoaderLives) {
    for (const char* entry : {"pic.png", "images/b.webp"}) {
        bool destroyed = false;
        // Built with new and init() because create() would make a plain ZipResLoader without the
        // flag. The test owns the one reference and gives it back below.
        auto* owned = new ObservedLoader(&destroyed);
        ASSERT_TRUE(owned->init(path()));
        engine::RefPtr<engine::Texture2D> texture;
        // Assigning to the RefPtr retains the texture, which lets it outlive both the callback and
        // the loader.
        owned->loadTextureAsync(entry, [&](engine::Texture2D* t) { texture = t; });
        waitIdle();
        ASSERT_TRUE(texture) << entry;
        EXPECT_EQ(texture->getPath(), entry);
        // readEncoded() returns the entry's bytes as they are in the package, not decoded pixels,
        // hence the comparison with loadData().
        const Data bytes = texture->readEncoded();
        EXPECT_FALSE(bytes.isNull()) << entry;
        EXPECT_EQ(bytes, owned->loadData(entry)) << entry;
        // Not a file of the search path, though it has its name.
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(entry)) << entry;
        // Destruction on this release shows that the texture holds no reference to its loader.
        // That must be established first, or the null result below would say nothing about a dead
        // loader.
        owned->release();
        ASSERT_TRUE(destroyed);
        EXPECT_TRUE(texture->readEncoded().isNull()) << entry;
    }
}

// The texture is looked up under the sheet's name with the suffix swapped, and it decides the
// outcome. Without it the result is null and no frames are added; without a readable sheet the
// texture still arrives, with 0 frames.
TEST_F(ZipResLoaderTest, SpriteFramesSwapTheSuffixAndBindToTheTexture) {
    struct Case {
        const char* sheet;
        const char* suffix;
        int textureWidth;  // -1: null texture
        size_t frames;
    } cases[] = {
        {"stage1.plist", ".astc", 8, 3},
        {"stage1.plist", ".webp", 16, 3},
        {"lonely.plist", ".webp", 2, 0},  // no sheet: the texture all the same
        {"broken.plist", ".webp", 2, 0},
        {"orphan.plist", ".webp", -1, 0},  // no texture: the sheet is not read
    };
    for (const auto& c : cases) {
        engine::RefPtr<engine::SpriteFrameCache> frames(new engine::SpriteFrameCache());
        // The RefPtr took a reference of its own, so the one from new is given back here. The
        // RefPtr is then the only owner and the cache goes away with each pass.
        frames->release();
        int calls = 0;
        int width = 0;
        // A raw pointer that retains nothing. It is compared only in cases with frames, where the
        // frames keep the texture alive.
        engine::Texture2D* delivered = nullptr;
        loader()->loadSpriteFramesAsync(c.sheet, c.suffix, frames.get(), [&](engine::Texture2D* t) {
            ++calls;
            width = t ? t->getPixelsWide() : -1;
            delivered = t;
        });
        waitIdle();
        EXPECT_EQ(calls, 1) << c.sheet << c.suffix;
        EXPECT_EQ(width, c.textureWidth) << c.sheet << c.suffix;
        EXPECT_EQ(frames->getSpriteFrameCount(), c.frames) << c.sheet << c.suffix;
        if (c.frames > 0) {
            auto* frame = frames->getSpriteFrameByName("f1.png");
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getTexture(), delivered);
            // For stage1 the three frames hold one reference each, so the count is 3; a 4 would
            // mean that the load left one behind.
            EXPECT_EQ(frame->getTexture()->getReferenceCount(), c.frames);  // one per frame, none left by the loader
        }
    }
}

// ".plist" is replaced wherever it stands, in a folder name and in the middle of a name too:
// "a.plist/b.plist" becomes "a.webp/b.webp". A name without it comes back unchanged, so "sheet"
// stays "sheet".
TEST_F(ZipResLoaderTest, TextureEntryOfASheet) {
    struct Case {
        const char* sheet;
        const char* suffix;
        const char* texture;
    } cases[] = {
        {"stage1.plist", ".astc", "stage1.astc"},
        {"a.plist/b.plist", ".webp", "a.webp/b.webp"},
        {"sheet", ".webp", "sheet"},
        {"x.plistx", ".png", "x.pngx"},
        {"", ".png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZipResLoader::textureEntryForSheet(c.sheet, c.suffix), c.texture) << c.sheet;
}

// Loads in progress keep their loader alive. The owner's release() below therefore does not
// destroy it; it dies once both loads have delivered.
TEST_F(ZipResLoaderTest, ReleasingTheOwnerDuringALoadIsSafe) {
    struct Case {
        const char* entry;
        bool textureExpected;
    } cases[] = {{"pic.png", true}, {"missing.png", false}};
    for (const auto& c : cases) {
        bool destroyed = false;
        auto* owned = new ObservedLoader(&destroyed);
        ASSERT_TRUE(owned->init(path()));
        std::vector<std::string> events;
        owned->loadTextureAsync(c.entry, [&](engine::Texture2D* t) {
            // The flag is read inside the callback, so a loader destroyed too early changes the
            // recorded text and fails the comparison below.
            events.push_back(std::string(t ? "texture" : "null") + (destroyed ? " after death" : ""));
        });
        owned->loadSpriteFramesAsync("stage1.plist", ".webp", engine::SpriteFrameCache::getInstance(),
                                     [&](engine::Texture2D*) { events.push_back("frames"); });
        owned->release();
        EXPECT_FALSE(destroyed);
        waitIdle();
        EXPECT_TRUE(destroyed) << c.entry;
        EXPECT_EQ(events, (Names{c.textureExpected ? "texture" : "null", "frames"})) << c.entry;
    }
}

}  // namespace
}  // namespace kavren

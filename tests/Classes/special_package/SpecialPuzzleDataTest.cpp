// The special package reader on packages from the special-package maker: the one answer and when
// it comes, broken packages and their deleted zip, "data.bin" and its readers, frame names and
// prefixes, the renderer-recreated rebuild and unloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/AppEvents.h"
#include "tests/Classes/special_package/SpecialFixture.h"

namespace special_test {
namespace {

using nlohmann::json;

// Drives special packages through loading, frame lookup, renderer recreation and unloading, using
// zips made in the tests and the engine's shared frame cache. A test usually stores a zip with
// cachedPuzzle, wraps its puzzle with packageOf, calls loadTextures and lets waitIdle run the work
// until the callback has answered. Callbacks collect answers in a vector, so a missing or repeated
// answer fails as clearly as a wrong one. Because the frame cache outlives a package, the loops
// that load packages with the same frame names unload one before loading the next.
class SpecialPuzzleDataTest : public SpecialTest {
protected:
    // adoptRef takes over the reference that new starts with, so the returned RefPtr is the test's
    // single hold on the package. Wrapping the pointer in a plain RefPtr instead would leave one
    // reference too many and the package would leak.
    engine::RefPtr<SpecialPuzzleData> packageOf(SpecialPuzzle* puzzle) {
        return engine::adoptRef(new SpecialPuzzleData(puzzle));
    }
    // Loads and waits; the answers in order.
    std::vector<int> load(SpecialPuzzleData* package) {
        // The callback writes to this local vector by reference, so the wait has to come before
        // the return. A callback that ran later would write to a vector that no longer exists.
        std::vector<int> answers;
        package->loadTextures([&answers](PuzzleLoadResult r) { answers.push_back(r); });
        waitIdle();
        return answers;
    }
    // Asks the shared cache by full name and goes around the package. It therefore still answers
    // after the package has dropped its own textures, which lets tests tell a frame that is gone
    // from one the package merely withholds.
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // Dispatching runs the listeners before it returns, so callers check the rebuilt textures
    // straight away without waitIdle. That also allows the event to live on the stack.
    static void recreateRenderer() {
        engine::EventCustom event(engine::kEventRendererRecreated);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
};

// The frames are looked up inside the callback because the moment matters. An answer sent after
// the first sheet would find a frame missing there, while the same lookup after waitIdle would
// pass and hide the mistake.
TEST_F(SpecialPuzzleDataTest, TwoSheetsAndThreeShapesAnswerReadyOnceAfterTheLastSheet) {
    host::SpecialPackageSpec spec;  // two sheets, three clues, one layer "cloud", prefix "p101_"
    auto puzzle = cachedPuzzle(spec);
    auto package = packageOf(puzzle.get());
    std::vector<int> answers;
    package->loadTextures([&](PuzzleLoadResult r) {
        // Both sheets' frames are in the cache when the answer comes.
        EXPECT_NE(frame("p101_0-0"), nullptr);
        EXPECT_NE(frame("p101_0-1"), nullptr);
        answers.push_back(r);
    });
    // A readable package doesn't answer inside loadTextures: the call returns with the load still
    // running. Callers have to be ready for both timings, since a package without usable pictures
    // answers before the call returns.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(package->isLoading());
    waitIdle();
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(package->isLoaded());
    EXPECT_FALSE(package->isLoading());
    EXPECT_EQ(package->getImageNames(), (std::vector<std::string>{"sheet_0.webp", "sheet_1.webp"}));
    ASSERT_EQ(package->getTextures().size(), 2u);
    EXPECT_EQ(package->getPrefix(), "p101_");
    EXPECT_EQ(package->getId(), 301);
    ASSERT_EQ(package->getClues().size(), 3u);
    // A clue from the middle and one from the end are checked, so a reader that mixed up the order
    // of the list or repeated its first entry would show.
    EXPECT_EQ(package->getClues()[1].type, FindOutClue::kEllipse);
    EXPECT_EQ(package->getClues()[2].zOrder, 12);
    ASSERT_EQ(package->getLayerObjects().size(), 1u);
    EXPECT_EQ(package->getLayerObjects()[0].name, "cloud");
    EXPECT_NE(package->getBgSpriteFrame(), nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(package->getOrigClueSpriteFrames(k), nullptr) << k;
        EXPECT_NE(package->getListClueSpriteFrames(k), nullptr) << k;
    }
    // Three clues have the indexes 0 to 2, so 3 is the first one past the end. The lookup gives
    // null there, as it does for the unknown layer name "sun" below.
    EXPECT_EQ(package->getOrigClueSpriteFrames(3), nullptr);
    EXPECT_NE(package->getLayerObjectSpriteFrame("cloud"), nullptr);
    EXPECT_EQ(package->getLayerObjectSpriteFrame("sun"), nullptr);
    EXPECT_TRUE(package->hasRendererListener());
    // The zip has to stay in storage after a good load, because the rebuild after a recreated
    // renderer reads the pictures from it again.
    EXPECT_TRUE(exists(downloader()->getStorageFile(puzzle.get())));
}

TEST_F(SpecialPuzzleDataTest, ABrokenSheetAnswersThreeOnceAfterEverySheetStepAndDeletesTheZip) {
    struct Case {
        const char* what;
        std::vector<std::string> omit;
        std::vector<std::string> garble;
        // A frame from the sheet that is left intact. The first case breaks sheet 1 and watches
        // the background, the second breaks sheet 0 and watches "p101_0-0", so the failing sheet
        // is once the last and once the first.
        const char* frameOfTheGoodSheet;
    } cases[] = {
        {"second plist missing", {"sheet_1.plist"}, {}, "p101_background"},
        {"first picture does not decode", {}, {"sheet_0.webp"}, "p101_0-0"},
    };
    for (const Case& c : cases) {
        host::SpecialPackageSpec spec;
        spec.omit = c.omit;
        spec.garble = c.garble;
        // The storage name is derived from the URL, so a URL per case gives each its own file. One
        // case's deleted zip can't make the check of another pass.
        auto puzzle = cachedPuzzle(spec, std::string("https://cdn.example/") + c.what + ".zip");
        auto package = packageOf(puzzle.get());
        std::vector<int> answers;
        package->loadTextures([&](PuzzleLoadResult r) {
            EXPECT_NE(frame(c.frameOfTheGoodSheet), nullptr) << c.what << ": the other sheet's step has ended";
            answers.push_back(r);
        });
        waitIdle();
        EXPECT_EQ(answers, std::vector<int>{3}) << c.what;
        EXPECT_FALSE(package->isLoaded()) << c.what;
        EXPECT_FALSE(package->hasRendererListener()) << c.what;
        // Deleting the zip keeps a later load from running into the same broken file: the package
        // has to be fetched again first.
        EXPECT_FALSE(exists(downloader()->getStorageFile(puzzle.get()))) << c.what;
        package->unloadTextures();
        // A failed load leaves the good sheet's frames in the cache until unloadTextures is
        // called, even though isLoaded is false. Without that call the next case, which uses the
        // same "p101_" names, could find leftovers from this one.
        EXPECT_EQ(frame(c.frameOfTheGoodSheet), nullptr) << c.what;
    }
}

// The answer is checked before anything is waited for: with no picture to decode, loadTextures
// calls back before it returns. The callback must therefore be able to run while its caller is
// still inside the call.
TEST_F(SpecialPuzzleDataTest, NoTopLevelPictureAnswersThreeAtOnceAndDeletesTheZip) {
    host::SpecialPackageSpec spec;
    // A picture with its plist, as a sheet needs, but both inside "art/". Nothing except their
    // place in the archive keeps them from being loaded.
    const std::vector<host::ZipItem> nested = {
        {"art/sheet_0.webp", host::placeholderPng(8, 8, {255, 0, 0, 255}), false},
        {"art/sheet_0.plist", "<plist><dict><key>frames</key><dict/></dict></plist>"},
        {"data.bin", ""},
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"pictures only in a folder", host::zipBytes(nested)},
        {"not a zip", "plain text"},
        {"empty archive", host::zipBytes({{"readme.txt", "no pictures"}})},
    };
    for (const Case& c : cases) {
        auto puzzle = cachedPuzzle(c.bytes, std::string("https://cdn.example/") + c.what + ".zip");
        auto package = packageOf(puzzle.get());
        std::vector<int> answers;
        package->loadTextures([&](PuzzleLoadResult r) { answers.push_back(r); });
        EXPECT_EQ(answers, std::vector<int>{3}) << c.what << ": at once";
        EXPECT_FALSE(package->isLoading()) << c.what;
        EXPECT_FALSE(exists(downloader()->getStorageFile(puzzle.get()))) << c.what;
        // The wait comes after the first checks to give a second, late answer the chance to show
        // up in the count.
        waitIdle();
        EXPECT_EQ(answers.size(), 1u) << c.what;
    }
    // A missing file answers the same way.
    auto missing = puzzleFor("https://cdn.example/missing.zip", "");
    std::vector<int> answers;
    // The package is a temporary that is released at the end of this statement. That is enough
    // here because the answer comes during the call.
    packageOf(missing.get())->loadTextures([&](PuzzleLoadResult r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<int>{3});
}

// "data.bin" is optional: whatever is wrong with it, the load answers 0 and the package has no
// clues and no layers. In the last case the file is a readable map, but its lists are a text and a
// number, and both count as empty.
TEST_F(SpecialPuzzleDataTest, WithoutAUsableDataFileThePackageLoadsWithNoClues) {
    struct Case {
        const char* what;
        bool withData;
        json data;
        std::vector<std::string> garble;
    } cases[] = {
        {"no data.bin", false, nullptr, {}},
        {"data.bin not MessagePack", true, nullptr, {"data.bin"}},
        {"data.bin an array", true, json::array({1, 2}), {}},
        {"lists of the wrong type", true, {{"shapes", "many"}, {"layers", 3}}, {}},
    };
    for (const Case& c : cases) {
        host::SpecialPackageSpec spec;
        spec.withData = c.withData;
        spec.data = c.data;
        spec.garble = c.garble;
        auto puzzle = cachedPuzzle(spec, std::string("https://cdn.example/") + c.what + ".zip");
        auto package = packageOf(puzzle.get());
        EXPECT_EQ(load(package.get()), std::vector<int>{0}) << c.what;
        EXPECT_TRUE(package->isLoaded()) << c.what;
        EXPECT_TRUE(package->getClues().empty()) << c.what;
        EXPECT_TRUE(package->getLayerObjects().empty()) << c.what;
        // Frame names start with the package's prefix, so finding the background shows that the
        // prefix doesn't depend on "data.bin".
        EXPECT_NE(package->getBgSpriteFrame(), nullptr) << c.what;
        package->unloadTextures();
    }
}

TEST_F(SpecialPuzzleDataTest, ClueAndLayerReadersGiveZeroForMissingOrWrongTypes) {
    struct Case {
        // The readers don't convert between types. In the third case x is the text "10" and gives
        // 0, not 10, and y is true and gives 0, not 1, while the numbers 2.5 and 7 in the same map
        // are kept. One bad value doesn't spoil its neighbours.
        json map;
        // A type that isn't a known text becomes a rectangle, be it the unknown word "circle", the
        // number 1 or no type at all.
        FindOutClue::kType type;
        float x, y, rx, ry, rotation;
        int index, zOrder;
    } cases[] = {
        {{{"type", "ellipse"}, {"x", 10}, {"y", 20}}, FindOutClue::kEllipse, 10, 20, 0, 0, 0, 0, 0},
        {{{"type", "circle"}}, FindOutClue::kRect, 0, 0, 0, 0, 0, 0, 0},
        {{{"type", 1}, {"x", "10"}, {"y", true}, {"rx", 2.5}, {"index", "3"}, {"zOrder", 7}},
         FindOutClue::kRect, 0, 0, 2.5f, 0, 0, 0, 7},
        {{{"rotation", -45.5}, {"ry", nullptr}, {"index", 4}, {"zOrder", json::array()}},
         FindOutClue::kRect, 0, 0, 0, 0, -45.5f, 4, 0},
        {json::array({1, 2}), FindOutClue::kRect, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto clue = c.map.get<FindOutClue>();
        EXPECT_EQ(clue.type, c.type) << c.map;
        // Exact comparison of floats works here because the values used, such as 2.5 and -45.5,
        // have exact binary forms. A value like 0.1 in a new case would need a tolerance.
        EXPECT_EQ(clue.x, c.x) << c.map;
        EXPECT_EQ(clue.y, c.y) << c.map;
        EXPECT_EQ(clue.rx, c.rx) << c.map;
        EXPECT_EQ(clue.ry, c.ry) << c.map;
        EXPECT_EQ(clue.rotation, c.rotation) << c.map;
        EXPECT_EQ(clue.index, c.index) << c.map;
        EXPECT_EQ(clue.zOrder, c.zOrder) << c.map;
    }
    const auto object = json{{"name", 5}, {"x", 3}, {"y", "4"}, {"zOrder", 2}}.get<FindOutLayerObject>();
    EXPECT_EQ(object.name, "");
    EXPECT_EQ(object.x, 3);
    EXPECT_EQ(object.y, 0);
    EXPECT_EQ(object.zOrder, 2);
    // A bare text in place of a map is not taken as the name.
    EXPECT_EQ(json("stone").get<FindOutLayerObject>().name, "");

    // Written with the eight keys and "type" as text, and read back the same.
    FindOutClue clue;
    // Four of the eight fields are set. The written size of 8 shows that the others go out too, at
    // their defaults, and are not left out.
    clue.type = FindOutClue::kEllipse;
    clue.x = 1.5f;
    clue.rotation = 30;
    clue.index = 9;
    const json written = clue;
    EXPECT_EQ(written.size(), 8u);
    EXPECT_EQ(written["type"], "ellipse");
    const auto back = written.get<FindOutClue>();
    EXPECT_EQ(back.type, FindOutClue::kEllipse);
    EXPECT_EQ(back.x, 1.5f);
    EXPECT_EQ(back.rotation, 30);
    EXPECT_EQ(back.index, 9);
    // The type converts to text by itself too, without a clue around it.
    EXPECT_EQ(json(FindOutClue::kRect), "rect");
}

TEST_F(SpecialPuzzleDataTest, ASecondLoadDuringALoadIsDroppedAndLetsItsCallbackGo) {
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    auto package = packageOf(puzzle.get());
    std::vector<std::string> answers;
    package->loadTextures([&](PuzzleLoadResult r) { answers.push_back("first " + std::to_string(r)); });
    // The count is 1 after new, 2 once the RefPtr retains it and 1 again after release. The
    // callback's copy of held raises it to 2, so a count of 1 after the call proves that the
    // dropped callback was destroyed and not kept for later.
    engine::RefPtr<SpecialPuzzleCatalog> held(new SpecialPuzzleCatalog());
    held->release();
    package->loadTextures([&answers, held](PuzzleLoadResult r) { answers.push_back("second " + std::to_string(r)); });
    EXPECT_EQ(held->getReferenceCount(), 1u) << "the dropped caller's callback was let go";
    waitIdle();
    EXPECT_EQ(answers, std::vector<std::string>{"first 0"});
    // Once ended, a new load starts over and answers.
    EXPECT_EQ(load(package.get()), std::vector<int>{0});
    // A reload replaces what the first load stored. Appending would give 4 textures here and 6
    // clues below.
    EXPECT_EQ(package->getTextures().size(), 2u);
    EXPECT_EQ(package->getClues().size(), 3u);
}

// The prefix runs up to and including the first underscore, so "p3_x_y" gives "p3_" and not
// "p3_x_". "a_1" is passed over for its first letter and "pbackground" for lacking an underscore.
// Sheets without a "frames" map give an empty prefix.
TEST_F(SpecialPuzzleDataTest, ThePrefixComesFromTheFirstKeyStartingWithPAndHoldingAnUnderscore) {
    struct Case {
        json sheet;
        const char* prefix;
    } cases[] = {
        {{{"frames", {{"a_1", 0}, {"p12_background", 0}, {"p12_0-0", 0}}}}, "p12_"},
        {{{"frames", {{"p3_x_y", 0}}}}, "p3_"},
        {{{"frames", {{"pbackground", 0}, {"q1_x", 0}}}}, ""},
        {{{"frames", json::array()}}, ""},
        {{{"metadata", {{"p1_x", 0}}}}, ""},
        {json("text"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SpecialPuzzleData::prefixOfSheet(c.sheet), c.prefix) << c.sheet;
    EXPECT_EQ(SpecialPuzzleData::plistNameFor("sheet_0.webp"), "sheet_0.plist");
    // Both ".low" and ".png" are dropped, so a picture with such a double ending uses the plist of
    // the plain name.
    EXPECT_EQ(SpecialPuzzleData::plistNameFor("sheet_0.low.png"), "sheet_0.plist");
    // A slash anywhere in the name rules a picture out, and those that remain keep their order.
    EXPECT_EQ(SpecialPuzzleData::topLevelImages({"a.webp", "art/b.webp", "c.png", "x/y/z.jpg"}),
              (std::vector<std::string>{"a.webp", "c.png"}));
}

TEST_F(SpecialPuzzleDataTest, TwoPackagesWithTheirOwnPrefixesKeepTheirFramesApart) {
    host::SpecialPackageSpec first, second;
    // The second package differs in prefix, clue count and background width, so a frame taken from
    // the wrong package shows in the checks below.
    second.prefix = "p202_";
    second.clues = 1;
    second.backgroundWidth = 100;
    auto puzzleA = cachedPuzzle(first, "https://cdn.example/one.zip");
    auto a = packageOf(puzzleA.get());
    auto puzzleB = cachedPuzzle(second, "https://cdn.example/two.zip");
    auto b = packageOf(puzzleB.get());
    EXPECT_EQ(load(a.get()), std::vector<int>{0});
    EXPECT_EQ(load(b.get()), std::vector<int>{0});
    ASSERT_NE(a->getBgSpriteFrame(), nullptr);
    ASSERT_NE(b->getBgSpriteFrame(), nullptr);
    EXPECT_NE(a->getBgSpriteFrame(), b->getBgSpriteFrame());
    EXPECT_EQ(b->getBgSpriteFrame()->getRect().size.width, 100);
    EXPECT_NE(a->getOrigClueSpriteFrames(2), nullptr);
    // Clue 2 is in the shared cache at this moment, put there by the first package under "p101_".
    // The second package has one clue and must not find it, so its lookup has to use its own
    // prefix.
    EXPECT_EQ(b->getOrigClueSpriteFrames(2), nullptr);
}

TEST_F(SpecialPuzzleDataTest, ColourFramesAreGivenOnlyWithThePuzzlesColourFlag) {
    host::SpecialPackageSpec spec;
    spec.colour = true;
    const std::string bytes = host::specialPackageBytes(spec);
    // Both passes load the same bytes from the same URL, so the puzzle's flag is the single
    // difference between them.
    for (bool flag : {false, true}) {
        auto puzzle = cachedPuzzle(bytes, "https://cdn.example/colour.zip", flag);
        auto package = packageOf(puzzle.get());
        ASSERT_EQ(load(package.get()), std::vector<int>{0});
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(package->getOrigClueColorSpriteFrames(k) != nullptr, flag) << k;
            EXPECT_EQ(package->getListClueColorSpriteFrames(k) != nullptr, flag) << k;
            EXPECT_NE(package->getOrigClueSpriteFrames(k), nullptr);
        }
        // The flag acts when a frame is asked for, not when the sheets are loaded: the colour
        // frame is in the cache in both passes, and the package gives null for it when the flag is
        // off.
        EXPECT_NE(frame("p101_0-0-color"), nullptr) << "the sheets hold them either way";
        package->unloadTextures();
    }
}

TEST_F(SpecialPuzzleDataTest, ARecreatedRendererRebuildsEveryTextureInPlace) {
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    auto package = packageOf(puzzle.get());
    ASSERT_EQ(load(package.get()), std::vector<int>{0});
    // These are plain pointers held by the package. They stay valid here because nothing unloads
    // it before the end of the test.
    const std::vector<engine::Texture2D*> before = package->getTextures();
    engine::SpriteFrame* background = package->getBgSpriteFrame();
    std::vector<unsigned> inits;
    for (engine::Texture2D* texture : before) inits.push_back(texture->getInitCount());
    recreateRenderer();
    // Frames and sprites point at these texture objects, so a rebuild has to fill them again. New
    // objects would leave what is on screen with the old ones.
    EXPECT_EQ(package->getTextures(), before) << "same objects";
    for (size_t i = 0; i < before.size(); ++i) {
        // Exactly one more init per texture. A listener registered twice would add two.
        EXPECT_EQ(before[i]->getInitCount(), inits[i] + 1) << i;
        EXPECT_GT(before[i]->getPixelsWide(), 0) << i;
    }
    EXPECT_EQ(package->getBgSpriteFrame(), background);

    // With the zip gone in the meantime nothing changes.
    downloader()->clearStorage(puzzle.get());
    recreateRenderer();
    // The count stays one above the start, from the first event. Without its zip the second event
    // neither touches the textures nor empties them.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->getInitCount(), inits[i] + 1) << i;
}

TEST_F(SpecialPuzzleDataTest, UnloadGivesFramesAndTexturesBackAndKeepsTheClues) {
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    auto package = packageOf(puzzle.get());
    package->unloadTextures();  // never loaded: nothing happens
    ASSERT_EQ(load(package.get()), std::vector<int>{0});
    // This extra reference keeps the texture alive past the unloading, so that its count can still
    // be read.
    engine::RefPtr<engine::Texture2D> texture(package->getTextures().front());
    // More than two means that, besides this test and the package, at least one frame holds the
    // texture. Otherwise the later drop to 1 would say nothing about the frames.
    ASSERT_GT(texture->getReferenceCount(), 2u);
    package->unloadTextures();
    EXPECT_TRUE(package->getTextures().empty());
    EXPECT_EQ(texture->getReferenceCount(), 1u) << "neither the package nor a frame holds it";
    EXPECT_EQ(package->getBgSpriteFrame(), nullptr);
    EXPECT_EQ(package->getOrigClueSpriteFrames(0), nullptr);
    EXPECT_FALSE(package->hasRendererListener());
    EXPECT_EQ(package->getClues().size(), 3u);
    EXPECT_EQ(package->getPrefix(), "p101_");
    // isLoaded stays true after unloading, as do the clues and the prefix. It therefore doesn't
    // tell whether textures are present; getTextures does.
    EXPECT_TRUE(package->isLoaded());
    const unsigned inits = texture->getInitCount();
    recreateRenderer();
    EXPECT_EQ(texture->getInitCount(), inits) << "no listener after unloading";
}

TEST_F(SpecialPuzzleDataTest, ALoadOutlivesItsOwnerLettingGo) {
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    // The vector stands outside the block because the callback runs after the block has ended.
    // There the test's one reference to the package is released in mid-load, and the load must
    // still finish and answer.
    std::vector<int> answers;
    {
        auto package = packageOf(puzzle.get());
        package->loadTextures([&](PuzzleLoadResult r) { answers.push_back(r); });
    }
    waitIdle();
    EXPECT_EQ(answers, std::vector<int>{0});
}

}  // namespace
}  // namespace special_test

// Alignment of built elements: the ten types, mirroring in right-to-left languages, the offset
// chosen by the screen's shape, and the safe insets with the banner.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "framework/base/Kavren.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/strings/Language.h"
#include "tests/framework/layout/LayoutTestMaker.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Vec2;
using nlohmann::json;

// Builds small layouts from XML text and checks where the marked element ends up, so the tests
// cover parsing and alignment together.
class NodeMakerAlignTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _root = Node::create();
    }

    // The element with id "s" after building `xml` under the test root.
    Node* build(const std::string& xml) {
        test::LayoutTestMaker maker;
        // The layouts carry their values in the text itself, so the data object is empty.
        Node* built = makeNodeWithXmlData(_root, xml, json::object(), maker);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; the
        // caller has to be ready for a null node.
        EXPECT_NE(built, nullptr) << xml;
        Node* s = findChildById(_root, "s");
        EXPECT_NE(s, nullptr) << xml;
        return s;
    }
    // A 100 x 50 sprite with `attrs` inside a container of `parentSize`.
    Node* sprite(const std::string& attrs, const std::string& parentSize = "750,1334") {
        // The attributes are pasted in as they stand. The sprite's size is that of its image, so
        // the container's size is the one measure a caller can vary.
        return build("<Container size=\"" + parentSize + "\"><Sprite id=\"s\" src=\"layout/box100x50.png\" " +
                     attrs + "/></Container>");
    }
    static void speakArabic() {
        // The supported list comes first so that 12 is in it when setLang is called; the assertion
        // below confirms that the switch took effect.
        setSupportedLangs({0, 12});
        setLang(12);
        ASSERT_EQ(getLang(), 12);
    }

    engine::RefPtr<Node> _root;
};

void expectAt(Node* node, Vec2 expected) {
    // Reports a node that was not found instead of reading its position. The assertion ends this
    // helper, not the calling test.
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), expected.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), expected.y);
}

struct AlignCase {
    const char* name;
    // Raw attribute text, exactly as it would stand in a layout, so quoting and number parsing are
    // exercised as well.
    const char* attrs;
    Vec2 expected;
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class AlignTypeTest : public NodeMakerAlignTest, public ::testing::WithParamInterface<AlignCase> {};

// Offsets push inwards from the aligned edge: left is 50 + 20 = 70, right is 750 - 50 - 20 = 680,
// top is 1334 - 25 - 30 = 1279. From the centre they are simply added, 375 + 20 = 395. The
// element's scaled size and its anchor enter the edge terms, and an ignored anchor counts as (0,
// 0), so that sprite's x is 750 - 100 = 650.
TEST_P(AlignTypeTest, PlacesInParentByType) { expectAt(sprite(GetParam().attrs), GetParam().expected); }

// A 100 x 50 sprite, anchor (0.5, 0.5), offset (20, 30) in a 750 x 1334 container.
INSTANTIATE_TEST_SUITE_P(
    Types, AlignTypeTest,
    ::testing::Values(
        AlignCase{"LeftBottom", R"(align="leftBottom" offset="20,30")", {70, 55}},
        AlignCase{"Left", R"(align="left" offset="20,30")", {70, 697}},
        AlignCase{"LeftTop", R"(align="leftTop" offset="20,30")", {70, 1279}},
        AlignCase{"Bottom", R"(align="bottom" offset="20,30")", {395, 55}},
        AlignCase{"Center", R"(align="center" offset="20,30")", {395, 697}},
        AlignCase{"Top", R"(align="top" offset="20,30")", {395, 1279}},
        AlignCase{"RightBottom", R"(align="rightBottom" offset="20,30")", {680, 55}},
        AlignCase{"Right", R"(align="right" offset="20,30")", {680, 697}},
        AlignCase{"RightTop", R"(align="rightTop" offset="20,30")", {680, 1279}},
        AlignCase{"None", R"(align="none" offset="20,30")", {395, 697}},
        AlignCase{"UnlistedIsNone", R"(align="middle" offset="20,30")", {395, 697}},
        AlignCase{"MissingAlignCentres", "", {375, 667}},
        AlignCase{"CornerAnchor", R"(align="leftTop" offset="20,30" anchor="0,0")", {20, 1254}},
        AlignCase{"IgnoredAnchorCountsAsZero", R"(align="rightTop" ignoreAnchor="true")", {650, 1284}},
        AlignCase{"ScaledSize", R"(align="leftBottom" scale="2")", {100, 50}},
        AlignCase{"CenterHasNoAnchorTerm", R"(align="center" anchor="0,0")", {375, 667}},
        AlignCase{"PositionWinsOverAlign", R"(align="leftTop" offset="20,30" position="50%,10")", {375, 10}}));

// With rightTop and no offset the sprite's centre lies half its size inside the corner: (400 - 50,
// 200 - 25) in the first layout and (750 - 50, 1625 - 25) in the second.
TEST_F(NodeMakerAlignTest, ReferenceIsNearestSizedAncestorOrVisibleSize) {
    // An unsized container in between is skipped.
    expectAt(build(R"(<Container size="400,200"><Container><Sprite id="s" src="layout/box100x50.png" align="rightTop"/></Container></Container>)"),
             {350, 175});
    // No sized ancestor at all: the visible 750 x 1625.
    expectAt(build(R"(<Container><Sprite id="s" src="layout/box100x50.png" align="rightTop"/></Container>)"),
             {700, 1600});
}

TEST_F(NodeMakerAlignTest, UnsizedElementWithoutAlignIsNotMoved) {
    expectAt(build(R"(<Container size="750,1334"><Container id="s"/></Container>)"), {0, 0});
    // Zero height alone is enough.
    expectAt(build(R"(<Container size="750,1334"><Container id="s" size="100,0"/></Container>)"), {0, 0});
    // With a size, a missing align centres the element's box, not its anchor point: 375 - 50 = 325
    // and 667 - 20 = 647. An explicit align="center" has no such anchor term.
    expectAt(build(R"(<Container size="750,1334"><Container id="s" size="100,40"/></Container>)"), {325, 647});
}

struct MirrorCase {
    const char* name;
    // False leaves the language as the fixture set it up.
    bool arabic;
    const char* attrs;
    Vec2 expected;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class MirrorTest : public NodeMakerAlignTest, public ::testing::WithParamInterface<MirrorCase> {};

// Mirroring takes both a right-to-left language and enableRTL on the element; the second and third
// rows each lack one of them and stay on the left.
TEST_P(MirrorTest, SwapsSidesOnlyWhenAskedInRightToLeft) {
    // The switch has to come before the build, since the side is chosen while the element is made.
    if (GetParam().arabic) speakArabic();
    expectAt(sprite(GetParam().attrs), GetParam().expected);
}

// The offset is mirrored with its side and still points inwards: leftTop with 20 moves from x = 70
// to 750 - 50 - 20 = 680, and y stays at 1279. "top" has no side to swap, so its 20 is still
// added, giving 395 rather than 355.
INSTANTIATE_TEST_SUITE_P(
    Languages, MirrorTest,
    ::testing::Values(
        MirrorCase{"ArabicEnabled", true, R"(align="leftTop" offset="20,30" enableRTL="true")", {680, 1279}},
        MirrorCase{"ArabicNotEnabled", true, R"(align="leftTop" offset="20,30")", {70, 1279}},
        MirrorCase{"EnglishEnabled", false, R"(align="leftTop" offset="20,30" enableRTL="true")", {70, 1279}},
        MirrorCase{"RightBottomToLeftBottom", true, R"(align="rightBottom" offset="20,30" enableRTL="true")", {70, 55}},
        MirrorCase{"RightToLeft", true, R"(align="right" offset="20,30" enableRTL="true")", {70, 697}},
        MirrorCase{"TopUnchanged", true, R"(align="top" offset="20,30" enableRTL="true")", {395, 1279}}));

struct OffsetCase {
    const char* name;
    // In pixels; the visible size that follows from it decides which offset key is read.
    float frameWidth, frameHeight;
    const char* attrs;
    Vec2 expected;  // leftBottom of a 100 x 50 sprite: (ox + 50, oy + 25)
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OffsetKeyTest : public NodeMakerAlignTest, public ::testing::WithParamInterface<OffsetCase> {};

// A tall screen reads offsetX and falls back to offset when that is missing, a wide one reads
// offsetPad, and others read offset. There is no fallback the other way: a short screen with
// nothing but offsetX gets zero. On the tall screen "3,4" gives (3 + 50, 4 + 25) = (53, 29).
TEST_P(OffsetKeyTest, ScreenShapeChoosesTheOffset) {
    const OffsetCase& c = GetParam();
    // Must precede the build, because the offset is chosen while the element is placed.
    setFrameSize(c.frameWidth, c.frameHeight);
    expectAt(sprite(std::string(R"(align="leftBottom" )") + c.attrs), c.expected);
}

// 1080 x 2340 shows 750 x 1625, 1080 x 1920 about 750 x 1334, 1536 x 2048 about 1000 x 1334.
INSTANTIATE_TEST_SUITE_P(
    Screens, OffsetKeyTest,
    ::testing::Values(
        OffsetCase{"TallUsesOffsetX", 1080, 2340, R"(offset="1,2" offsetX="3,4" offsetPad="5,6")", {53, 29}},
        OffsetCase{"TallWithoutOffsetX", 1080, 2340, R"(offset="1,2")", {51, 27}},
        OffsetCase{"ShortUsesOffset", 1080, 1920, R"(offset="1,2" offsetX="3,4")", {51, 27}},
        OffsetCase{"WideUsesOffsetPad", 1536, 2048, R"(offset="1,2" offsetX="3,4" offsetPad="5,6")", {55, 31}},
        OffsetCase{"NothingGivesZero", 1080, 1920, R"(offsetX="3,4")", {50, 25}}));

struct InsetCase {
    const char* name;
    // Already in design units: it is added to the insets without being divided by the scale.
    float banner;
    bool bannerOnTop;
    const char* attrs;
    Vec2 expected;
};
void PrintTo(const InsetCase& c, std::ostream* os) { *os << c.name; }

class InsetTest : public NodeMakerAlignTest, public ::testing::WithParamInterface<InsetCase> {};

// Cut-out: 72 px at the bottom, 144 px at the top, i.e. 50 and 100 design units; the sprite is
// 100 x 50 under no sized ancestor (reference 750 x 1625).
TEST_P(InsetTest, SafeKeysMoveAwayFromCutoutAndBanner) {
    const InsetCase& c = GetParam();
    engine::Device::setSafeAreaInsets(std::vector<int>{72, 0, 0, 144});
    // The links are functions asked for the value, and they capture copies, so they do not refer
    // back to the case after the test.
    layoutLinks().bannerHeight = [h = c.banner] { return h; };
    layoutLinks().bannerOnTop = [top = c.bannerOnTop] { return top; };
    Node* s = build(std::string(R"(<Container><Sprite id="s" src="layout/box100x50.png" )") + c.attrs + "/></Container>");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->getPositionX(), c.expected.x, 1e-3);
    EXPECT_NEAR(s->getPositionY(), c.expected.y, 1e-3);
}

// The key's presence switches the inset on, so "false" acts like "true", and "noAd" leaves the
// banner out. At the bottom 25 + 50 = 75, or 155 with the banner of 80; at the top 1625 - 25 - 100
// = 1500, or 1420. The banner counts just on the edge where it sits. "center" uses the middle of
// the band from 50 to 1525, which is 787.5, while "left" stays at half of 1625.
INSTANTIATE_TEST_SUITE_P(
    SafeKeys, InsetTest,
    ::testing::Values(
        InsetCase{"NoKeysNoInsets", 80, false, R"(align="bottom")", {375, 25}},
        InsetCase{"BottomNoAdOnlyCutout", 80, false, R"(align="bottom" safeBottom="noAd")", {375, 75}},
        InsetCase{"BottomTrueAddsBanner", 80, false, R"(align="bottom" safeBottom="true")", {375, 155}},
        InsetCase{"BottomFalseStillApplies", 80, false, R"(align="bottom" safeBottom="false")", {375, 155}},
        InsetCase{"BottomBannerOnTopNotAdded", 80, true, R"(align="bottom" safeBottom="true")", {375, 75}},
        InsetCase{"TopCutout", 80, false, R"(align="top" safeTop="true")", {375, 1500}},
        InsetCase{"TopBannerOnTop", 80, true, R"(align="top" safeTop="true")", {375, 1420}},
        InsetCase{"TopNoAd", 80, true, R"(align="top" safeTop="noAd")", {375, 1500}},
        InsetCase{"CenterInBand", 0, false, R"(align="center" safeTop="1" safeBottom="1")", {375, 787.5f}},
        InsetCase{"LeftIgnoresInsets", 80, false, R"(align="left" safeTop="1" safeBottom="1")", {50, 812.5f}}));

}  // namespace
}  // namespace kavren

// The row that mirrors its children in a right-to-left language: the mirror itself, that each
// child is mirrored once however often the row lays out, and the "Row" element.
#include "engine/sprite/Sprite.h"
#include "framework/layout/containers/LayoutRow.h"
#include "tests/framework/containers/ContainersTestSupport.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class LayoutRowTest : public test::ContainersTest {
protected:
    LayoutRow* row(bool enableRTL = true, Size size = {300, 60}) {
        LayoutRow* r = make<LayoutRow>(_root.get(), enableRTL);
        r->setContentSize(size);
        return r;
    }
};

TEST_F(LayoutRowTest, MirrorsEachChildsEdgesAcrossTheRowInRightToLeftOnly) {
    struct Case {
        const char* name;
        int lang;
        bool enableRTL;
        Vec2 anchor;
        bool ignoreAnchor;
        float scale;
        float x;
        float mirroredX;  // x after the frame
        Vec2 mirroredAnchor;
    } cases[] = {
        {"arabic, centre anchor", test::kArabic, true, {0.5f, 0.5f}, false, 1, 60, 290, {1, 0.5f}},
        {"english", test::kEnglish, true, {0.5f, 0.5f}, false, 1, 60, 60, {0.5f, 0.5f}},
        {"arabic, rtl off", test::kArabic, false, {0.5f, 0.5f}, false, 1, 60, 60, {0.5f, 0.5f}},
        {"arabic, scaled, left anchor", test::kArabic, true, {0, 0.3f}, false, 2, 10, 290, {1, 0.3f}},
        // Placed by its left edge: that edge goes to 300 - 10 - 100.
        {"arabic, ignores anchor", test::kArabic, true, {0.5f, 0.5f}, true, 1, 10, 190, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useLanguage(c.lang);
        LayoutRow* r = row(c.enableRTL);
        Node* child = box(r, {100, 40}, c.anchor, c.x);
        child->setScale(c.scale);
        child->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Rect before = child->getBoundingBox();

        drawFrame();

        EXPECT_FLOAT_EQ(child->getPositionX(), c.mirroredX);
        EXPECT_EQ(child->getAnchorPoint(), c.mirroredAnchor);
        const Rect after = child->getBoundingBox();
        EXPECT_FLOAT_EQ(after.size.width, before.size.width);
        if (c.mirroredX != c.x) {
            EXPECT_FLOAT_EQ(300 - after.getMaxX(), before.getMinX());
        }
        EXPECT_EQ(r->getContentSize(), Size(300, 60));
        r->removeFromParent();
    }
}

TEST_F(LayoutRowTest, MirrorsEachChildOnceAndAMovedChildFromWhereItStands) {
    useLanguage(test::kArabic);
    LayoutRow* r = row();
    Node* first = box(r, {100, 40}, {0.5f, 0.5f}, 60);  // left edge 10
    drawFrame();
    ASSERT_FLOAT_EQ(first->getPositionX(), 290);
    EXPECT_FALSE(r->isLayoutDirty());

    // A child added later (any form of adding) is mirrored; the first one stays.
    Node* second = Node::create();
    second->setContentSize({50, 40});
    second->setAnchorPoint({0.5f, 0.5f});
    second->setPosition(145, 0);  // left edge 120
    r->addChild(second, 0, 7);
    EXPECT_TRUE(r->isLayoutDirty());
    drawFrame();
    EXPECT_FLOAT_EQ(first->getPositionX(), 290);
    EXPECT_FLOAT_EQ(second->getPositionX(), 180);

    // Laying out again moves nothing.
    r->requestLayout();
    drawFrame();
    r->doLayout();
    EXPECT_FLOAT_EQ(first->getPositionX(), 290);
    EXPECT_FLOAT_EQ(second->getPositionX(), 180);

    // Moved by a caller: mirrored from its new place (right anchor now, left edge 20).
    first->setPositionX(120);
    r->requestLayout();
    drawFrame();
    EXPECT_FLOAT_EQ(first->getBoundingBox().getMaxX(), 280);
    EXPECT_FLOAT_EQ(second->getPositionX(), 180);

    // Taken out and put back: a new child, mirrored again.
    second->retain();
    second->removeFromParent();
    r->addChild(second);
    second->release();
    drawFrame();
    EXPECT_FLOAT_EQ(second->getBoundingBox().getMaxX(), 300 - 130);
}

TEST_F(LayoutRowTest, ARowWithoutSizeTakesItsAncestorsOrTheVisibleSize) {
    useLanguage(test::kArabic);
    struct Case {
        const char* name;
        Size ancestor;
        Size expected;
    } cases[] = {
        {"sized grandparent", {500, 100}, {500, 100}},
        {"nothing sized", {0, 0}, getVisibleSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* ancestor = box(_root.get(), c.ancestor, {0, 0});
        Node* holder = box(ancestor, {0, 0}, {0, 0});
        LayoutRow* r = make<LayoutRow>(holder);
        Node* child = box(r, {100, 40}, {0.5f, 0.5f}, 60);
        drawFrame();
        EXPECT_EQ(r->getContentSize(), c.expected);
        EXPECT_FLOAT_EQ(child->getPositionX(), c.expected.width - 10);
        ancestor->removeFromParent();
    }
}

TEST_F(LayoutRowTest, RowElementsMirrorOnlyWithEnableRTL) {
    EXPECT_TRUE(kavren::create<LayoutRow>()->isEnableRTL());
    struct Case {
        int lang;
        const char* keys;
        bool mirrored;
    } cases[] = {
        {test::kArabic, R"(enableRTL="true")", true},
        {test::kArabic, "", false},
        {test::kEnglish, R"(enableRTL="true")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lang) + " " + c.keys);
        useLanguage(c.lang);
        auto* r = dynamic_cast<LayoutRow*>(buildXml(std::string(R"(<Row marginBetween="10" )") + c.keys +
                                                    R"(><Sprite id="hero" src="hero.png"/><Sprite id="coin" src="coin.png"/></Row>)"));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->isEnableRTL(), std::string(c.keys).find("true") != std::string::npos);
        // Packed left to right: hero [0, 40], coin [50, 66].
        ASSERT_EQ(r->getContentSize(), Size(66, 50));
        drawFrame();
        Rect hero = findChildById(r, "hero")->getBoundingBox();
        Rect coin = findChildById(r, "coin")->getBoundingBox();
        EXPECT_FLOAT_EQ(hero.getMinX(), c.mirrored ? 26 : 0);
        EXPECT_FLOAT_EQ(coin.getMinX(), c.mirrored ? 0 : 50);
        r->removeFromParent();
    }
}

}  // namespace
}  // namespace kavren

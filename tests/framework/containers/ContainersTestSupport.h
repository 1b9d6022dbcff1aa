#pragma once
// Fixture of the layout containers' tests: the element fixture's root (frames "hero.png" 40 x 50
// and "coin.png" 16 x 16 cached) placed in a running scene, so that a frame draws it.
#include <ostream>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "framework/layout/Align.h"
#include "framework/strings/Language.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace engine {
[[maybe_unused]] static void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
[[maybe_unused]] static void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
[[maybe_unused]] static void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}
}  // namespace engine

namespace kavren::test {

inline constexpr int kEnglish = 0;
inline constexpr int kArabic = 12;

class ContainersTest : public ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        runScene()->addChild(_root.get());
    }

    // One frame: lazy layouts run.
    void drawFrame() { tick(0); }

    void useLanguage(int lang) {
        std::vector<int> langs = getSupportedLangs();
        langs.push_back(lang);
        setSupportedLangs(langs);
        setLang(lang);
        ASSERT_EQ(getLang(), lang);
    }

    // A plain node of `size` under `parent`, anchored at `anchor`, its position x `x`.
    static engine::Node* box(engine::Node* parent, const engine::Size& size, const engine::Vec2& anchor, float x = 0) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(anchor);
        node->setPosition(x, 0);
        if (parent) parent->addChild(node);
        return node;
    }
};

}  // namespace kavren::test

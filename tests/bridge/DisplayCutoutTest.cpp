// The safe insets are fetched once per process: each test here relies on running in a process
// of its own (as ctest runs them).
#include <array>
#include <thread>
#include <vector>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineTest.h"

namespace melvo::test {
namespace {

using Insets = std::array<float, 4>;

class DisplayCutoutTest : public engine::test::EngineTest {
protected:
    engine::GLView* view() { return director()->getOpenGLView(); }
    void expectInsets(const Insets& actual, const Insets& expected) {
        for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "inset " << i;
    }
};

// The frame gives sx = 1080 / 750 = 1.44 and sy = 2340 / 1334, about 1.754, so the first two
// values become 62.5 and 25, the last two about 41 and 99.8.
TEST_F(DisplayCutoutTest, PixelsAreScaledBottomLeftByXAndRightTopByY) {
    engine::Device::setSafeAreaInsets(std::vector<int>{90, 36, 72, 175});
    view()->setFrameSize(1080, 2340);
    view()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXACT_FIT);
    const float sx = view()->getScaleX();
    const float sy = view()->getScaleY();
    // With equal scales a mix-up of the axes would go unnoticed, so the test stops here.
    ASSERT_NE(sx, sy);
    expectInsets(getDisplayCutout(), {90 / sx, 36 / sx, 72 / sy, 175 / sy});
}

TEST_F(DisplayCutoutTest, HelperIsAskedOnceAndTheScaleIsReadOnEveryCall) {
    engine::Device::setSafeAreaInsets(std::vector<int>{144, 0, 0, 288});
    setFrameSize(1080, 2340);  // 750 wide: 1.44 pixels per unit
    std::vector<std::thread> threads;
    std::vector<Insets> results(4);
    // Four first calls race for the single query. The results vector already has its full size and
    // each thread writes its own slot, so no lock is needed; the joins come before the slots are
    // read.
    for (size_t i = 0; i < results.size(); ++i) threads.emplace_back([&, i] { results[i] = getDisplayCutout(); });
    for (auto& t : threads) t.join();
    for (const Insets& r : results) expectInsets(r, {100, 0, 0, 200});
    EXPECT_EQ(engine::Device::getSafeAreaInsetQueries(), 1);

    engine::Device::setSafeAreaInsets(std::vector<int>{1, 1, 1, 1});  // not asked again
    setFrameSize(3000, 6000);  // 750 wide: 4 pixels per unit
    // The stored pixels are still 144 and 288, now divided by 4; the new value of 1 would have
    // given 0.25.
    expectInsets(getDisplayCutout(), {36, 0, 0, 72});
    EXPECT_EQ(engine::Device::getSafeAreaInsetQueries(), 1);
}

TEST_F(DisplayCutoutTest, NoArrayGivesFourZerosForTheWholeProcess) {
    // A missing array is remembered like a real answer, so the 10s set afterwards are not looked
    // up.
    engine::Device::setSafeAreaInsets(std::nullopt);
    expectInsets(getDisplayCutout(), {0, 0, 0, 0});
    engine::Device::setSafeAreaInsets(std::vector<int>{10, 10, 10, 10});
    expectInsets(getDisplayCutout(), {0, 0, 0, 0});
    EXPECT_EQ(engine::Device::getSafeAreaInsetQueries(), 1);
}

// Three values are not padded with a zero; the whole array is dropped.
TEST_F(DisplayCutoutTest, ShortArrayCountsAsNone) {
    engine::Device::setSafeAreaInsets(std::vector<int>{10, 20, 30});
    expectInsets(getDisplayCutout(), {0, 0, 0, 0});
}

}  // namespace
}  // namespace melvo::test

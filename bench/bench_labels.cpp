// Cost of a screen's worth of text: 200 TrueType labels, and 200 styled rich texts expanded,
// parsed and laid out at a wrapping width, each batch under one parent that is emptied between
// iterations. Labels are measured from real font files (the fallback face when a file is missing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/label/RichText.h"
#include "framework/label/LabelFactory.h"
#include "framework/label/RichTextFactory.h"

namespace {

constexpr int kBatch = 200;

// Texts of varied length so that measuring is not one cached line.
std::vector<std::string> makeTexts() {
    std::vector<std::string> texts;
    texts.reserve(kBatch);
    for (int i = 0; i < kBatch; ++i) texts.push_back("Level " + std::to_string(i + 1) + std::string(i % 7, '!') + " coins");
    return texts;
}

void emptyBetweenIterations(benchmark::State& state, engine::Node* parent) {
    state.PauseTiming();
    parent->removeAllChildren();
    engine::AutoreleasePool::current().clear();
    state.ResumeTiming();
}

void BM_TrueTypeLabels(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    const std::vector<std::string> texts = makeTexts();
    const engine::Color4B colour{51, 51, 51, 255};
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(kavren::makeTTF(parent, text, 36, colour));
        emptyBetweenIterations(state, parent);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBatch);
}
BENCHMARK(BM_TrueTypeLabels);

void BM_RichTexts(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    const std::vector<std::string> texts = [] {
        std::vector<std::string> styled;
        for (const std::string& text : makeTexts()) styled.push_back("Find <R>" + text + "</R> before <O>time</O> runs out");
        return styled;
    }();
    const kavren::RichTextStyle defaults{"fonts/Nunito-Bold.ttf", 38, "#333333", 0, ""};
    const kavren::RichTextStyles styles = {{"O", {"", 0, "#ffffff", 2, "#000000"}}, {"R", {"", 0, "#35AB09", 0, ""}}};
    for (auto _ : state) {
        for (const std::string& text : texts) {
            engine::RichText* rich = kavren::makeRichText(parent, text, defaults, styles);
            rich->setContentSize({400, 0});
            rich->formatText();
        }
        emptyBetweenIterations(state, parent);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBatch);
}
BENCHMARK(BM_RichTexts);

}  // namespace

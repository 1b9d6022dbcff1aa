// Cost of a 300-element layout at each stage: the SAX parse alone, the conversion to the layout
// description, and the whole build into nodes, beside pugixml's DOM parse of the same text as
// a peer for the parse. The builder uses a bench-local maker so the numbers do not depend on
// which element types the product knows.
#include <benchmark/benchmark.h>

#include <string>

#include <pugixml.hpp>

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/media/SAXParser.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/XmlToJson.h"

namespace {

// 30 rows of ten elements (the row, 7 sprites, a container and its action) under one root.
constexpr int kRows = 30;
constexpr int kSpritesPerRow = 7;

// A screen-like layout: a full-screen root, rows of icons with labels' worth of attributes,
// parameters in attribute texts, and action children that make no node.
std::string makeLayoutText() {
    std::string xml = R"(<Container id="root" size="-1,-1" align="${rootAlign}">)";
    xml += "\n";
    for (int r = 0; r < kRows; ++r) {
        std::string id = std::to_string(r);
        xml += R"(  <Row id="row)" + id + R"(" marginBetween="8" align="top" offset="0,)" +
               std::to_string(40 + r * 50) + R"(" enableRTL="true">)" "\n";
        for (int i = 0; i < kSpritesPerRow; ++i) {
            xml += R"(    <Sprite id="icon)" + id + "_" + std::to_string(i) +
                   R"(" src="${icon}" size="64,64" scale="0.9" opacity="230" anchor="0.5,0.5" color="#ffcc00"/>)" "\n";
        }
        xml += R"(    <Container size="20,20" safeBottom="noAd"><Action src="anim/pulse"/></Container>)" "\n";
        xml += "  </Row>\n";
    }
    xml += "</Container>\n";
    return xml;
}

const std::string& layoutText() {
    static const std::string text = makeLayoutText();
    return text;
}

const nlohmann::json& layoutParams() {
    static const nlohmann::json params = {{"rootAlign", "center"}, {"icon", "bench/icon.png"}};
    return params;
}

int countNodes(const engine::Node* node) {
    int n = 1;
    for (const engine::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

class NullDelegator : public engine::SAXDelegator {
public:
    void startElement(const char*, const char**) override { ++elements; }
    void endElement(const char*) override {}
    void textHandler(const char*, int) override {}
    int elements = 0;
};

// Plain nodes for containers, rows and columns, empty sprites for sprites: no file access.
class BenchMaker : public kavren::NodeMaker {
public:
    engine::Node* makeCustomNode(const nlohmann::json& element) override {
        const std::string type = kavren::elementType(element);
        if (type == "Sprite") return engine::Sprite::create();
        if (type == "Container" || type == "Row" || type == "Column") return engine::Node::create();
        return nullptr;
    }
};

void BM_SaxParse(benchmark::State& state) {
    const std::string& text = layoutText();
    for (auto _ : state) {
        NullDelegator delegate;
        engine::SAXParser parser;
        parser.setDelegator(&delegate);
        bool ok = parser.parse(text.data(), text.size());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(delegate.elements);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_SaxParse);

void BM_PugixmlDomParse(benchmark::State& state) {
    const std::string& text = layoutText();
    for (auto _ : state) {
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_PugixmlDomParse);

void BM_XmlDataToJson(benchmark::State& state) {
    const std::string& text = layoutText();
    for (auto _ : state) {
        nlohmann::json description = kavren::xmlDataToJson(text, layoutParams());
        benchmark::DoNotOptimize(description);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_XmlDataToJson);

void BM_MakeNodeWithXmlData(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    BenchMaker maker;
    int nodes = 0;
    for (auto _ : state) {
        engine::Node* root = kavren::makeNodeWithXmlData(parent, layoutText(), layoutParams(), maker);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        nodes = root ? countNodes(root) : 0;
        parent->removeAllChildren();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * layoutText().size());
    state.counters["nodes"] = nodes;  // the actions make none
}
BENCHMARK(BM_MakeNodeWithXmlData);

}  // namespace

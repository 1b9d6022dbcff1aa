// Cost of a layout at each stage, on 30-, 300- and 3,000-element layouts, each beside its floor
// measured in the same run, iteration by iteration, in thread CPU time:
//   SAX parse             vs (a) pugixml's DOM parse of the same text;
//   xmlDataToJson         vs (b) (a) plus the same description built from its DOM with nlohmann;
//   makeNodeWithXmlData   vs (c) (b) plus the same nodes made by hand with the same properties.
// The counter "ratio" is the stage's time over its floor's; "stage_us" and "floor_us" are the
// times per layout. The builder uses a bench-local maker so the numbers do not depend on which
// element types the product knows.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/media/SAXParser.h"
#include "engine/sprite/Sprite.h"
#include "framework/actions/ActionRunner.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/XmlToJson.h"

namespace {

// Rows of ten elements (the row, 7 sprites, a container and its action) under one root.
constexpr int kElementsPerRow = 10;
constexpr int kSpritesPerRow = 7;
constexpr const char* kActionFile = "anim/pulse";

// A screen-like layout: a full-screen root, rows of icons with labels' worth of attributes,
// parameters in attribute texts, and action children that make no node.
std::string makeLayoutText(int rows) {
    std::string xml = R"(<Container id="root" size="-1,-1" align="${rootAlign}">)";
    xml += "\n";
    for (int r = 0; r < rows; ++r) {
        std::string id = std::to_string(r);
        xml += R"(  <Row id="row)" + id + R"(" marginBetween="8" align="top" offset="0,)" +
               std::to_string(40 + r * 50) + R"(" enableRTL="true">)" "\n";
        for (int i = 0; i < kSpritesPerRow; ++i) {
            xml += R"(    <Sprite id="icon)" + id + "_" + std::to_string(i) +
                   R"(" src="${icon}" size="64,64" scale="0.9" opacity="230" anchor="0.5,0.5" color="#ffcc00"/>)" "\n";
        }
        xml += R"(    <Container size="20,20" safeBottom="noAd"><Action src=")" + std::string(kActionFile) +
               R"("/></Container>)" "\n";
        xml += "  </Row>\n";
    }
    xml += "</Container>\n";
    return xml;
}

// The bench's inputs, made once per size (the text, not anything the product converts).
const std::string& layoutText(int elements) {
    static std::map<int, std::string> texts;
    auto it = texts.find(elements);
    if (it == texts.end()) it = texts.emplace(elements, makeLayoutText(elements / kElementsPerRow)).first;
    return it->second;
}

const nlohmann::json& layoutParams() {
    static const nlohmann::json params = {{"rootAlign", "center"}, {"icon", "bench/icon.png"}};
    return params;
}

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Times of the stage and its floor, taken in turn in every iteration so that both see the same
// load of a shared machine.
struct Timings {
    double stage = 0;
    double floor = 0;

    template <class Fn>
    static double timed(Fn&& fn) {
        double start = cpuSeconds();
        fn();
        return cpuSeconds() - start;
    }
    void report(benchmark::State& state, int elements) const {
        double n = static_cast<double>(state.iterations());
        state.counters["ratio"] = floor > 0 ? stage / floor : 0;
        state.counters["stage_us"] = stage / n * 1e6;
        state.counters["floor_us"] = floor / n * 1e6;
        state.counters["elements"] = elements;
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                                static_cast<int64_t>(layoutText(elements).size()));
    }
};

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
        const std::string_view type = kavren::elementTypeName(element);
        if (type == "Sprite") return engine::Sprite::create();
        if (type == "Container" || type == "Row" || type == "Column") return engine::Node::create();
        return nullptr;
    }
};

bool parseWithPugixml(pugi::xml_document& doc, const std::string& text) {
    return doc.load_buffer(text.data(), text.size()).status == pugi::status_ok;
}

// The description of `node` built straight from the DOM, as the conversion's shape rules say
// (no parameters), with nlohmann's cheapest calls: members emplaced, one look-up of "children".
nlohmann::json jsonFromDom(const pugi::xml_node& node) {
    nlohmann::json element(nlohmann::json::value_t::object);
    auto& members = element.get_ref<nlohmann::json::object_t&>();
    members.emplace("type", node.name());
    for (const pugi::xml_attribute& a : node.attributes()) members.insert_or_assign(a.name(), a.value());
    nlohmann::json* children = nullptr;
    for (const pugi::xml_node& child : node.children()) {
        const pugi::xml_node_type type = child.type();
        if (type != pugi::node_element && type != pugi::node_pcdata) continue;
        if (!children) children = &(members["children"] = nlohmann::json::array());
        if (type == pugi::node_element) {
            children->push_back(jsonFromDom(child));
        } else {
            nlohmann::json text(nlohmann::json::value_t::object);
            auto& piece = text.get_ref<nlohmann::json::object_t&>();
            piece.emplace("type", "Text");
            piece.emplace("text", child.value());
            children->push_back(std::move(text));
        }
    }
    return element;
}

// One node of a built tree as code would make it by hand: its kind, parent (an index into the
// recipe) and the properties the layout gives it; the rest stay as a new node has them.
struct HandNode {
    bool sprite = false;
    int parent = -1;
    std::string name;
    bool setsSize = false, setsScale = false, setsOpacity = false, setsAnchor = false, setsColor = false;
    engine::Size size;
    float scaleX = 1, scaleY = 1;
    uint8_t opacity = 255;
    engine::Vec2 anchor;
    engine::Color3B color;
    engine::Vec2 position;
    bool cascadeOpacity = false;
    bool runsAction = false;
};

void describe(engine::Node* node, int parent, std::vector<HandNode>& out) {
    engine::RefPtr<engine::Node> fresh = dynamic_cast<engine::Sprite*>(node) ? engine::Sprite::create()
                                                                              : engine::Node::create();
    HandNode n;
    n.sprite = dynamic_cast<engine::Sprite*>(node) != nullptr;
    n.parent = parent;
    n.name = node->getName();
    n.size = node->getContentSize();
    n.setsSize = !(n.size == fresh->getContentSize());
    n.scaleX = node->getScaleX();
    n.scaleY = node->getScaleY();
    n.setsScale = n.scaleX != fresh->getScaleX() || n.scaleY != fresh->getScaleY();
    n.opacity = node->getOpacity();
    n.setsOpacity = n.opacity != fresh->getOpacity();
    n.anchor = node->getAnchorPoint();
    n.setsAnchor = !(n.anchor == fresh->getAnchorPoint());
    n.color = node->getColor();
    n.setsColor = !(n.color == fresh->getColor());
    n.position = node->getPosition();
    n.cascadeOpacity = node->isCascadeOpacityEnabled();
    n.runsAction = node->getNumberOfRunningActions() > 0;
    int self = static_cast<int>(out.size());
    out.push_back(n);
    for (engine::Node* child : node->getChildren()) describe(child, self, out);
}

engine::Node* makeByHand(engine::Node* parent, const std::vector<HandNode>& recipe) {
    std::vector<engine::Node*> made;
    made.reserve(recipe.size());
    for (const HandNode& n : recipe) {
        engine::Node* node = n.sprite ? engine::Sprite::create() : engine::Node::create();
        (n.parent < 0 ? parent : made[static_cast<size_t>(n.parent)])->addChild(node);
        if (n.cascadeOpacity) node->setCascadeOpacityEnabled(true);
        if (n.setsSize) node->setContentSize(n.size);
        if (n.runsAction) kavren::runActionWithXml(node, kActionFile, kavren::ActionCallbacks{});
        if (!n.name.empty()) node->setName(n.name);
        if (n.setsScale) {
            node->setScaleX(n.scaleX);
            node->setScaleY(n.scaleY);
        }
        if (n.setsOpacity) node->setOpacity(n.opacity);
        if (n.setsAnchor) node->setAnchorPoint(n.anchor);
        if (n.setsColor) node->setColor(n.color);
        node->setPosition(n.position);
        made.push_back(node);
    }
    return made.empty() ? nullptr : made.front();
}

bool sameTrees(engine::Node* a, engine::Node* b) {
    std::vector<HandNode> x, y;
    describe(a, -1, x);
    describe(b, -1, y);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const HandNode &p = x[i], &q = y[i];
        if (p.sprite != q.sprite || p.parent != q.parent || p.name != q.name || !(p.size == q.size) ||
            p.scaleX != q.scaleX || p.scaleY != q.scaleY || p.opacity != q.opacity || !(p.anchor == q.anchor) ||
            !(p.color == q.color) || !(p.position == q.position) || p.cascadeOpacity != q.cascadeOpacity ||
            p.runsAction != q.runsAction)
            return false;
    }
    return true;
}

void emptyParent(engine::Node* parent) {
    parent->removeAllChildren();
    engine::AutoreleasePool::current().clear();
}

void BM_SaxParse(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    const std::string& text = layoutText(elements);
    Timings t;
    for (auto _ : state) {
        t.stage += Timings::timed([&] {
            NullDelegator delegate;
            engine::SAXParser parser;
            parser.setDelegator(&delegate);
            bool ok = parser.parse(text.data(), text.size());
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(delegate.elements);
        });
        t.floor += Timings::timed([&] {
            pugi::xml_document doc;
            bool ok = parseWithPugixml(doc, text);
            benchmark::DoNotOptimize(ok);
        });
    }
    t.report(state, elements);
}
BENCHMARK(BM_SaxParse)->Arg(30)->Arg(300)->Arg(3000);

void BM_XmlDataToJson(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    const std::string& text = layoutText(elements);
    Timings t;
    for (auto _ : state) {
        t.stage += Timings::timed([&] {
            nlohmann::json description = kavren::xmlDataToJson(text, layoutParams());
            benchmark::DoNotOptimize(description);
        });
        t.floor += Timings::timed([&] {
            pugi::xml_document doc;
            nlohmann::json description;
            if (parseWithPugixml(doc, text)) description = jsonFromDom(doc.document_element());
            benchmark::DoNotOptimize(description);
        });
    }
    t.report(state, elements);
}
BENCHMARK(BM_XmlDataToJson)->Arg(30)->Arg(300)->Arg(3000);

void BM_MakeNodeWithXmlData(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    const std::string& text = layoutText(elements);
    engine::Director::getInstance()->reset();
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    BenchMaker maker;

    // The hand-made floor sets what a reference build set, and must make the same tree.
    std::vector<HandNode> recipe;
    engine::Node* reference = kavren::makeNodeWithXmlData(parent, text, layoutParams(), maker);
    if (!reference) {
        state.SkipWithError("the layout builds nothing");
        return;
    }
    describe(reference, -1, recipe);
    engine::RefPtr<engine::Node> other = engine::Node::create();
    if (!sameTrees(reference, makeByHand(other, recipe))) {
        state.SkipWithError("the hand-made tree differs from the built one");
        return;
    }
    emptyParent(parent);
    emptyParent(other);

    Timings t;
    for (auto _ : state) {
        t.stage += Timings::timed([&] {
            engine::Node* root = kavren::makeNodeWithXmlData(parent, text, layoutParams(), maker);
            benchmark::DoNotOptimize(root);
        });
        t.floor += Timings::timed([&] {
            pugi::xml_document doc;
            nlohmann::json description;
            if (parseWithPugixml(doc, text)) description = jsonFromDom(doc.document_element());
            benchmark::DoNotOptimize(description);
            benchmark::DoNotOptimize(makeByHand(other, recipe));
        });
        state.PauseTiming();
        emptyParent(parent);
        emptyParent(other);
        state.ResumeTiming();
    }
    t.report(state, elements);
    state.counters["nodes"] = static_cast<double>(recipe.size());  // the actions make none
}
BENCHMARK(BM_MakeNodeWithXmlData)->Arg(30)->Arg(300)->Arg(3000);

}  // namespace

// The host's snapshot draws a screen as the player sees it: the SVG is read back with the
// engine's own SAX parser and checked for what each kind of node draws and in which order; the
// PNG is decoded with the engine's image reader and checked by its pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "engine/label/Label.h"
#include "engine/media/Image.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/SAXParser.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/zip/ZipResLoader.h"
#include "host/PackageMaker.h"
#include "host/SceneTree.h"
#include "host/Snapshot.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

// One element of the SVG, with the names of the nodes and clip paths it lies in.
struct Element {
    std::string tag;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::string node;  // data-name of the innermost node group around it (itself included)
    std::string clip;  // clip-path of the innermost clipping group around it
    size_t order = 0;  // in document order

    // An absent attribute reads as an empty string, so a check on a missing one fails on its value
    // instead of crashing, and absent and empty look the same to the tests.
    std::string operator[](const std::string& name) const {
        auto it = attributes.find(name);
        return it == attributes.end() ? "" : it->second;
    }
};

// Flattens the SVG into one list in document order. Each element takes the node and clip of its
// parent and then overrides them with its own, so a test can ask what lies in a node without
// walking a tree. Nested clips leave just the innermost one visible.
class SvgReader : public SAXDelegator {
public:
    void startElement(const char* name, const char** atts) override {
        Element e;
        e.tag = name;
        // The attributes come as name, value pairs ended by a null name, hence the step of two.
        for (int i = 0; atts[i]; i += 2) e.attributes[atts[i]] = atts[i + 1];
        // The parent's values must be copied before the element's own are looked at. A "g" without
        // data-name, such as a font group, thus still belongs to the named node around it.
        e.node = _open.empty() ? "" : elements[_open.back()].node;
        e.clip = _open.empty() ? "" : elements[_open.back()].clip;
        if (e.tag == "g" && !e["data-name"].empty()) e.node = e["data-name"];
        if (!e["clip-path"].empty()) e.clip = e["clip-path"];
        e.order = elements.size();
        // The index is pushed before the element is added, so it equals the position the element
        // is about to get, and also its order.
        _open.push_back(elements.size());
        elements.push_back(std::move(e));
    }
    void endElement(const char*) override { _open.pop_back(); }
    void textHandler(const char* s, int len) override {
        // Character data may arrive in several pieces, so it is appended to the innermost open
        // element; text outside the root is dropped.
        if (!_open.empty()) elements[_open.back()].text.append(s, static_cast<size_t>(len));
    }

    // An empty node name matches elements of any node. The pointers lead into the elements list,
    // so they hold only while the reader lives and no further parse adds to it.
    std::vector<const Element*> all(const std::string& tag, const std::string& node = "") const {
        std::vector<const Element*> found;
        for (const Element& e : elements)
            if (e.tag == tag && (node.empty() || e.node == node)) found.push_back(&e);
        return found;
    }
    const Element* group(const std::string& node) const {
        for (const Element& e : elements)
            if (e.tag == "g" && e["data-name"] == node) return &e;
        return nullptr;
    }
    // Finds the target of a reference such as a use or a clip path; the id is passed without its
    // "#". Null means the reference leads nowhere.
    const Element* byId(const std::string& id) const {
        for (const Element& e : elements)
            if (e["id"] == id) return &e;
        return nullptr;
    }
    std::vector<Element> elements;

private:
    // Indexes and not pointers, because the elements list may move its contents as it grows during
    // the parse.
    std::vector<size_t> _open;
};

// False when the text does not parse, which is how the tests check that a snapshot is well formed.
// The reader keeps what an earlier parse left in it, so each parse here gets a fresh one.
bool parseSvg(const std::string& svg, SvgReader& reader) {
    SAXParser parser;
    parser.setDelegator(&reader);
    return parser.parse(svg.data(), svg.size());
}

// Rows of RGBA pixels, top row first.
std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
    return px;
}

class SnapshotTest : public EngineTest {
protected:
    // Returns the full path even when the write failed: the failure is recorded but does not stop
    // the test, and the caller's null check on the sprite or texture does that.
    std::string writePng(const std::string& name, const std::vector<uint8_t>& px, int w, int h) {
        std::string path = writablePath() + name;
        EXPECT_TRUE(savePngFile(path, px.data(), w, h));
        return path;
    }
};

// Builds one scene with a node of each kind, all of them named, takes a single snapshot and looks
// up each node's part of the SVG by its name.
TEST_F(SnapshotTest, DrawsEachKindOfNodeAsThePlayerSeesIt) {
    auto* scene = runScene();
    auto* backdrop = LayerColor::create(Color4B(30, 60, 90, 255));
    backdrop->setName("backdrop");
    scene->addChild(backdrop);

    // A sheet of two 32 x 32 halves, red then blue; the sprite shows the blue frame, half opaque.
    std::vector<uint8_t> sheet = solid(64, 32, 255, 0, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) {
            // Rows are 64 pixels of 4 bytes: pixel (32, 0) starts at byte 128. Green is 0 and
            // alpha 255 already, so clearing red and setting blue is enough.
            uint8_t* p = &sheet[(y * 64 + x) * 4];
            p[0] = 0, p[2] = 255;
        }
    Texture2D* sheetTexture = TextureCache::getInstance()->addImage(writePng("sheet.png", sheet, 64, 32));
    ASSERT_NE(sheetTexture, nullptr);
    auto* frameSprite = Sprite::createWithSpriteFrame(SpriteFrame::create(sheetTexture, Rect(32, 0, 32, 32)));
    ASSERT_NE(frameSprite, nullptr);
    frameSprite->setName("frame");
    frameSprite->setOpacity(128);
    frameSprite->setPosition(100, 1000);
    scene->addChild(frameSprite);

    auto* nine = Scale9Sprite::create(writePng("panel.png", solid(30, 30, 0, 200, 0), 30, 30), Rect(10, 10, 10, 10));
    ASSERT_NE(nine, nullptr);
    nine->setName("panel");
    nine->setContentSize(Size(200, 100));
    nine->setPosition(375, 800);
    scene->addChild(nine);

    // The fixed width of 200 with height 0 forces this text to wrap, so that the line checks
    // further down see more than one line.
    auto* text = Label::createWithSystemFont("one two three four five six seven", "", 30, Size(200, 0),
                                             TextHAlignment::RIGHT);
    text->setName("words");
    text->setPosition(375, 500);
    scene->addChild(text);
    ASSERT_GE(text->getLines().size(), 2u);

    // The stencil has no picture, just a size. With the clipper at (600, 300) its box runs from
    // there to (650, 350), the path looked for below.
    auto* stencil = Node::create();
    stencil->setContentSize(Size(50, 50));
    auto* clipper = ClippingNode::create(stencil);
    clipper->setName("clipper");
    clipper->setPosition(600, 300);
    auto* clipped = Sprite::create(writablePath() + "panel.png");
    clipped->setName("clipped");
    clipper->addChild(clipped);
    scene->addChild(clipper);

    // A picture whose file is gone by the time of the snapshot.
    auto* lost = Sprite::create(writePng("lost.png", solid(40, 20, 9, 9, 9), 40, 20));
    ASSERT_NE(lost, nullptr);
    lost->setName("lost");
    lost->setPosition(200, 200);
    scene->addChild(lost);
    // The sprite loaded its picture before this, so the node keeps its 40 x 20 size while the
    // snapshot finds no file to embed.
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(writablePath() + "lost.png"));

    // Drawn under its parent for its negative z, and over the backdrop.
    auto* under = LayerColor::create(Color4B(1, 2, 3, 255), 10, 10);
    under->setName("under");
    text->addChild(under, -1);

    SvgReader svg;
    ASSERT_TRUE(parseSvg(host::snapshotSvg(scene, 750, 1334), svg));

    // The colour layer fills its box with its colour.
    auto rects = svg.all("rect", "backdrop");
    ASSERT_EQ(rects.size(), 1u);
    // 30, 60 and 90 are 1e, 3c and 5a in hex.
    EXPECT_EQ((*rects[0])["fill"], "#1e3c5a");
    // The layer was created without a size, so it fills the design width.
    EXPECT_EQ((*rects[0])["width"], "750");

    // The sheet frame: half opaque, cut to the blue half of the one embedded sheet.
    const Element* frameGroup = svg.group("frame");
    ASSERT_NE(frameGroup, nullptr);
    // A node's group starts at its lower left corner: centred on (100, 1000) with 32 x 32, that is
    // 100 - 16 = 84 and 1000 - 16 = 984.
    EXPECT_EQ((*frameGroup)["transform"], "matrix(1 0 0 1 84 984)");
    auto cuts = svg.all("svg", "frame");
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ((*cuts[0])["viewBox"], "0 0 32 32");
    auto uses = svg.all("use", "frame");
    ASSERT_EQ(uses.size(), 1u);
    // The whole sheet is moved 32 to the left under a 32 wide view, which leaves its right, blue
    // half in sight.
    EXPECT_EQ((*uses[0])["transform"], "matrix(1 0 0 1 -32 0)");
    // 128 / 255 is 0.50196, written with three decimals.
    EXPECT_EQ((*uses[0])["opacity"], "0.502");
    // The link has the form "#id", so its first character is dropped before the lookup.
    const Element* sheetImage = svg.byId((*uses[0])["xlink:href"].substr(1));
    ASSERT_NE(sheetImage, nullptr);
    EXPECT_EQ(sheetImage->tag, "image");
    EXPECT_EQ((*sheetImage)["width"], "64");
    // A search backwards from position 0 can match only at the very start, so this asks whether
    // the link begins with the prefix.
    EXPECT_EQ((*sheetImage)["xlink:href"].rfind("data:image/png;base64,", 0), 0u);

    // The nine-slice: corners keep 10 x 10, the centre stretches to 180 x 80 (each piece but the
    // last of its row and column reaches a unit under its neighbour).
    auto pieces = svg.all("svg", "panel");
    ASSERT_EQ(pieces.size(), 9u);
    struct Piece {
        size_t index;
        float x, y, width, height;  // in the box
        float fromX, fromY, fromWidth, fromHeight;  // in the picture
    };
    // First corner, centre and last corner of the nine. The far corner starts at 200 - 10 = 190
    // and 100 - 10 = 90 in the box, and at 30 - 10 = 20 in the picture.
    const Piece expected[] = {
        {0, 0, 0, 10, 10, 0, 0, 10, 10},
        {4, 10, 10, 180, 80, 10, 10, 10, 10},
        {8, 190, 90, 10, 10, 20, 20, 10, 10},
    };
    for (const Piece& piece : expected) {
        SCOPED_TRACE(piece.index);
        const Element& e = *pieces[piece.index];
        float from[4] = {};
        ASSERT_EQ(std::sscanf(e["viewBox"].c_str(), "%f %f %f %f", &from[0], &from[1], &from[2], &from[3]), 4);
        EXPECT_NEAR(std::atof(e["x"].c_str()), piece.x, 1e-3);
        EXPECT_NEAR(std::atof(e["y"].c_str()), piece.y, 1e-3);
        // Sizes may be off by one unit, because a piece may reach under its neighbour to hide the
        // seam; positions must match closely. A first corner of 10 or 11 wide passes.
        EXPECT_NEAR(std::atof(e["width"].c_str()), piece.width, 1.001);
        EXPECT_NEAR(std::atof(e["height"].c_str()), piece.height, 1.001);
        EXPECT_NEAR(from[0], piece.fromX, 1e-3);
        EXPECT_NEAR(from[1], piece.fromY, 1e-3);
        EXPECT_NEAR(from[2], piece.fromWidth, 1.001);
        EXPECT_NEAR(from[3], piece.fromHeight, 1.001);
    }
    // The last piece has no neighbour to reach under, so its width must be exact; the loop above
    // would let 11 pass.
    EXPECT_EQ((*pieces[8])["width"], "10");

    // The label: its measured lines, right-aligned at its font size, in the font measured.
    auto lines = svg.all("text", "words");
    ASSERT_EQ(lines.size(), text->getLines().size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const LabelLine& line = text->getLines()[i];
        EXPECT_EQ(lines[i]->text, line.text);
        EXPECT_EQ((*lines[i])["text-anchor"], "end");
        // With the anchor at the end, x names the right edge of the line, hence its left edge plus
        // its measured width.
        EXPECT_NEAR(std::atof((*lines[i])["x"].c_str()), line.topLeft.x + line.width, 1e-2);
    }
    // The font may be set on an unnamed group inside the label's own, so this searches by the
    // inherited node name and not with group(). The last match wins.
    const Element* fontGroup = nullptr;
    for (const Element& e : svg.elements)
        if (e.node == "words" && !e["font-size"].empty()) fontGroup = &e;
    ASSERT_NE(fontGroup, nullptr);
    EXPECT_EQ((*fontGroup)["font-size"], "30");
    EXPECT_EQ((*fontGroup)["font-family"], "DejaVu Sans");

    // The clipped child lies in a group clipped by the stencil's box.
    const Element* clippedGroup = svg.group("clipped");
    ASSERT_NE(clippedGroup, nullptr);
    ASSERT_FALSE(clippedGroup->clip.empty());
    // The clip reads "url(#id)": five characters go at the front and one at the end. For
    // "url(#c1)", 8 long, that is substr(5, 2), which gives "c1".
    const Element* clipPath = svg.byId(clippedGroup->clip.substr(5, clippedGroup->clip.size() - 6));
    ASSERT_NE(clipPath, nullptr);
    EXPECT_EQ(clipPath->tag, "clipPath");
    // Clip shapes are not tied to their clipPath by name, so the stencil's path is known by its
    // place: the element opened right after the clipPath.
    auto clipShapes = svg.all("path");
    bool stencilBox = false;
    for (const Element* p : clipShapes)
        stencilBox |= p->order == clipPath->order + 1 && (*p)["d"] == "M600,300 650,300 650,350 600,350 Z ";
    EXPECT_TRUE(stencilBox);
    // A sibling of the clipper must not be caught in its clip.
    EXPECT_TRUE(svg.group("frame")->clip.empty());

    // The lost picture is a hatched box named by its file.
    auto hatched = svg.all("rect", "lost");
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_EQ((*hatched[0])["class"], "missing");
    EXPECT_EQ((*hatched[0])["fill"], "url(#hatch)");
    EXPECT_EQ((*hatched[0])["width"], "40");
    auto titles = svg.all("title", "lost");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->text, writablePath() + "lost.png");
    // The fill refers to a pattern by id, so that pattern has to be in the same document or the
    // box would show no hatching.
    ASSERT_NE(svg.byId("hatch"), nullptr);

    // Drawing order: the backdrop first, the negative-z child before its label, then the rest
    // in arrival order.
    std::vector<std::string> order;
    // Order is read from the start tags of the named groups. "under" comes before "words" though
    // it is the label's child, so its group is not nested in the label's. The clipper has no
    // entry: its name gets no group, only its child does.
    for (const Element& e : svg.elements)
        if (e.tag == "g" && !e["data-name"].empty()) order.push_back(e["data-name"]);
    EXPECT_EQ(order, (std::vector<std::string>{"backdrop", "frame", "panel", "under", "words", "clipped", "lost"}));
}

TEST_F(SnapshotTest, KeepsTheOldFactsHiddenNodesAbsentAndTextEscaped) {
    auto* scene = runScene();
    auto* sprite = Sprite::create(writePng("box.png", solid(40, 20, 255, 255, 255), 40, 20));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 200);
    scene->addChild(sprite);
    // The text holds both "<" and "&", which must be escaped in the file; the search includes the
    // ">" of the start tag and the end tag, so it covers the whole line of text.
    scene->addChild(Label::createWithSystemFont("Play <now> & win", "", 30));
    auto* hidden = Label::createWithSystemFont("secret", "", 30);
    hidden->setVisible(false);
    scene->addChild(hidden);

    std::string svg = host::snapshotSvg(scene, 750, 1625);
    EXPECT_NE(svg.find(">Play &lt;now&gt; &amp; win</text>"), std::string::npos);
    EXPECT_EQ(svg.find("secret"), std::string::npos);
    // The sprite's box: centred on (100, 200), 40 x 20, under the root's turn to y down.
    EXPECT_NE(svg.find("data-kind=\"Sprite\" transform=\"matrix(1 0 0 1 80 190)\""), std::string::npos);
    // The root group turns the y axis over: a design y lands at 1625 - y, so 1625, the top,
    // becomes row 0.
    EXPECT_NE(svg.find("<g transform=\"matrix(1 0 0 -1 0 1625)\">"), std::string::npos);

    // The text description, unlike the picture, still mentions hidden nodes.
    std::string tree = host::describeTree(scene);
    EXPECT_NE(tree.find("hidden"), std::string::npos);
}

TEST_F(SnapshotTest, HostileTextGivesAWellFormedFile) {
    auto* scene = runScene();
    // Mixes control characters, markup, an already escaped "&amp;", bytes that are not valid UTF-8
    // and a NUL. The NUL is added as a character, since inside the literal it would end the string
    // there and lose the "z".
    const std::string hostile = std::string("a\x01\x02<b>&amp;\x1b]0;\xff\xfe\xc3(\"'") + '\0' + "z";
    auto* label = Label::createWithSystemFont(hostile, "", 24);
    label->setName(hostile);
    scene->addChild(label);
    // A texture made in memory under a hostile key: no file, a hatched box named by the key.
    Image* image = new Image();
    std::vector<uint8_t> px = solid(4, 4, 1, 2, 3);
    Data png = encodePng(px.data(), 4, 4);
    ASSERT_TRUE(image->initWithImageData(png.getBytes(), png.getSize()));
    Texture2D* texture = TextureCache::getInstance()->addImage(image, hostile);
    // Gives up the reference from new; from here on the test uses the texture alone.
    image->release();
    ASSERT_NE(texture, nullptr);
    auto* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);

    std::string svg = host::snapshotSvg(scene, 750, 1334);
    SvgReader reader;
    ASSERT_TRUE(parseSvg(svg, reader));
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and count as
    // control characters. Newlines are the one exception allowed.
    for (char c : svg) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << static_cast<int>(c);
    auto texts = reader.all("text");
    bool shown = false;
    // After parsing, the text must again hold "<b>&amp;" literally, which means its "&" was
    // escaped a second time in the file.
    for (const Element* t : texts) shown |= t->text.find("<b>&amp;") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(reader.all("image").size(), 0u);
    EXPECT_NE(svg.find("class=\"missing\""), std::string::npos);
}

// Takes two snapshots of one unchanged scene, before and after the loader goes, so any difference
// comes from the loader alone.
TEST_F(SnapshotTest, APackageTextureShowsItsPixelsWhileItsLoaderLivesThenItsName) {
    std::string bytes, error;
    ASSERT_TRUE(host::makePackage({{"id", 7}, {"background", {{"width", 40}, {"height", 20}, {"colour", "#ff0000"}}},
                                   {"sheets", 1}, {"items", {{{"id", 1}, {"size", {10, 10}}}}}, {"stages", {{1}}}},
                                  bytes, error))
        << error;
    // Takes over the reference from new, so clearing zip later drops the test's hold on the
    // loader.
    auto zip = adoptRef(new kavren::ZipResLoader());
    ASSERT_TRUE(zip->initWithData(Data::fromString(bytes)));
    // Holds the texture beyond the callback and beyond the loader, so the second snapshot still
    // has a live sprite and texture to draw.
    RefPtr<Texture2D> texture;
    zip->loadTextureAsync(host::kBackgroundEntry, [&](Texture2D* t) { texture = t; });
    // The load ends at some later time, so the scene is built only once the callback has filled in
    // the texture.
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(texture); }));
    auto* scene = runScene();
    auto* sprite = Sprite::createWithTexture(texture.get());
    sprite->setName("background");
    scene->addChild(sprite);

    SvgReader shown;
    ASSERT_TRUE(parseSvg(host::snapshotSvg(scene, 750, 1334), shown));
    auto images = shown.all("image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ((*images[0])["width"], "40");
    // WebP goes in as PNG.
    EXPECT_EQ((*images[0])["xlink:href"].rfind("data:image/png;base64,", 0), 0u);
    auto titles = shown.all("title", "background");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->text, host::kBackgroundEntry);
    EXPECT_TRUE(shown.all("rect", "background").empty());

    // Its package gone, it is a hatched box that still names it.
    zip = nullptr;
    SvgReader named;
    ASSERT_TRUE(parseSvg(host::snapshotSvg(scene, 750, 1334), named));
    EXPECT_TRUE(named.all("image").empty());
    auto boxes = named.all("rect", "background");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ((*boxes[0])["class"], "missing");
    ASSERT_EQ(named.all("title", "background").size(), 1u);
    EXPECT_EQ(named.all("title", "background")[0]->text, host::kBackgroundEntry);
}

// Pixels of a decoded picture.
struct Pixels {
    RefPtr<Image> image;
    int bpp = 0;
    // Rows lie top first without padding. For a width of 200 and 4 bytes a pixel, (38, 30) is at
    // (30 * 200 + 38) * 4 = 24152. Nothing checks the range, so x and y must lie inside the
    // picture.
    const uint8_t* at(int x, int y) const { return image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * bpp; }
};

Pixels decode(const std::string& path) {
    Pixels p;
    p.image = new Image();
    // The handle took a reference of its own, so the one from new is given back and the handle is
    // left as owner.
    p.image->release();
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // and the code goes on.
    EXPECT_TRUE(p.image->initWithImageFile(path)) << path;
    p.bpp = bytesPerPixel(p.image->getPixelFormat());
    return p;
}

// A colour expected at a design point (y up) of a 200 x 200 snapshot.
struct PixelCase {
    // Names the case in the failure trace.
    const char* what;
    int x, y;
    uint8_t r, g, b;
};

// Renders the SVG at one pixel to a design unit and compares the first three channels. Its ASSERTs
// leave this helper only; a test goes on after the call.
void expectPixels(const std::string& svg, std::span<const PixelCase> cases) {
    std::vector<unsigned char> png = host::svgToPng(svg, 200, 200);
    ASSERT_FALSE(png.empty());
    Pixels pixels;
    pixels.image = new Image();
    pixels.image->release();
    ASSERT_TRUE(pixels.image->initWithImageData(png.data(), png.size()));
    pixels.bpp = bytesPerPixel(pixels.image->getPixelFormat());
    // Pictures with fewer than three channels would make the reads of green and blue below hit the
    // next pixel.
    ASSERT_GE(pixels.bpp, 3);
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Turns design y into a row: y 170 is row 30. A y of 0 would give row 200, one past the
        // last, so cases need y from 1 to 200.
        const uint8_t* p = pixels.at(c.x, 200 - c.y);
        // The margin of 24 takes up rounding and the blending of edges, while telling full colours
        // from each other easily.
        EXPECT_NEAR(p[0], c.r, 24);
        EXPECT_NEAR(p[1], c.g, 24);
        EXPECT_NEAR(p[2], c.b, 24);
    }
}

TEST_F(SnapshotTest, APngHasTheFrameSizeAndShowsTheDimmerAndTheLabelColour) {
    setFrameSize(540, 1170);
    auto* scene = runScene();
    Size design = director()->getVisibleSize();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    auto* text = Label::createWithSystemFont("RED TEXT", "", 60);
    text->setTextColor(Color4B(220, 0, 0, 255));
    text->setPosition(design.width / 2, design.height * 0.8f);
    scene->addChild(text);
    // Lets the scene run once before the first picture, with no time passing.
    tick(0);

    const std::string before = writablePath() + "before.png", after = writablePath() + "after.png";
    ASSERT_TRUE(host::writeSnapshot(scene, design.width, design.height, before, 540));
    ASSERT_NE(zkui::showKitDialog("confirm"), nullptr);
    tick(1);
    ASSERT_TRUE(host::writeSnapshot(scene, design.width, design.height, after, 540));

    Pixels plain = decode(before), dimmed = decode(after);
    ASSERT_EQ(plain.image->getWidth(), 540);
    ASSERT_EQ(plain.image->getHeight(), 1170);
    ASSERT_GE(plain.bpp, 3);
    ASSERT_GE(dimmed.bpp, 3);
    // A corner lies under the dimmer, outside the dialog's panel.
    EXPECT_EQ(plain.at(5, 5)[0], 255);
    EXPECT_LT(dimmed.at(5, 5)[0], 200);
    // The two bounds together ask for a translucent dimmer: black over white leaves 255 * (1 -
    // alpha), so alpha must lie between about 22% and 76%.
    EXPECT_GT(dimmed.at(5, 5)[0], 60);

    // The label's colour inside its box, in pixels (y down).
    float k = 540 / design.width;
    Rect box = text->getBoundingBox();
    int reds = 0;
    // The box has y up and the picture y down, so the box's top edge, its largest y, gives the
    // first row.
    for (int y = static_cast<int>((design.height - box.getMaxY()) * k); y < (design.height - box.getMinY()) * k; ++y)
        for (int x = static_cast<int>(box.getMinX() * k); x < box.getMaxX() * k; ++x) {
            const uint8_t* p = plain.at(x, y);
            // Counts pixels close to the label's (220, 0, 0). Glyph edges blend with the white
            // behind them and fall out through green and blue; a modest count is enough, as the
            // exact shapes depend on the font.
            reds += p[0] > 180 && p[1] < 60 && p[2] < 60;
        }
    EXPECT_GT(reds, 20);
}

// Rotated frames, flips, tints, progress bars, gradients and shapes, checked by their pixels.
TEST_F(SnapshotTest, EachKindShowsItsPixelsWhereThePlayerSeesThem) {
    auto* scene = runScene();
    // Sets the colour of one pixel and leaves the alpha from solid() at 255.
    auto paint = [](std::vector<uint8_t>& px, int w, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = r, p[1] = g, p[2] = b;
    };
    // Upright, 20 x 10: red on the left, blue on the right.
    std::vector<uint8_t> upright = solid(20, 10, 255, 0, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) paint(upright, 20, x, y, 0, 0, 255);
    // The same picture turned clockwise into a 10 x 20 sheet: red on top, blue below.
    std::vector<uint8_t> turned = solid(10, 20, 255, 0, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 10; ++x) paint(turned, 10, x, y, 0, 0, 255);
    auto* cache = TextureCache::getInstance();
    Texture2D* uprightTexture = cache->addImage(writePng("upright.png", upright, 20, 10));
    Texture2D* turnedTexture = cache->addImage(writePng("turned.png", turned, 10, 20));
    Texture2D* whiteTexture = cache->addImage(writePng("white.png", solid(40, 20, 255, 255, 255), 40, 20));
    ASSERT_TRUE(uprightTexture && turnedTexture && whiteTexture);

    // The rect gives the upright size, 20 x 10, though the area in the sheet is 10 x 20; the
    // rotated flag makes the difference. Turned back, the red top becomes the left side.
    auto* rotated = Sprite::createWithSpriteFrame(SpriteFrame::create(turnedTexture, Rect(0, 0, 20, 10), true, Vec2::ZERO, Size(20, 10)));
    // Scaled to 40 x 20 around (50, 170) it covers x 30 to 70, so samples at 38 and 62 fall well
    // inside each half.
    rotated->setScale(2);
    rotated->setPosition(50, 170);
    scene->addChild(rotated);
    auto* flipped = Sprite::createWithTexture(uprightTexture);
    flipped->setScale(2);
    flipped->setFlippedX(true);
    flipped->setPosition(150, 170);
    scene->addChild(flipped);
    auto* tinted = Sprite::createWithTexture(whiteTexture);
    // The tint multiplies the picture's colour, so white comes out as the tint itself.
    tinted->setColor(Color3B(0, 255, 0));
    tinted->setPosition(50, 110);
    scene->addChild(tinted);
    auto* bar = ProgressTimer::create(Sprite::createWithTexture(whiteTexture));
    bar->setType(ProgressTimer::Type::BAR);
    // The bar grows from its left edge and along x only. At 50% of 40 units, centred on 150, it
    // shows x 130 to 150 and hides 150 to 170.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(150, 110);
    scene->addChild(bar);
    // The direction points down, so the start colour, red, is at the top.
    auto* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), Vec2(0, -1));
    gradient->setContentSize(Size(60, 60));
    gradient->setPosition(20, 10);
    scene->addChild(gradient);
    auto* shapes = DrawNode::create();
    shapes->drawSolidRect(Vec2(120, 20), Vec2(180, 60), Color4F(1, 1, 0, 1));
    scene->addChild(shapes);

    // The gradient covers y 10 to 70: at y 68 it is 58 / 60 of the way up, red about 247, within
    // the margin of 235. Points where nothing is drawn read 0 in all three channels.
    const PixelCase cases[] = {
        {"rotated frame, left", 38, 170, 255, 0, 0},   {"rotated frame, right", 62, 170, 0, 0, 255},
        {"flipped, left", 138, 170, 0, 0, 255},        {"flipped, right", 162, 170, 255, 0, 0},
        {"tinted white", 50, 110, 0, 255, 0},          {"bar, shown half", 140, 110, 255, 255, 255},
        {"bar, hidden half", 160, 110, 0, 0, 0},       {"gradient, top", 50, 68, 235, 0, 20},
        {"gradient, bottom", 50, 12, 20, 0, 235},      {"solid rectangle", 150, 40, 255, 255, 0},
    };
    expectPixels(host::snapshotSvg(scene, 200, 200), cases);
}

// A render texture's picture is what was drawn into it: a sprite of it shows those nodes (no
// hatched box of a missing picture), and as a stencil it lets through only its filled shapes.
TEST_F(SnapshotTest, ARenderTexturePictureShowsAndClipsByWhatWasDrawnIntoIt) {
    auto* scene = runScene();
    auto* cache = TextureCache::getInstance();
    Texture2D* white = cache->addImage(writePng("white40.png", solid(40, 40, 255, 255, 255), 40, 40));
    ASSERT_NE(white, nullptr);

    // 40 x 40: a yellow square in the lower left quarter, drawn once.
    RenderTexture* shown = RenderTexture::create(40, 40);
    auto* square = DrawNode::create();
    square->drawSolidRect({0, 0}, {20, 20}, Color4F(1, 1, 0, 1));
    // The square is visited between begin and end and never added to the scene, so the snapshot
    // can know of it only through the texture.
    shown->begin();
    square->visit();
    shown->end();
    auto* upright = Sprite::createWithTexture(shown->getTexture());
    // The picture of a render texture is stored upside down, so the sprite is flipped to put the
    // square back in the lower left. It covers 30 to 50 across and 130 to 150 up.
    upright->setFlippedY(true);
    upright->setPosition(50, 150);
    scene->addChild(upright);

    // A mask of the left half over a white picture.
    RenderTexture* mask = RenderTexture::create(40, 40);
    auto* half = DrawNode::create();
    // The two triangles share the diagonal from (0, 0) to (20, 40) and together fill 20 x 40, the
    // left half. They are black, so the white showing through proves that their shape masks and
    // not their colour.
    half->drawTriangle({0, 0}, {20, 0}, {20, 40}, Color4F(0, 0, 0, 1));
    half->drawTriangle({0, 0}, {20, 40}, {0, 40}, Color4F(0, 0, 0, 1));
    mask->begin();
    half->visit();
    mask->end();
    auto* stencil = Sprite::createWithTexture(mask->getTexture());
    stencil->setFlippedY(true);
    // Stencil and child are both centred on the clipper's origin, so they cover the same 130 to
    // 170 across and the mask lets 130 to 150 through.
    auto* clip = ClippingNode::create(stencil);
    clip->setPosition(150, 50);
    clip->addChild(Sprite::createWithTexture(white));
    scene->addChild(clip);

    const std::string svg = host::snapshotSvg(scene, 200, 200);
    EXPECT_EQ(svg.find("class=\"missing\""), std::string::npos);
    const PixelCase cases[] = {
        {"drawn square", 40, 140, 255, 255, 0},       {"above it, nothing drawn", 40, 160, 0, 0, 0},
        {"right of it, nothing drawn", 60, 140, 0, 0, 0}, {"masked half", 140, 50, 255, 255, 255},
        {"half outside the mask", 160, 50, 0, 0, 0},
    };
    expectPixels(svg, cases);
}

TEST_F(SnapshotTest, OtherExtensionsAreRefused) {
    struct Case {
        const char* path;
        host::SnapshotFormat format;
    };
    // The format follows the last extension whatever its case. A name without a dot has none, and
    // a dot in a folder's name does not count.
    const Case cases[] = {
        {"a.svg", host::SnapshotFormat::Svg}, {"dir.x/B.PNG", host::SnapshotFormat::Png},
        {"a.jpg", host::SnapshotFormat::Unknown}, {"svg", host::SnapshotFormat::Unknown},
        {"dir.png/file", host::SnapshotFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host::snapshotFormat(c.path), c.format);
    }
    auto* scene = runScene();
    EXPECT_FALSE(host::writeSnapshot(scene, 750, 1334, writablePath() + "x.jpg"));
    // A refused snapshot must not leave an empty or partial file behind.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(writablePath() + "x.jpg"));
}

}  // namespace
}  // namespace engine::test

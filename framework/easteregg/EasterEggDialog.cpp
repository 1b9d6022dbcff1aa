/*
 * Builds the dialog's content in one pass: a white layer placed against the visible area, then
 * three labels and a button as its children, all positioned in the layer's own coordinates. A
 * label that could not be made is skipped and the rest is still built.
 */
#include "framework/easteregg/EasterEggDialog.h"

#include "engine/label/Label.h"
#include "framework/base/KavrenConstants.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"

namespace kavren {
namespace {

const engine::Color4B kLogoColour(70, 70, 71, 255);
const engine::Color4B kPoemColour(153, 164, 172, 255);
const engine::Color4B kBackColour(51, 51, 51, 255);

void centreAt(engine::Node* node, float x, float y) {
    if (!node) return;
    // With the anchor in the middle, x and y name the node's centre, so text of any length stays
    // centred.
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(x, y);
}

}  // namespace

void EasterEggDialog::makeContent() {
    auto* box = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kBoxWidth, kBoxHeight);
    if (!box) return;
    _content = box;
    const engine::Size visible = getVisibleSize();
    // For a visible size of 1280 x 720 the corner is at (365, 210), which puts the box's centre 90
    // above the visible centre.
    box->setPosition(visible.width / 2 - kBoxWidth / 2, visible.height / 2 - kBoxBelowCentre);
    // These are 275 and 240, so the labels sit at heights 365, 288 and 215 above the box's lower
    // edge.
    const float middle = kBoxWidth / 2, centre = kBoxHeight / 2;

    engine::Label* logo = makeBoldSystemLabel(box, kEasterEggLogo, 64, kLogoColour);
    if (logo) logo->setName("logo");
    centreAt(logo, middle, centre + 125);
    engine::Label* product = makeSystemLabel(box, "PRODUCT", 32, kLogoColour);
    if (product) product->setName("product");
    centreAt(product, middle, centre + 48);
    engine::Label* poem = makeBoldSystemLabel(box, kEasterEggPoem, 20, kPoemColour);
    if (poem) {
        poem->setName("poem");
        poem->setAlignment(engine::TextHAlignment::CENTER);
    }
    centreAt(poem, middle, centre - 25);

    auto* back = make<FlatButton>(box);
    if (!back) return;
    back->setName(kBackId);
    back->setSystemFont(40);
    back->setText("BACK", 40);
    back->enableBold();
    back->setTextColor(kBackColour);
    back->enableUnderline();
    back->setContentSize(engine::Size(140, 60));
    centreAt(back, middle, 95);
    back->setCallBack([this] { dismiss(); });
}

}  // namespace kavren

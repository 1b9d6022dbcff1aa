/*
 * Builds the shop page and its cards, and passes a tap on a card's button to IapManager. The
 * dialog records its route with IapManager before it makes any card, and a card reads the route
 * back at the moment of the tap, so the click event carries the route current then. The dialog
 * also borrows the coin display: building the content raises and disables it, and leaving the
 * stage or destruction undoes that, whichever comes first.
 */
#include "Classes/ShopDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/spine/KavrenCache.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);

}  // namespace

// --- GoodsItem ---

bool GoodsItem::init(const GoodsData& data) {
    if (!Widget::init()) return false;
    // The data must be in place before makeContent(), which takes the images, amount and kind from
    // it.
    _data = data;
    setContentSize(Size(kWidth, kHeight));
    makeContent();
    return true;
}

void GoodsItem::makeContent() {
    Scale9Sprite* bg = kavren::makeScale9Sprite(_data.background, Rect(30, 24, 2, 2));
    // Without a background the card stays empty and has no buy button, yet init() still succeeds,
    // so the card keeps its place in the grid.
    if (!bg) {
        logf(LogLevel::Error, "goods card without background %s", _data.background.c_str());
        return;
    }
    // The background is 202 x 264, and the parts below are its children, so their positions count
    // from its corner and not the card's: the light's centre, for example, is at (101, 172).
    const Size size(kWidth - 2, kHeight - 2);
    bg->setContentSize(size);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(kWidth / 2, kHeight / 2);
    addChild(bg);

    if (Sprite* light = kavren::makeSprite(bg, kLight)) {
        light->setPosition(size.width / 2, size.height / 2 + 40);
        // One full turn every 18 s.
        light->runAction(RepeatForever::create(RotateBy::create(18, 360)));
    }
    if (Sprite* coins = kavren::makeSprite(bg, _data.image)) {
        coins->setPosition(size.width / 2, size.height / 2 + 50);
        if (ParticleSystem* sparkles = KavrenCache::getParticle(kParticles)) {
            const Size image = coins->getContentSize();
            // The sparkles are a child of the coin image, so they are centred in that image's own
            // coordinates and move with it.
            sparkles->setPosition(image.width / 2, image.height / 2);
            sparkles->setPosVar(Vec2(60, 50));
            coins->addChild(sparkles);
        }
    }
    if (Label* amount = kavren::makeBoldLabel(bg, std::to_string(_data.amount), 48, kWhite)) {
        amount->enableOutline(Color4B(0x33, 0x33, 0x33, 255), 4);
        amount->setAnchorPoint({0.5f, 0.0f});
        amount->setPosition(size.width / 2, 80);
    }

    auto* button = kavren::make<kavren::FlatButton>(bg, std::string());
    if (!button) return;
    button->setName(kBuyButtonName);
    button->setBackground(kButtonBackground, Rect(22, 30, 2, 22));
    button->setContentSize(Size(172, 70));
    button->setSystemFont(30);
    button->enableBold();
    button->enableOutline(Color4B(0, 0, 0, 0x99), 3);
    button->setLabelOffset(Vec2(0, 6));
    button->setClickInnerOffset(Vec2(0, -6));
    // Goods paid for by watching a video get an icon beside a fixed text. The label offset set
    // here replaces the general one above, so this block has to come after it.
    if (_data.kind == IapManager::kKindWatchVideo) {
        button->setTextAlign(kavren::FlatButton::kTextAlignHorizontal);
        button->setIcon(kAdIcon);
        button->setIconOffset(Vec2(-8, 5));
        button->setText(kavren::L_STR("FREE"));
        button->setLabelOffset(Vec2(3, 5));
        button->enableAutoScale(114);
    }
    // Adding the anchor's share of the 70 height keeps the button's lower edge 16 above the
    // background's, whatever the anchor: with an anchor of 0.5, y is 51.
    button->setPosition(size.width / 2, 16 + button->getAnchorPoint().y * 70);
    button->setCallBack([this] { buy(); });
}

void GoodsItem::buy() {
    IapManager* iap = IapManager::shared();
    // Sent before the payment starts, so it counts taps and not completed purchases.
    Stats::onEvent("buy_click",
                   {{"product", _data.id},
                    {"route", IapManager::getRouteStr(static_cast<kavren::exp::IapRoute>(iap->getCurrentRoute()))},
                    {"value", 0.0},
                    {"currency", "USD"}});
    iap->pay(_data.id);
}

// --- ShopDialog ---

ShopDialog::~ShopDialog() { giveBackCoinHud(); }

bool ShopDialog::init(kavren::exp::IapRoute route) {
    // Opacity and route are set before the base init, so that any step it runs, makeContent()
    // included, finds them.
    _bgOpacity = kDimmerOpacity;
    _route = route;
    return DialogBase::init(0);
}

void ShopDialog::makeContent() {
    Stats::onEvent("shop_show", {{"route", IapManager::getRouteStr(_route)}});
    IapManager::shared()->setCurrentRoute(_route);

    _content = kavren::makeNodeWithXml(nullptr, kLayout, nlohmann::json::object());
    if (!_content) {
        // Without its layout the shop still closes by a touch anywhere.
        logf(LogLevel::Error, "shop layout %s did not build", kLayout);
        _content = Node::create();
        _dismissOnTouchOutside = true;
    }

    // With no current display there is nothing to raise, and the reference stays null. Otherwise
    // the counted reference keeps the display alive until it is given back.
    if (CoinHud* hud = CoinHud::getCurrent()) {
        hud->setIconAddVisible(false);
        hud->raise();
        hud->setEnabled(false);
        _coinHud = hud;
    }

    const auto goods = IapManager::shared()->getGoodsData();
    for (size_t i = 0; i < goods.size(); ++i) {
        auto* card = kavren::make<GoodsItem>(_content, goods[i]);
        // A card that could not be made leaves its slot empty, since the later cards are placed by
        // their index in the goods list.
        if (!card) continue;
        // Index 4 falls in column 1, row 1, so its left edge is at 32 + 209 = 241 and its top
        // margin is 88 + 273 = 361. The steps exceed the card's size by 5 across and 7 down, which
        // are the gaps between cards.
        const float column = static_cast<float>(i % kCardsPerRow);
        const float row = static_cast<float>(i / kCardsPerRow);
        card->setPositionX(kCardLeft + kCardStepX * column + card->getAnchorPoint().x * GoodsItem::kWidth);
        kavren::Align(card).topMargin(kCardTop + kCardStepY * row);
    }

    zkui::onButtonClick(_content, kCloseButtonName, [this] { dismiss(); });
}

void ShopDialog::onExit() {
    DialogBase::onExit();
    giveBackCoinHud();
}

void ShopDialog::giveBackCoinHud() {
    if (!_coinHud) return;
    _coinHud->setIconAddVisible(true);
    _coinHud->setEnabled(true);
    _coinHud->lower();
    // Dropping the reference makes a second call return at once, so a display that another dialog
    // has raised since is not lowered by this one.
    _coinHud.reset();
}

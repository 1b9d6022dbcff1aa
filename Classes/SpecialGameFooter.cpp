/*
 * Fills the bottom bar from a play's data and moves a thumbnail to its new place when its clue is
 * found. bindData creates the list, progress bar and streamer once, then rebuilds the thumbnails
 * on each call. A find takes two calls in order: getDestPosition gives the flying clue its target
 * and starts the scroll, then onTreasureReachDest marks, reorders and recounts when the clue
 * lands. The list order changes during play, so thumbnails are looked up by tag and not by index.
 */
#include "Classes/SpecialGameFooter.h"

#include <algorithm>

#include "Classes/GameScene.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/ValueReaders.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"

using namespace engine;

namespace {

const Vec2 kMiddle(0.5f, 0.5f);

}  // namespace

// --- thumbnail -------------------------------------------------------------------------------

SpecialTreasureListItem::~SpecialTreasureListItem() = default;

// The checks that can fail come before the first child is added, so a false return leaves no
// half-built thumbnail.
bool SpecialTreasureListItem::init(float scale, SpriteFrame* frame, SpriteFrame* colorFrame) {
    if (!Widget::init() || !frame) return false;
    Sprite* clue = Sprite::createWithSpriteFrame(frame);
    if (!clue) return false;
    _colorFrame = colorFrame;
    _scale = scale;
    setAnchorPoint(kMiddle);
    setContentSize(Size(kSize * scale, kSize * scale));
    const Vec2 middle(kSize * scale / 2, kSize * scale / 2);

    Sprite* background = kavren::makeSprite(nullptr, kBackground);
    // An empty sprite stands in when the image cannot be made, so the lines below need no null
    // check.
    if (!background) background = Sprite::create();
    background->setPosition(middle);
    background->setScale(scale);
    addChild(background);
    _background = background;

    const Size size = clue->getContentSize();
    // The smaller ratio keeps the whole clue inside the box: a 164 x 100 frame gives min(0.5,
    // 0.82) = 0.5 and is drawn 82 x 50. A frame with a zero side keeps scale 1 and avoids the
    // division.
    const float fit = size.width > 0 && size.height > 0 ? std::min(kThumbBox / size.width, kThumbBox / size.height) : 1.0f;
    clue->setPosition(middle);
    clue->setScale(scale * fit);
    addChild(clue);
    _clueSprite = clue;
    return true;
}

void SpecialTreasureListItem::onFound() {
    _found = true;
    if (_background) kavren::setSpriteImage(_background.get(), kFoundBackground);
    // 102 of 255 leaves the clue at 40 % opacity.
    if (_clueSprite) _clueSprite->setOpacity(kFoundOpacity);
    if (auto* sparkle = kavren::make<kavren::SpineAnimation>(this, kFoundSkeleton)) {
        sparkle->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        sparkle->setOpacity(255);
        sparkle->setColor(Color3B(255, 255, 255));
        sparkle->setScale(_scale);
    }
    // Only the frame is swapped. The scale was fitted to the first frame in init, so the colour
    // frame has to have the same size to fill the box equally.
    if (_colorFrame && _clueSprite) _clueSprite->setSpriteFrame(_colorFrame);
}

// --- footer ----------------------------------------------------------------------------------

SpecialGameFooter::~SpecialGameFooter() = default;

bool SpecialGameFooter::init() { return LayerColor::initWithColor(Color4B(255, 255, 255, 255)); }

// May be called again for a retry: existing widgets are kept and only their contents change. With
// null data the list ends up empty and the bar keeps its last value. The streamer is coloured on
// the call that creates it.
void SpecialGameFooter::bindData(SpecialGameData* data) {
    _data = data;
    _dog = kavren::findChildById<Daisy>(this, kDogId);
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;

    if (!_listView) {
        ui::ListView* list = ui::ListView::create();
        list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        list->setScrollBarEnabled(false);
        list->setBounceEnabled(true);
        list->setItemsMargin(32 * _itemScale);
        list->setPadding(20, 10, 20, 20);
        list->setContentSize(Size(visibleWidth, kListHeight));
        list->setPosition(Vec2(0, GameScene::safeBottom() + 30));
        addChild(list);
        _listView = list;
    }
    _listView->removeAllItems();
    createItems(data);
    // Lays the row out now, because getDestPosition and getTreasureItemPosition read the positions
    // of the thumbnails.
    _listView->forceDoLayout();

    if (!_progressBar) {
        auto* bar = kavren::make<zkui::ProgressBar>(this, kProgressFill, kProgressBackground, Rect(14, 12, 1, 2));
        if (bar) {
            bar->setTextSize(32);
            bar->setTextColor(Color4B(255, 255, 255, 255));
            bar->setTextOutline(Color4B(0, 0, 0, 255), 2);
            kavren::Align(bar).centerX(visibleWidth * 0.28f).topMargin(37);
            _progressBar = bar;
        }
    }
    if (_progressBar && data) _progressBar->setValue(data->getFoundCount(), data->getTotalCount());

    if (!_streamer) makeStreamer(data);
}

void SpecialGameFooter::makeStreamer(SpecialGameData* data) {
    Sprite* streamer = kavren::makeSprite(this, kStreamer);
    if (!streamer) return;
    // Puts the left edge 28 from the parent's left whatever the anchor: with anchor 0.5, width 200
    // and scale 1, x is 128 and the sprite spans 28 to 228.
    streamer->setPositionX(streamer->getAnchorPoint().x * streamer->getContentSize().width * streamer->getScaleX() + 28);
    kavren::Align(streamer).topMargin(-8);
    // A catalogue without a colour keeps (0, 0, 0, 0): the streamer turns black.
    const SpecialPuzzle* puzzle = data ? data->getPuzzle() : nullptr;
    const Color4B colour = puzzle && puzzle->catalog ? puzzle->catalog->color : Color4B(0, 0, 0, 0);
    streamer->setColor(Color3B(colour.r, colour.g, colour.b));
    _streamer = streamer;

    Label* label = kavren::makeBoldLabel(streamer, kavren::L_STR(kStreamerText), 28, Color4B(255, 255, 255, 255));
    if (!label) return;
    kavren::Align(label).centerX(0);
    label->setPositionY(streamer->getContentSize().height / 2 + 5);
    label->enableOutline(kavren::toColor4B("#59000000"), 3);
    const float width = label->getContentSize().width;
    // Shrinks a long translation but never enlarges a short one: a width of 168 gives 126 / 168 =
    // 0.75, a width of 100 stays at 1.
    label->setScale(width > kStreamerTextMaxWidth ? kStreamerTextMaxWidth / width : 1.0f);
}

// Appends in display order. With five clues and finds made in the order 3, 1, the row reads 0, 2,
// 4, 1, 3. It does not clear the list, so bindData empties it first.
void SpecialGameFooter::createItems(SpecialGameData* data) {
    SpecialPuzzleData* package = data ? data->getPuzzleData() : nullptr;
    if (!package || !_listView) return;
    const int count = static_cast<int>(package->getClues().size());
    const std::vector<int>& found = data->getFoundPositions();
    auto add = [this, package](int i) {
        auto* item = kavren::make<SpecialTreasureListItem>(_listView.get(), _itemScale, package->getListClueSpriteFrames(i),
                                                           package->getListClueColorSpriteFrames(i));
        // A thumbnail that cannot be made is left out, so a list index may differ from the clue
        // position. The tag is the link between them.
        if (item) item->setTag(i);
        return item;
    };
    for (int i = 0; i < count; ++i)
        if (std::find(found.begin(), found.end(), i) == found.end()) add(i);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (*it >= 0 && *it < count)
            if (SpecialTreasureListItem* item = add(*it)) item->onFound();
}

SpecialTreasureListItem* SpecialGameFooter::getItem(int position) const {
    if (!_listView) return nullptr;
    for (ui::Widget* item : _listView->getItems())
        if (item->getTag() == position) return dynamic_cast<SpecialTreasureListItem*>(item);
    return nullptr;
}

// Measures by jumping: the list goes to its final place, the thumbnail's centre is read in world
// space, then the old place is restored and the visible scroll starts. Nothing is drawn in
// between, so the jump is not seen.
Vec2 SpecialGameFooter::getDestPosition(int position) {
    ui::ListView* list = _listView.get();
    SpecialTreasureListItem* item = getItem(position);
    if (!list || !item) return Vec2();
    const long index = list->getIndex(item);
    const Vec2 kept = list->getInnerContainerPosition();
    // Bounce stays off for the flight; onTreasureReachDest turns it on again.
    list->setBounceEnabled(false);
    list->jumpToItem(index, kMiddle, kMiddle);
    const Size size = item->getContentSize();
    const Vec2 world = item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    list->setInnerContainerPosition(kept);
    list->scrollToItem(index, kMiddle, kMiddle, kScrollSeconds);
    return world;
}

void SpecialGameFooter::onTreasureReachDest(int position) {
    if (SpecialTreasureListItem* item = getItem(position)) {
        item->onFound();
        updateOrder(item);
    }
    // The count is read from the data and not stepped here, so with two clues in flight the first
    // landing already shows both.
    if (_progressBar && _data) _progressBar->setValue(_data->getFoundCount(), _data->getTotalCount());
    if (_listView) _listView->setBounceEnabled(true);
}

// Moves a found thumbnail to just before the first other found one, or to the end if there is
// none. In A B C D* E* (* = found), finding B gives k = 1, p = 3 and target 2, so the row becomes
// A C B D* E*.
void SpecialGameFooter::updateOrder(SpecialTreasureListItem* item) {
    if (!_listView || !item) return;
    Vector<ui::Widget*>& items = _listView->getItems();
    const long n = static_cast<long>(items.size());
    const long k = items.getIndex(item);
    if (k < 0) return;  // not a thumbnail of this list: there is no place to move it from
    long p = n;
    for (long j = 1; j < n; ++j) {
        auto* other = dynamic_cast<SpecialTreasureListItem*>(items[static_cast<size_t>(j)]);
        if (other && other != item && other->isFound()) {
            p = j;
            break;
        }
    }
    // One less than p because erasing the thumbnail first moves the later ones down by one.
    const long target = p - 1;
    if (target == k) return;

    // Holds a reference across the erase, so the thumbnail outlives the moment when the vector
    // does not contain it.
    RefPtr<ui::Widget> held(item);
    items.erase(static_cast<size_t>(k));
    items.insert(static_cast<size_t>(target), item);
    for (size_t i = 0; i < items.size(); ++i) items[i]->setLocalZOrder(static_cast<int>(i));

    // The thumbnails between the two places shift one place towards the old one.
    auto glide = [this](ui::Widget* thumb, long place) {
        // A glide still running from an earlier find would pull towards an outdated slot.
        thumb->stopAllActions();
        thumb->runAction(Sequence::create(DelayTime::create(0.28f),
                                          MoveTo::create(0.2f, getTreasureItemPosition(static_cast<int>(place)))));
    };
    glide(item, target);
    for (long place = std::min(k, target); place <= std::max(k, target); ++place)
        if (place != target) glide(items[static_cast<size_t>(place)], place);
}

// Computes the slot's centre, assuming thumbnails as wide as the first. With width 102, left
// padding 20 and margin 32, index 2 gives 2.5 * 102 + 20 + 64 = 339.
Vec2 SpecialGameFooter::getTreasureItemPosition(int index) const {
    if (!_listView || _listView->getItems().empty()) return Vec2();
    const ui::Widget* first = _listView->getItems().front();
    const float width = first->getContentSize().width;
    return Vec2((static_cast<float>(index) + 0.5f) * width + _listView->getLeftPadding() +
                    static_cast<float>(index) * _listView->getItemsMargin(),
                first->getPositionY());
}

Node* SpecialGameFooter::buildElement(kavren::NodeMaker&, Node*, const nlohmann::json&) {
    return kavren::create<SpecialGameFooter>();
}

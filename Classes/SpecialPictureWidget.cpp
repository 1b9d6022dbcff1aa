#include "Classes/SpecialPictureWidget.h"

using namespace engine;

SpecialPictureTreasureItem::~SpecialPictureTreasureItem() = default;
bool SpecialPictureTreasureItem::init(SpriteFrame* frame, SpriteFrame* colorFrame) { return Node::init() && frame; }
void SpecialPictureTreasureItem::onTreasureFound(std::function<void()> done) {
    if (done) done();
}

SpecialPictureWidget::~SpecialPictureWidget() = default;
bool SpecialPictureWidget::init(const Size& size, SpecialGameData* data) { return initView(size); }
void SpecialPictureWidget::createTreasures(SpecialGameData*) {}
SpecialPictureTreasureItem* SpecialPictureWidget::findTreasureAt(const Vec2&) const { return nullptr; }
void SpecialPictureWidget::removeTreasure(SpecialPictureTreasureItem*) {}
void SpecialPictureWidget::showHint() {}
void SpecialPictureWidget::showFinishAnimation(Node*, bool) {}
SpecialPictureTreasureItem* SpecialPictureWidget::getHintTarget() const { return nullptr; }

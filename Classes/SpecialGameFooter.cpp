#include "Classes/SpecialGameFooter.h"

#include "Classes/SpecialGameData.h"

using namespace engine;

SpecialTreasureListItem::~SpecialTreasureListItem() = default;
bool SpecialTreasureListItem::init(float scale, SpriteFrame* frame, SpriteFrame* colorFrame) { return Widget::init() && frame; }
void SpecialTreasureListItem::onFound() { _found = true; }

SpecialGameFooter::~SpecialGameFooter() = default;
bool SpecialGameFooter::init() { return LayerColor::init(); }
void SpecialGameFooter::bindData(SpecialGameData* data) { _data = data; }
void SpecialGameFooter::createItems(SpecialGameData*) {}
Vec2 SpecialGameFooter::getDestPosition(int) { return Vec2(); }
void SpecialGameFooter::onTreasureReachDest(int) {}
void SpecialGameFooter::updateOrder(SpecialTreasureListItem*) {}
Vec2 SpecialGameFooter::getTreasureItemPosition(int) const { return Vec2(); }
SpecialTreasureListItem* SpecialGameFooter::getItem(int) const { return nullptr; }

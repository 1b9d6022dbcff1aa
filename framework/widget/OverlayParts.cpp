#include "framework/widget/OverlayParts.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "framework/layout/elements/ImageElements.h"

namespace kavren {

TextBox makeTextBox(engine::Node* owner, const std::string& image, const engine::Rect& capInsets,
                    LabelMaker makeText, const std::string& text, float fontSize) {
    TextBox box;
    box.background = makeScale9Sprite(image, capInsets);
    if (!box.background) return box;
    owner->addChild(box.background);
    box.label = makeText(box.background, text, fontSize, engine::Color4B::WHITE);
    if (box.label) box.label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    return box;
}

engine::Sequence* makeShowThenLeave(float fadeSeconds, float staySeconds) {
    return engine::Sequence::create(engine::FadeIn::create(fadeSeconds), engine::DelayTime::create(staySeconds),
                                    engine::FadeOut::create(fadeSeconds), engine::RemoveSelf::create());
}

}  // namespace kavren

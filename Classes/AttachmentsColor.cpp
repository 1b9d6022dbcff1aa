#include "Classes/AttachmentsColor.h"

#include "framework/spine/SpineAnimation.h"

void setAttachmentsColor(kavren::SpineAnimation* animation, const std::string& slot, const engine::Color4B& colour) {
    if (!animation || !animation->getSkeleton()) return;
    const engine::Color4F tint(colour);
    for (engine::spine::Attachment* attachment : animation->getSkeleton()->findAttachmentsForSlot(slot))
        attachment->setColor(tint);
}

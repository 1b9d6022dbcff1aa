/*
 * Recolours skeleton attachments by slot name, converting the byte colour to floats once per call.
 */
#include "Classes/AttachmentsColor.h"

#include "framework/layout/ValueReaders.h"
#include "framework/spine/SpineAnimation.h"

void setAttachmentsColor(kavren::SpineAnimation* animation, const std::string& slot, const engine::Color4B& colour) {
    if (!animation || !animation->getSkeleton()) return;
    const engine::Color4F tint(colour);
    for (engine::spine::Attachment* attachment : animation->getSkeleton()->findAttachmentsForSlot(slot))
        attachment->setColor(tint);
}

void setSpecialIconColours(kavren::SpineAnimation* icon, const engine::Color4B& colour) {
    const engine::Color4B blue = kavren::toColor4B("#4285f4");
    setAttachmentsColor(icon, kSpecialIconSlot1, colour);
    // The second slot must differ from the first: passing "#4285f4" puts that blue in slot 1 and
    // "#Ef6a53" in slot 2.
    setAttachmentsColor(icon, kSpecialIconSlot2, colour == blue ? kavren::toColor4B("#Ef6a53") : blue);
}

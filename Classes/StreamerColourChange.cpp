#include "Classes/StreamerColourChange.h"

#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"

engine::ClippingNode* runStreamerColourChange(engine::Sprite* streamer, const engine::Color3B& previous,
                                              const engine::Color3B& next, std::initializer_list<engine::Node*> pulsing) {
    (void)previous;
    (void)pulsing;
    if (streamer) streamer->setColor(next);
    return nullptr;
}

#pragma once
// A sprite and a grouping node that share one texture, the batch texture, with the framework's
// way of naming pictures: a LiveSprite's frame set by name shows the image file of that name when
// one loads (the whole texture, no offset) and only otherwise the sprite frame of that name.
// Adding a LiveSprite to a LiveSpriteBatchNode, or to a LiveSprite that has a batch texture, gives
// it that batch texture; leaving its parent, by whatever way, clears it. Nothing in the app makes
// them; they complete the framework's set.
#include <string>

#include "engine/base/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

class LiveSprite : public engine::Sprite {
public:
    // Null (with a log line) for a missing texture, frame or file.
    static LiveSprite* create(const std::string& file);
    static LiveSprite* createWithTexture(engine::Texture2D* texture);
    static LiveSprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect);
    static LiveSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    LiveSprite() = default;

    std::string getDescription() const override { return "LiveSprite"; }
    // The file it was initialised from; empty when made otherwise.
    const std::string& getFile() const { return _file; }
    engine::Texture2D* getBatchTexture() const { return _batchTexture.get(); }
    void setBatchTexture(engine::Texture2D* texture) { _batchTexture = texture; }
    // True when the sprite frame `name` exists and draws from the batch texture.
    bool checkSpriteFrameInBatch(const std::string& name) const;

    bool initWithFile(const std::string& file) override;
    using engine::Sprite::setSpriteFrame;
    void setSpriteFrame(const std::string& name) override;
    using engine::Sprite::addChild;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    // Every way out of a parent ends here (removeFromParent, the parent's removeChild, ...).
    void setParent(engine::Node* parent) override;

private:
    std::string _file;
    engine::RefPtr<engine::Texture2D> _batchTexture;
};

namespace kavren {

class LiveSpriteBatchNode : public engine::Node {
public:
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    // The texture of the sprite frame `name`, else of the image file `name`; false when neither.
    bool init(const std::string& name);

    std::string getDescription() const override { return "LiveSpriteBatchNode"; }
    engine::Texture2D* getTexture() const { return _texture.get(); }
    bool checkSpriteFrameInBatch(const std::string& name) const;

    using engine::Node::addChild;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;

private:
    engine::RefPtr<engine::Texture2D> _texture;
};

}  // namespace kavren

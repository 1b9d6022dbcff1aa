#pragma once
// A node that draws many sprites of one texture in one go (tiles, repeated pictures). Its
// children are sprites of its texture; another kind of child, or a sprite of another texture,
// is refused with a log line. It holds one reference to the texture.
#include <string>

#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null for a missing image or texture.
    static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);

    SpriteBatchNode() = default;
    virtual bool initWithFile(const std::string& file, size_t capacity = kDefaultCapacity);
    virtual bool initWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);

    std::string getDescription() const override { return "SpriteBatchNode"; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    // Room reserved for sprites; it grows as sprites are added.
    size_t getCapacity() const { return _capacity; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

private:
    RefPtr<Texture2D> _texture;
    size_t _capacity = 0;
};

}  // namespace engine

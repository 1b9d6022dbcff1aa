#pragma once
// A circular picture of a URL (through UrlImageLoader) with an optional placeholder and border:
// the image is scaled to cover the node's size plus 2 on each side and clipped by a circle.
// Only a successful answer for the URL it still shows replaces the picture; waiting for an
// answer keeps one reference to the node, which every answer gives back. Not used by the game.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"

namespace kavren {

class RoundUrlSprite : public engine::Node {
public:
    static constexpr int kBorderZOrder = 1;

    // Autoreleased; null when init fails.
    static RoundUrlSprite* create(const engine::Size& size, const std::string& url);

    RoundUrlSprite() = default;
    ~RoundUrlSprite() override;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    // A non-empty `url` is loaded at once; opacity cascades.
    virtual bool init(const engine::Size& size, const std::string& url);
    std::string getDescription() const override { return "RoundUrlSprite"; }

    void displayUrl(const std::string& url);
    const std::string& getUrl() const { return _url; }

    // A round picture of `name` (frame, else file) until an image loads.
    void setPlaceHolder(const std::string& name);
    void setBorderRes(const std::string& name);
    void setBorderWidth(float width);
    float getBorderWidth() const { return _borderWidth; }

    // On the node and each of its children.
    void setCascadeOpacityEnabled(bool enabled) override;
    // Drops the loaded texture from the texture cache when only this node and the cache hold it.
    void clearTextureCache();

    // A clipping node holding `sprite` scaled to cover the node's size + (4, 4) inside a circle.
    engine::ClippingNode* createRoundSprite(engine::Sprite* sprite);
    void createBorder();

    engine::ClippingNode* getImageClip() const { return _imageClip; }
    engine::ClippingNode* getPlaceholderClip() const { return _placeholderClip; }
    engine::Sprite* getBorderSprite() const { return _borderSprite; }
    engine::Texture2D* getTexture() const { return _texture.get(); }

private:
    void load(const std::string& url);
    void onImageAnswer(const std::string& url, bool ok, const std::string& path);
    void scaleBorder();

    engine::ClippingNode* _imageClip = nullptr;        // child
    engine::Sprite* _borderSprite = nullptr;           // child
    engine::ClippingNode* _placeholderClip = nullptr;  // child
    engine::RefPtr<engine::Texture2D> _texture;
    std::string _borderImage;
    float _borderWidth = 0;
    std::string _url;
};

}  // namespace kavren

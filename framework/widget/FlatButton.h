#pragma once
// The framework's one button: an optional icon and text label over an optional background (three
// nine-slice images by the naming rule, or a solid colour layer), with a normal, pressed, disabled
// and selected look. Icon and label stand one above the other (text align 0) or side by side
// (any other value; mirrored in right-to-left languages); a button never sized from outside takes
// its natural size. A click plays the click sound, runs the callback and mutes further clicks for
// 0.5 s (timer "unmute_click"). Also an underline, a darkening click mask, a light sweep and two
// pulse animations.
// Layout is lazy: changes mark it dirty, and the content-size getter and visit() lay out first.
// Made with kavren::make<FlatButton>(parent, iconName); init returns false only when the widget's
// own initialisation fails. Children are owned by the node tree; the button keeps ChildRefs to
// its parts, so a part removed by any way is forgotten. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class DrawNode;
class Label;
class LayerColor;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

namespace kavren {

// Whether `part` occurs in `text`, both lowered with ASCII rules; an empty part is found.
bool containIgnoreCase(const std::string& text, const std::string& part);
// Copies anchor point, content size and position of `source` to `target` (null does nothing).
void copyNodePos(engine::Node* target, const engine::Node* source);

class FlatButton : public engine::ui::Widget {
public:
    struct Padding {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    enum kTextAlign : int32_t { kTextAlignVertical = 0, kTextAlignHorizontal = 1 };

    // Layout names of the children the button adds.
    static constexpr const char* kClickMaskLayerName = "clipping_mask";
    static constexpr const char* kFlashLightName = "flashlight";
    static constexpr const char* kUnmuteClickKey = "unmute_click";
    static constexpr int kBeatActionTag = 20;
    static constexpr float kClickMuteSeconds = 0.5f;
    static constexpr uint8_t kFadedOpacity = 102;

    // Cap insets offered for nine-slice backgrounds.
    static const engine::Rect DEFAULT_BG_INSET;
    // Line width, default vertical offset, extension at each end, whether the icon is spanned
    // (1 = yes); initially {2, 0, 0, 0}. Missing values count as 0, extra ones are kept unread.
    static void setDefaultUnderlineConfig(std::vector<int> config);
    static const std::vector<int>& getDefaultUnderlineConfig();

    FlatButton() = default;
    ~FlatButton() override;

    bool init() override { return init(std::string()); }
    bool init(const std::string& icon);
    std::string getDescription() const override { return "FlatButton"; }

    // --- node and widget overrides ---
    void setContentSize(const engine::Size& size) override;
    // Lays out first when the layout is dirty.
    const engine::Size& getContentSize() const override;
    void visit() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

    // --- own virtual operations ---
    // A change shows the pressed look (true) or the normal look (false).
    virtual void setSelected(bool selected);
    // Icon plus label (and the text margin when both exist), scaled; no padding.
    virtual engine::Size getInstinctSize();
    // Installs the click handler; an empty callback still clicks (sound and mute).
    virtual void setCallBack(const std::function<void()>& callback);
    // No pressed background, no pressed icon, no colour background and no click mask: the
    // pressed look is shown by fading the whole button.
    virtual bool fadeOnClick();
    // Runs only while the layout is dirty.
    virtual void doLayout();
    virtual void ensureClickMask();
    virtual void layoutVertically();
    virtual void layoutHorizontally();

    // --- icon ---
    // A name ending in "png" is used as it stands; another name means name + "_nor.png" and
    // name + "_click.png". A pressed name given here is stored unchanged with `name`.
    void setIcon(const std::string& name, const std::string& pressedName = std::string());
    void setClickIcon(const std::string& name) { _clickIconName = name; }
    void setIconColor(const engine::Color4B& color);
    void setClickIconColor(const engine::Color4B& color);
    void tintIcon(const engine::Color4B& color);
    void setIconScale(float scale) { _iconScale = scale; markDirty(); }
    void setIconOffset(const engine::Vec2& offset) { _iconOffset = offset; markDirty(); }
    void setLabelOffset(const engine::Vec2& offset) { _labelOffset = offset; markDirty(); }
    void setTextMargin(float margin) { _textMargin = margin; markDirty(); }
    void setPadding(const Padding& padding) { _padding = padding; markDirty(); }
    void setTextAlign(kTextAlign align);

    // --- background ---
    // A name ending in "png" makes the normal background alone; another name makes name +
    // "_nor.png" (shown), "_click.png" and "_disable.png" (hidden). Removes the colour background.
    void setBackground(const std::string& name, const engine::Rect& capInsets = engine::Rect::ZERO);
    void setClickBackground(const std::string& name, const engine::Rect& capInsets = engine::Rect::ZERO);
    void removeBackground();
    // Replaces the normal and pressed images (the disabled one stays) by a colour layer.
    void setBackgroundColor(const engine::Color4B& normal, const engine::Color4B& pressed);
    void setBackgroundImgColor(const engine::Color3B& normal, const engine::Color3B& pressed);

    // --- label ---
    // A size of 0 keeps the label's size (a new label gets the factory's meaning of 0).
    void setText(const std::string& text, int size = 0);
    void setFontSize(float size);
    void setFont(const std::string& font, float size);
    void setSystemFont(float size);
    // Also becomes the pressed text colour.
    void setTextColor(const engine::Color4B& color);
    void setClickTextColor(const engine::Color4B& color) { _clickTextColor = color; }
    void setClickText(const std::string& text) { _clickText = text; }
    void setClickInnerOffset(const engine::Vec2& offset) { _clickInnerOffset = offset; }
    void setClickTextOutlineColor(const engine::Color4B& color) { _clickOutlineColor = color; }
    void enableOutline(const engine::Color4B& color, int width);
    void enableShadow(const engine::Color4B& color, const engine::Size& offset);
    void enableBold();
    void enableLight();
    void enableAutoScale(float width = 0);

    // --- underline and mask ---
    void enableUnderline();
    void setUnderlineOffset(float y) { setUnderlineOffsetY(y); }
    void setUnderlineOffsetY(float y) { _underlineOffsetY = y; markDirty(); }
    void setUnderlineOffsetX(float x) { _underlineOffsetX = x; markDirty(); }
    void setUnderlineIncludeIcon(bool include) { _underlineIncludeIcon = include; }
    // The first call makes the mask; later calls change nothing.
    void enableBtnClickMask(const engine::Color4B& color);

    void forceLayout();

    // --- animations ---
    void enableAnimate();
    // `times` rounds of a double beat around the current scale, each followed by `delay`.
    void runBeatAnim(float delay, int times);
    // `times` sweeps of `lightImage` across the background (else the icon) shape.
    void runFlashAnim(const std::string& lightImage, float delay, int times);

    // --- reading back ---
    engine::Sprite* getIcon() const { return _icon; }
    engine::Label* getLabel() const { return _label; }
    engine::ui::Scale9Sprite* getNormalBackground() const { return _normalBackground; }
    engine::ui::Scale9Sprite* getPressedBackground() const { return _pressedBackground; }
    engine::ui::Scale9Sprite* getDisabledBackground() const { return _disabledBackground; }
    engine::LayerColor* getColorBackground() const { return _colorBackground; }
    engine::DrawNode* getUnderline() const { return _underline; }
    engine::ClippingNode* getClickMask() const { return _clickMask; }
    const std::string& getBackgroundName() const { return _bgName; }
    const std::string& getClickBackgroundName() const { return _clickBgName; }
    const std::string& getIconName() const { return _iconName; }
    const std::string& getClickIconName() const { return _clickIconName; }
    const std::string& getText() const { return _text; }
    const std::string& getClickText() const { return _clickText; }
    const engine::Vec2& getClickInnerOffset() const { return _clickInnerOffset; }
    const engine::Color4B& getIconColor() const { return _iconColor; }
    const engine::Color4B& getClickIconColor() const { return _clickIconColor; }
    const engine::Color4B& getTextColor() const { return _textColor; }
    const engine::Color4B& getClickTextColor() const { return _clickTextColor; }
    const engine::Color4B& getOutlineColor() const { return _outlineColor; }
    const engine::Color4B& getClickTextOutlineColor() const { return _clickOutlineColor; }
    int getOutlineWidth() const { return _outlineWidth; }
    const engine::Color4B& getBackgroundColor() const { return _bgColor; }
    const engine::Color4B& getClickBackgroundColor() const { return _clickBgColor; }
    bool isSelected() const { return _selected; }
    bool isPressed() const { return _pressed; }
    bool isClicksMuted() const { return _clicksMuted; }
    bool isLayoutDirty() const { return _layoutDirty; }
    bool isSizeFixed() const { return _sizeFixed; }
    bool isAutoScale() const { return _autoScale; }
    float getAutoScaleWidth() const { return _autoScaleWidth; }
    float getTextMargin() const { return _textMargin; }
    float getIconScale() const { return _iconScale; }
    float getUnderlineOffsetY() const { return _underlineOffsetY; }
    float getUnderlineOffsetX() const { return _underlineOffsetX; }
    bool isUnderlineIncludeIcon() const { return _underlineIncludeIcon; }
    const engine::Vec2& getIconOffset() const { return _iconOffset; }
    const engine::Vec2& getLabelOffset() const { return _labelOffset; }
    const engine::Vec2& getIconRestingPosition() const { return _iconRestPos; }
    const engine::Vec2& getLabelRestingPosition() const { return _labelRestPos; }
    const Padding& getPadding() const { return _padding; }
    kTextAlign getTextAlign() const { return _textAlign; }

protected:
    void markDirty() { _layoutDirty = true; }
    // The label with `text`, made or replaced as the font rules say; size 0 keeps its size.
    void ensureLabel(const std::string& text, float size);
    // Adopts a new label as the button's label at z 1 (null leaves the button without one).
    void adoptLabel(engine::Label* label);
    void removeLabel();
    // The underline along the label in `color` (nothing without an underline node).
    void drawUnderLine(const engine::Color4B& color);
    void showLabelLook(const engine::Color4B& color, const engine::Vec2& position, const std::string& text,
                       const engine::Color4B& outlineColor);
    // Clicks are ignored for 0.5 s.
    void muteExtraClicks();
    void onClick();
    // The click mask and its colour layer take `size`.
    void fitClickMask(const engine::Size& size);
    void removeImageBackgrounds();
    // The size a replacement label gets for a requested size not above 0.
    float replacementFontSize(float size) const;

    std::string _bgName;
    std::string _clickBgName;
    std::string _iconName;
    std::string _clickIconName;
    std::string _text;
    std::string _clickText;
    engine::Vec2 _clickInnerOffset;
    engine::Color4B _iconColor{0, 0, 0, 0};
    engine::Color4B _clickIconColor{0, 0, 0, 0};
    engine::Color4B _textColor{255, 255, 255, 255};
    engine::Color4B _clickTextColor{255, 255, 255, 255};
    engine::Color4B _outlineColor{0, 0, 0, 0};
    engine::Color4B _clickOutlineColor{0, 0, 0, 0};
    int32_t _outlineWidth = -1;
    engine::Color4B _bgColor{0, 0, 0, 0};
    engine::Color4B _clickBgColor{0, 0, 0, 0};
    engine::ChildRef<engine::ui::Scale9Sprite> _normalBackground;
    engine::ChildRef<engine::ui::Scale9Sprite> _pressedBackground;
    engine::ChildRef<engine::ui::Scale9Sprite> _disabledBackground;
    engine::ChildRef<engine::LayerColor> _colorBackground;
    engine::ChildRef<engine::Sprite> _icon;
    engine::ChildRef<engine::Label> _label;
    engine::ChildRef<engine::DrawNode> _underline;
    engine::ChildRef<engine::ClippingNode> _clickMask;
    bool _selected = false;
    bool _layoutDirty = false;
    float _textMargin = 0;
    bool _sizeFixed = false;
    bool _clicksMuted = false;
    bool _pressed = false;
    bool _autoScale = false;
    bool _clickIconColorSet = false;
    float _autoScaleWidth = 0;
    float _iconScale = 1;
    float _underlineOffsetY = 0;
    float _underlineOffsetX = 0;
    bool _underlineIncludeIcon = false;
    engine::Vec2 _iconRestPos;
    engine::Vec2 _labelRestPos;
    engine::Vec2 _iconOffset;
    engine::Vec2 _labelOffset;
    Padding _padding;
    kTextAlign _textAlign = kTextAlignVertical;

    std::function<void()> _callback;
    bool _layingOut = false;
};

}  // namespace kavren

#pragma once
// A box the player ticks and unticks with a tap. It shows a background and, while selected, a
// cross (check mark) over it; optional pictures stand in while pressed (background) or disabled
// (background and cross). Images are files (LOCAL) or sprite-frame names (PLIST); a missing
// image leaves that part empty. The box's size follows its background's unless set by hand
// (ignoreContentAdaptWithSize(false)); every picture is shown centred at the box's size.
// A tap (a click) toggles the state and then calls the listener with SELECTED or UNSELECTED;
// setSelected changes the state quietly.
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
              const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
              TextureResType type = TextureResType::LOCAL);
    std::string getDescription() const override { return "CheckBox"; }

    // Empty names leave that picture as it is.
    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    void addEventListener(ccCheckBoxCallback callback) { _checkBoxEventCallback = std::move(callback); }

    // The pictures, for layouts and the snapshot; never null after init.
    Sprite* getRendererBackground() const { return _background; }
    Sprite* getRendererBackgroundSelected() const { return _backgroundSelected; }
    Sprite* getRendererFrontCross() const { return _frontCross; }
    Sprite* getRendererBackgroundDisabled() const { return _backgroundDisabled; }
    Sprite* getRendererFrontCrossDisabled() const { return _frontCrossDisabled; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    void loadInto(Sprite* sprite, const std::string& name, TextureResType type, bool sizesBox);
    void updateLook();
    void fitRenderers();

    bool _selected = false;
    Sprite* _background = nullptr;
    Sprite* _backgroundSelected = nullptr;
    Sprite* _frontCross = nullptr;
    Sprite* _backgroundDisabled = nullptr;
    Sprite* _frontCrossDisabled = nullptr;
    ccCheckBoxCallback _checkBoxEventCallback;
};

}  // namespace engine::ui

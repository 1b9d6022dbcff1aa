#pragma once
// A one-box text input over a nine-slice background. A tap opens the keyboard (editing begins);
// what a keyboard types arrives through insertText / deleteBackward / sendReturn, the calls a
// real keyboard (or a test, see tests/support/EditBoxInput.h) makes. Only one box edits at a time.
// Text: at most `maxLength` code points (0 or less: no limit); characters past it are dropped,
// also by setText. Modes other than ANY take no line breaks, NUMERIC only digits. The box shows
// its text in a label (dots for PASSWORD) or, while the text is empty, the placeholder in its
// own font and colour.
// Notifications, to the delegate and to the function members, always in this order: editing
// began (on opening), text changed (after each accepted character or deletion), return (the
// return key), editing ended with an action (return key: RETURN; closing otherwise: UNKNOWN).
// setText notifies nothing. A box leaving the scene stops editing quietly.
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class EditBox;
class Scale9Sprite;

class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
    virtual void editBoxReturn(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
};

class EditBox : public Widget {
public:
    using EditBoxEndAction = EditBoxDelegate::EditBoxEndAction;
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };

    // Null only when the box cannot be built; missing images leave the background empty.
    static EditBox* create(const Size& size, const std::string& normalImage, TextureResType type);
    static EditBox* create(const Size& size, const std::string& normalImage, const std::string& pressedImage = "",
                           const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    // The box takes the sprites as its background (null: an empty one).
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalImage,
                                         const std::string& pressedImage, const std::string& disabledImage,
                                         TextureResType type);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                                         Scale9Sprite* disabled = nullptr);
    ~EditBox() override;
    std::string getDescription() const override { return "EditBox"; }

    // --- text ---
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    // What the player sees: the text, masked for passwords, or the placeholder when empty.
    const std::string& getDisplayedText() const;
    bool isShowingPlaceholder() const { return _text.empty(); }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }

    // --- fonts and colours (a name ending in .ttf or .otf is a font file, any other a system font) ---
    void setFont(const std::string& name, int size);
    void setFontName(const std::string& name);
    void setFontSize(int size);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return _textStyle.color; }
    void setPlaceholderFont(const std::string& name, int size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return _placeholderStyle.color; }
    const std::string& getFontName() const { return _textStyle.fontName; }
    int getFontSize() const { return _textStyle.fontSize; }
    const std::string& getPlaceholderFontName() const { return _placeholderStyle.fontName; }
    int getPlaceholderFontSize() const { return _placeholderStyle.fontSize; }
    // The labels of the text and of the placeholder; never null after init.
    Label* getTextLabel() const { return _textStyle.label; }
    Label* getPlaceholderLabel() const { return _placeholderStyle.label; }

    // --- keyboard (of the flags only PASSWORD changes what the box does: it masks the text) ---
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }
    std::function<void(EditBox*)> onEditingDidBegin;
    std::function<void(EditBox*, const std::string&)> onTextChanged;
    std::function<void(EditBox*)> onReturn;
    std::function<void(EditBox*, EditBoxEndAction)> onEditingDidEnd;

    // Begins editing (closing another box that edits); nothing while already editing or disabled.
    void openKeyboard();
    // Ends editing with UNKNOWN; nothing when not editing.
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // Keyboard input, only while editing: each accepted character is one text change.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The return key: return, then the end of editing with RETURN.
    void sendReturn();
    // The box that edits now, or null.
    static EditBox* getEditingBox();

    Scale9Sprite* getBackgroundSprite() const { return _backgroundNormal; }
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onExit() override;

protected:
    EditBox() = default;
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    // The text and the placeholder each have a font, a colour and a label of their own.
    struct TextStyle {
        std::string fontName;
        int fontSize = 20;
        Color4B color;
        Label* label = nullptr;
    };

    bool accepts(char32_t c) const;
    void endEditing(EditBoxEndAction action);
    void refreshLabels();
    // A size not above 0 keeps the size.
    void applyFont(TextStyle& style, const std::string& name, int size);
    void rebuildLabel(TextStyle& style);
    void updateLook();
    void placeChildren();
    void adoptBackground(Scale9Sprite*& slot, Scale9Sprite* sprite);

    std::string _text;
    std::string _maskedText;
    std::string _placeholder;
    int _maxLength = 0;
    TextStyle _textStyle{"", 20, Color4B::WHITE};
    TextStyle _placeholderStyle{"", 20, Color4B(128, 128, 128, 255)};
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_SENTENCE;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    bool _editing = false;
    EditBoxDelegate* _delegate = nullptr;

    Scale9Sprite* _backgroundNormal = nullptr;
    Scale9Sprite* _backgroundPressed = nullptr;
    Scale9Sprite* _backgroundDisabled = nullptr;
};

}  // namespace engine::ui

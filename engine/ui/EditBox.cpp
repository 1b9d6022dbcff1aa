/*
 * Keeps the stored text, its masked copy and the placeholder in step with two labels, and runs the
 * editing session that keyboard calls act on. Text, placeholder, flag and colour setters store a
 * value, then refreshLabels rewrites both labels from it; font setters end in rebuildLabel, which
 * swaps a label for a new one. A single pointer shared by the boxes names the one that edits and
 * changes together with _editing. insertText, deleteBackward and sendReturn have no effect until
 * openKeyboard has set that flag. Listeners run in the middle of these methods, so the box holds a
 * reference to itself meanwhile.
 */
#include "engine/ui/EditBox.h"

#include "engine/actions/Action.h"  // autoreleasedIf
#include "engine/label/Label.h"
#include "engine/label/Utf8.h"
#include "engine/sprite/Scale9Sprite.h"

namespace engine::ui {

namespace {
// The text's distance from the box's left edge.
constexpr float kTextInset = 5;
// What a password shows for each character.
constexpr const char* kMaskCharacter = "\u2022";

// Not an owning pointer: a box clears it when its editing ends, when it leaves the scene and when
// it is destroyed.
EditBox* gEditingBox = nullptr;

// The comparison is case-sensitive, so "a.TTF" counts as a system font. The length test comes
// first because the unsigned subtraction would wrap for a name shorter than the suffix.
bool isFontFile(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf");
}

// Counts code points rather than bytes, so a multi-byte character is never split: "héllo" with
// count 3 gives "hél", four bytes. Text that fits comes back as it was, without the trip through
// UTF-32.
std::string firstCodePoints(const std::string& text, int count) {
    std::u32string points = utf8ToUtf32Lenient(text);
    if (count <= 0 || points.size() <= static_cast<size_t>(count)) return text;
    points.resize(static_cast<size_t>(count));
    std::string out;
    utf32ToUtf8(points, out);
    return out;
}
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    return create(size, normalImage, "", "", type);
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, const std::string& pressedImage,
                         const std::string& disabledImage, TextureResType type) {
    auto* box = new EditBox();
    return autoreleasedIf(box, box->initWithSizeAndBackgroundSprite(size, normalImage, pressedImage, disabledImage, type));
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    auto* box = new EditBox();
    return autoreleasedIf(box, box->initWithSizeAndBackgroundSprite(size, normal, pressed, disabled));
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalImage,
                                              const std::string& pressedImage, const std::string& disabledImage,
                                              TextureResType type) {
    // The normal sprite is made even without an image name, since the box needs one; a pressed or
    // disabled one without a name stays null.
    auto make = [type](const std::string& name, bool always) -> Scale9Sprite* {
        if (name.empty() && !always) return nullptr;
        Scale9Sprite* sprite = Scale9Sprite::create();
        if (sprite) loadImage(sprite, name, type);
        return sprite;
    };
    return initWithSizeAndBackgroundSprite(size, make(normalImage, true), make(pressedImage, false),
                                           make(disabledImage, false));
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                              Scale9Sprite* disabled) {
    if (!Widget::init()) return false;
    if (!normal) normal = Scale9Sprite::create();
    if (!normal) return false;
    adoptBackground(_backgroundNormal, normal);
    adoptBackground(_backgroundPressed, pressed);
    adoptBackground(_backgroundDisabled, disabled);
    rebuildLabel(_textStyle);
    rebuildLabel(_placeholderStyle);
    // rebuildLabel returns nothing and leaves the slot null when no label could be made, so
    // failure is detected here.
    if (!_textStyle.label || !_placeholderStyle.label) return false;
    // Comes after the sprites and labels fill their slots, because placeChildren skips empty ones.
    setContentSize(size);
    setTouchEnabled(true);
    refreshLabels();
    updateLook();
    return true;
}

EditBox::~EditBox() {
    // The comparison keeps the destruction of an idle box from ending another box's session.
    if (gEditingBox == this) gEditingBox = nullptr;
}

// --- text ---

void EditBox::setText(const std::string& text) {
    _text = firstCodePoints(text, _maxLength);
    refreshLabels();
}

// Returns a reference to a member, so its content follows later changes. _maskedText is rebuilt in
// refreshLabels alone; code that changes _text or the flag must call that before this is read.
const std::string& EditBox::getDisplayedText() const {
    if (_text.empty()) return _placeholder;
    return _inputFlag == InputFlag::PASSWORD ? _maskedText : _text;
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabels();
}

void EditBox::setMaxLength(int maxLength) {
    _maxLength = maxLength;
    // Applies the new limit to the text already there. Raising the limit later does not bring
    // dropped characters back.
    setText(_text);
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabels();
}

// --- fonts ---

void EditBox::setFont(const std::string& name, int size) { applyFont(_textStyle, name, size); }
// Size 0 tells applyFont to keep the current size.
void EditBox::setFontName(const std::string& name) { applyFont(_textStyle, name, 0); }
void EditBox::setFontSize(int size) { applyFont(_textStyle, _textStyle.fontName, size); }
void EditBox::setPlaceholderFont(const std::string& name, int size) { applyFont(_placeholderStyle, name, size); }
void EditBox::setPlaceholderFontName(const std::string& name) { applyFont(_placeholderStyle, name, 0); }
void EditBox::setPlaceholderFontSize(int size) { applyFont(_placeholderStyle, _placeholderStyle.fontName, size); }

void EditBox::setFontColor(const Color4B& color) {
    _textStyle.color = color;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    _placeholderStyle.color = color;
    refreshLabels();
}

void EditBox::applyFont(TextStyle& style, const std::string& name, int size) {
    style.fontName = name;
    if (size > 0) style.fontSize = size;
    rebuildLabel(style);
}

// A font of another kind needs another label; the old one's text carries over.
void EditBox::rebuildLabel(TextStyle& style) {
    const std::string text = style.label ? style.label->getString() : std::string();
    const auto size = static_cast<float>(style.fontSize);
    Label* fresh = isFontFile(style.fontName) ? Label::createWithTTF(text, style.fontName, size) : nullptr;
    // Also the fallback when a font file could not be loaded.
    if (!fresh) fresh = Label::createWithSystemFont(text, style.fontName, size);
    // The old label is removed only once its replacement exists, so a failure here leaves it in
    // place.
    if (!fresh) return;
    if (style.label) style.label->removeFromParent();
    style.label = fresh;
    // Anchored at the left middle, so the position set in placeChildren is where the text starts,
    // centred vertically.
    fresh->setAnchorPoint({0, 0.5f});
    addChild(fresh, 1);
    // The new label still lacks the style's colour and the right visibility. During init the other
    // label may not exist yet, hence the null checks in refreshLabels.
    refreshLabels();
    placeChildren();
}

void EditBox::refreshLabels() {
    _maskedText.clear();
    if (_inputFlag == InputFlag::PASSWORD)
        for (size_t i = utf8Length(_text); i > 0; --i) _maskedText += kMaskCharacter;
    if (Label* label = _textStyle.label) {
        // Empty text is handled apart because getDisplayedText would return the placeholder, which
        // belongs in the other label.
        label->setString(_text.empty() ? std::string() : getDisplayedText());
        label->setTextColor(_textStyle.color);
        label->setVisible(!_text.empty());
    }
    if (Label* label = _placeholderStyle.label) {
        label->setString(_placeholder);
        label->setTextColor(_placeholderStyle.color);
        label->setVisible(_text.empty());
    }
}

// --- keyboard ---

EditBox* EditBox::getEditingBox() { return gEditingBox; }

void EditBox::openKeyboard() {
    if (_editing || !_enabled) return;
    RefPtr<EditBox> keep(this);
    // The other box's end listeners run here, before this box counts as editing.
    if (gEditingBox) gEditingBox->closeKeyboard();
    gEditingBox = this;
    _editing = true;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
    if (onEditingDidBegin) onEditingDidBegin(this);
}

void EditBox::closeKeyboard() { endEditing(EditBoxEndAction::UNKNOWN); }

void EditBox::endEditing(EditBoxEndAction action) {
    if (!_editing) return;
    RefPtr<EditBox> keep(this);
    // State is cleared before the listeners run, so a listener may open the keyboard again, and a
    // nested closeKeyboard does nothing.
    _editing = false;
    if (gEditingBox == this) gEditingBox = nullptr;
    if (_delegate) _delegate->editBoxEditingDidEndWithAction(this, action);
    if (onEditingDidEnd) onEditingDidEnd(this, action);
}

// NUMERIC turns a typed "1.5" into "15", as the point is refused. DECIMAL, PHONE_NUMBER and the
// remaining modes refuse nothing but line breaks.
bool EditBox::accepts(char32_t c) const {
    if (c == U'\n' || c == U'\r') return _inputMode == InputMode::ANY;
    if (_inputMode == InputMode::NUMERIC) return c >= U'0' && c <= U'9';
    return true;
}

void EditBox::insertText(const std::string& utf8) {
    RefPtr<EditBox> keep(this);
    for (char32_t c : utf8ToUtf32Lenient(utf8)) {
        if (!_editing) return;  // a listener may close the keyboard
        if (!accepts(c)) continue;
        // Measured anew for each character, since a listener may have changed the text. With limit
        // 3 and "ab" present, inserting "xyz" adds x, notifies once and stops at y.
        if (_maxLength > 0 && utf8Length(_text) >= static_cast<size_t>(_maxLength)) return;
        std::string piece;
        utf32ToUtf8(std::u32string(1, c), piece);
        _text += piece;
        refreshLabels();
        if (_delegate) _delegate->editBoxTextChanged(this, _text);
        if (onTextChanged) onTextChanged(this, _text);
    }
}

void EditBox::deleteBackward() {
    if (!_editing || _text.empty()) return;
    RefPtr<EditBox> keep(this);
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For "é", stored as C3
    // A9, it starts on A9, moves to C3 and erases both. One code point goes at a time, so a
    // combining accent is deleted before its base letter.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    _text.erase(end);
    refreshLabels();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    if (onTextChanged) onTextChanged(this, _text);
}

void EditBox::sendReturn() {
    if (!_editing) return;
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxReturn(this);
    if (onReturn) onReturn(this);
    // If a return listener has already closed the keyboard, this does nothing, and the end was
    // reported once, as UNKNOWN.
    endEditing(EditBoxEndAction::RETURN);
}

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> keep(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::onExit() {
    // Cleared by hand because endEditing would call the listeners.
    _editing = false;
    if (gEditingBox == this) gEditingBox = nullptr;
    Widget::onExit();
}

// --- looks and geometry ---

void EditBox::onSizeChanged() {
    Widget::onSizeChanged();
    placeChildren();
}

// In a 200 by 40 box the backgrounds are positioned at (100, 20) and the labels at (5, 20). Hidden
// backgrounds are sized too, so switching looks needs no new placement.
void EditBox::placeChildren() {
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* sprite : {_backgroundNormal, _backgroundPressed, _backgroundDisabled}) {
        if (!sprite) continue;
        sprite->setContentSize(_contentSize);
        sprite->setPosition(centre);
    }
    for (Label* label : {_textStyle.label, _placeholderStyle.label})
        if (label) label->setPosition(kTextInset, centre.y);
}

// A null sprite leaves the slot untouched. Backgrounds go in at order 0, below the labels at order
// 1.
void EditBox::adoptBackground(Scale9Sprite*& slot, Scale9Sprite* sprite) {
    if (!sprite) return;
    slot = sprite;
    addChild(sprite, 0);
}

void EditBox::updateLook() { showImageForLook(currentLook(), _backgroundNormal, _backgroundPressed, _backgroundDisabled); }

}  // namespace engine::ui

/*
 * Turns the text values of a layout element into numbers, booleans, colours, points and sizes. The
 * getters taking an element and a key look the member up once and, apart from the rectangle
 * reader, pass the pointer to the matching read function, where null means absent. Values other
 * than plain strings then go through one helper that hands the parser a text view, so a value of
 * the wrong type is parsed as empty text. Percentages are resolved against the Director's visible
 * size at the moment of reading, so a result does not follow a later change of that size.
 */
#include "framework/layout/ValueReaders.h"

#include <string_view>

#include "engine/base/Director.h"
#include "framework/base/Strings.h"

namespace kavren {

namespace {

// The member `key` of `json`, or null when absent (one look-up serves presence and value).
const nlohmann::json* member(const nlohmann::json& json, const std::string& key) {
    // Checked first because a description can be null or a plain value, which has no members to
    // find.
    if (!json.is_object()) return nullptr;
    auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// One pass, left to right: the text backslash-"n" becomes a line feed, and a backslash before
// anything else, or at the very end, is kept. There is no escape for the pair itself: two
// backslashes and an "n" give a backslash and a line feed.
std::string withLineFeeds(const std::string& raw) {
    std::string result;
    result.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += raw[i];
        }
    }
    return result;
}

// `read(text)` with the text getString gives for `value`, copied only when a backslash may
// change it: the readers parse straight from the description otherwise.
template <class Read>
auto readText(const nlohmann::json& value, Read&& read) {
    // A number, boolean or object reads like "", so each reader's answer for empty text is also
    // its answer for a wrong type.
    if (!value.is_string()) return read(std::string_view());
    const std::string& raw = value.get_ref<const std::string&>();
    if (raw.find('\\') == std::string::npos) return read(std::string_view(raw));
    const std::string text = withLineFeeds(raw);
    // The view points into the local `text`, so `read` must return a value of its own and never a
    // view of its argument.
    return read(std::string_view(text));
}

// One component of a pair: a percentage of `full`, or a plain number.
float readComponent(std::string_view piece, float full) {
    // Whatever follows the "%" is dropped. "50%" of a 640 wide frame is 50 / 100 * 640 = 320.
    size_t percent = piece.find('%');
    if (percent == std::string_view::npos) return toFloat(piece);
    return toFloat(piece.substr(0, percent)) / 100.0f * full;
}

// The two components of a pair text into `first` and `second`, where the text supplies them.
void parsePair(std::string_view text, float& first, float& second) {
    // Pieces are only collected here and converted afterwards, since the count decides which
    // targets are written. With a 960 x 640 frame "10,50%" gives 10 and 320, while "10" alone
    // writes `first` and leaves `second` as the caller set it.
    std::string_view pieces[2];
    size_t count = 0;
    forEachPiece(text, ',', [&](std::string_view piece) {
        if (count < 2) pieces[count] = piece;
        ++count;
    });
    if (count == 0) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    first = readComponent(pieces[0], visible.width);
    if (count > 1) second = readComponent(pieces[1], visible.height);
}

// Digits other than hexadecimal ones read as 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Needs two characters from `at` on; the exact lengths tested in colorOf guarantee them.
uint8_t hexByte(std::string_view text, size_t at) {
    return static_cast<uint8_t>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1]));
}

// The length alone selects the form, and the size test comes first so that text[0] is not read
// from an empty text. A wrong digit in a text of the right length counts as 0 and does not turn
// the colour white.
engine::Color4B colorOf(std::string_view text) {
    if (text.size() < 4 || text[0] != '#') return engine::Color4B::WHITE;
    switch (text.size()) {
        case 9:
            // Alpha is written first but is the constructor's last argument: "#80FF0000" gives
            // (255, 0, 0, 128).
            return engine::Color4B(hexByte(text, 3), hexByte(text, 5), hexByte(text, 7), hexByte(text, 1));
        case 7:
            return engine::Color4B(hexByte(text, 1), hexByte(text, 3), hexByte(text, 5), 255);
        case 4:
            // Times 17 doubles a digit, as d * 16 + d: "#F80" gives (255, 136, 0, 255).
            return engine::Color4B(static_cast<uint8_t>(hexDigit(text[1]) * 17), static_cast<uint8_t>(hexDigit(text[2]) * 17),
                                   static_cast<uint8_t>(hexDigit(text[3]) * 17), 255);
        default:
            return engine::Color4B::WHITE;
    }
}

}  // namespace

bool isPresent(const nlohmann::json& json, const std::string& key) { return member(json, key) != nullptr; }

std::string getString(const nlohmann::json& json, const std::string& key) { return readString(member(json, key)); }

float getFloat(const nlohmann::json& json, const std::string& key, float fallback) {
    return readFloat(member(json, key), fallback);
}

int getInt(const nlohmann::json& json, const std::string& key, int fallback) {
    return readInt(member(json, key), fallback);
}

bool getBool(const nlohmann::json& json, const std::string& key, bool fallback) {
    return readBool(member(json, key), fallback);
}

engine::Vec2 getVec2(const nlohmann::json& json, const std::string& key) { return readVec2(member(json, key)); }

engine::Size getSize(const nlohmann::json& json, const std::string& key) { return readSize(member(json, key)); }

std::string readString(const nlohmann::json* value) {
    if (!value || !value->is_string()) return {};
    return withLineFeeds(value->get_ref<const std::string&>());
}

float readFloat(const nlohmann::json* value, float fallback) {
    // The fallback stands for an absent key only. With a fallback of 1, a present "abc" still
    // reads 0.
    return value ? readText(*value, [](std::string_view text) { return toFloat(text); }) : fallback;
}

int readInt(const nlohmann::json* value, int fallback) {
    return value ? readText(*value, [](std::string_view text) { return toInt(text); }) : fallback;
}

bool readBool(const nlohmann::json* value, bool fallback) {
    if (!value) return fallback;
    return readText(*value, [fallback](std::string_view text) {
        if (text == "true" || text == "True") return true;
        if (text == "false" || text == "False") return false;
        // Reached by other spellings such as "TRUE" or "1" and by a JSON boolean, which arrives
        // here as empty text.
        return fallback;
    });
}

engine::Vec2 readVec2(const nlohmann::json* value) {
    engine::Vec2 point;
    // The lambda returns nothing and writes into `point`, so a missing second piece keeps the
    // starting 0: "5" gives (5, 0).
    if (value) readText(*value, [&point](std::string_view text) { parsePair(text, point.x, point.y); });
    return point;
}

engine::Size readSize(const nlohmann::json* value) {
    engine::Size size;
    if (value) readText(*value, [&size](std::string_view text) { parsePair(text, size.width, size.height); });
    return size;
}

engine::Color4B readColor(const nlohmann::json* value) {
    return value ? readText(*value, [](std::string_view text) { return colorOf(text); }) : engine::Color4B::WHITE;
}

engine::Rect getRect(const nlohmann::json& json, const std::string& key) {
    if (!isPresent(json, key)) return engine::Rect::ZERO;
    std::vector<float> numbers;
    // Plain numbers only: a "%" has no effect here, so "50%" counts as 50.
    parseFloats(getString(json, key), numbers);
    if (numbers.size() != 4) return engine::Rect::ZERO;
    return engine::Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

engine::Color4B getColor(const nlohmann::json& json, const std::string& key) { return readColor(member(json, key)); }

void parseVec2(const std::string& text, engine::Vec2& point) { parsePair(text, point.x, point.y); }

void parseSize(const std::string& text, engine::Size& size) { parsePair(text, size.width, size.height); }

// Appends without clearing, so a caller that reuses a vector must empty it first.
void parseFloats(const std::string& text, std::vector<float>& out) {
    forEachPiece(text, ',', [&out](std::string_view piece) { out.push_back(toFloat(piece)); });
}

engine::Color4B toColor4B(const std::string& text) { return colorOf(text); }

float getScreenHeight() { return engine::Director::getInstance()->getVisibleSize().height; }

}  // namespace kavren

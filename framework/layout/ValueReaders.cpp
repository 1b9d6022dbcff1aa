#include "framework/layout/ValueReaders.h"

#include <iterator>

#include "engine/base/Director.h"
#include "framework/base/Strings.h"

namespace kavren {

bool isPresent(const nlohmann::json& json, const std::string& key) {
    return json.is_object() && json.contains(key);
}

namespace {

// One component of a pair: a percentage of `full`, or a plain number.
float readComponent(const std::string& piece, float full) {
    size_t percent = piece.find('%');
    if (percent == std::string::npos) return toFloat(piece);
    return toFloat(std::string_view(piece).substr(0, percent)) / 100.0f * full;
}

// The two components of a pair text into `first` and `second`, where the text supplies them.
void parsePair(const std::string& text, float& first, float& second) {
    std::vector<std::string> pieces;
    split(text, ',', std::back_inserter(pieces));
    if (pieces.empty()) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    first = readComponent(pieces[0], visible.width);
    if (pieces.size() > 1) second = readComponent(pieces[1], visible.height);
}

// Digits other than hexadecimal ones read as 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

uint8_t hexByte(const std::string& text, size_t at) {
    return static_cast<uint8_t>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1]));
}

}  // namespace

std::string getString(const nlohmann::json& json, const std::string& key) {
    if (!isPresent(json, key)) return {};
    const nlohmann::json& value = json[key];
    if (!value.is_string()) return {};
    const std::string& raw = value.get_ref<const std::string&>();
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

float getFloat(const nlohmann::json& json, const std::string& key, float fallback) {
    return isPresent(json, key) ? toFloat(getString(json, key)) : fallback;
}

int getInt(const nlohmann::json& json, const std::string& key, int fallback) {
    return isPresent(json, key) ? toInt(getString(json, key)) : fallback;
}

bool getBool(const nlohmann::json& json, const std::string& key, bool fallback) {
    if (!isPresent(json, key)) return fallback;
    std::string text = getString(json, key);
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
    return fallback;
}

engine::Vec2 getVec2(const nlohmann::json& json, const std::string& key) {
    engine::Vec2 point;
    if (isPresent(json, key)) parseVec2(getString(json, key), point);
    return point;
}

engine::Size getSize(const nlohmann::json& json, const std::string& key) {
    engine::Size size;
    if (isPresent(json, key)) parseSize(getString(json, key), size);
    return size;
}

engine::Rect getRect(const nlohmann::json& json, const std::string& key) {
    if (!isPresent(json, key)) return engine::Rect::ZERO;
    std::vector<float> numbers;
    parseFloats(getString(json, key), numbers);
    if (numbers.size() != 4) return engine::Rect::ZERO;
    return engine::Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

engine::Color4B getColor(const nlohmann::json& json, const std::string& key) {
    return isPresent(json, key) ? toColor4B(getString(json, key)) : engine::Color4B::WHITE;
}

void parseVec2(const std::string& text, engine::Vec2& point) { parsePair(text, point.x, point.y); }

void parseSize(const std::string& text, engine::Size& size) { parsePair(text, size.width, size.height); }

void parseFloats(const std::string& text, std::vector<float>& out) {
    forEachPiece(text, ',', [&out](std::string_view piece) { out.push_back(toFloat(piece)); });
}

engine::Color4B toColor4B(const std::string& text) {
    if (text.size() < 4 || text[0] != '#') return engine::Color4B::WHITE;
    switch (text.size()) {
        case 9:
            return engine::Color4B(hexByte(text, 3), hexByte(text, 5), hexByte(text, 7), hexByte(text, 1));
        case 7:
            return engine::Color4B(hexByte(text, 1), hexByte(text, 3), hexByte(text, 5), 255);
        case 4:
            return engine::Color4B(static_cast<uint8_t>(hexDigit(text[1]) * 17), static_cast<uint8_t>(hexDigit(text[2]) * 17),
                                   static_cast<uint8_t>(hexDigit(text[3]) * 17), 255);
        default:
            return engine::Color4B::WHITE;
    }
}

float getScreenHeight() { return engine::Director::getInstance()->getVisibleSize().height; }

}  // namespace kavren

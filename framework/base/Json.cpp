/*
 * Turns text and files into JSON values and back, folding failures into null or false. The readers
 * either catch the library's exceptions or ask it for a discarded value, which they replace with
 * null. The writers encode the whole value in memory before the file utilities see any bytes.
 */
#include "framework/base/Json.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"

namespace kavren {

nlohmann::json parseJson(const std::string& text) {
    // `parse_error` comes before its base class because only it carries the byte position.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::logf(engine::LogLevel::Warn, "Invalid json: %zu bytes, error at byte %zu", text.size(), e.byte);
    } catch (const nlohmann::json::exception&) {
        engine::logf(engine::LogLevel::Warn, "Invalid json: %zu bytes", text.size());
    }
    // Valid text that reads "null" gives this same result, so a caller cannot tell it from a
    // failure.
    return nullptr;
}

nlohmann::json parseJsonFile(const std::string& path) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) return nullptr;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        engine::logf(engine::LogLevel::Warn, "Fail to parse: %s", path.c_str());
        return nullptr;
    }
    return value;
}

nlohmann::json parseMsgPackFile(const std::string& path) {
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull()) return nullptr;
    // The first flag demands that the input is used up, the second swaps exceptions for a
    // discarded value.
    nlohmann::json value = nlohmann::json::from_msgpack(data.bytes(), true, false);
    if (value.is_discarded()) return nullptr;
    return value;
}

bool writeJsonFile(const std::string& path, const nlohmann::json& value) {
    // Without the replace handler, dump throws on invalid UTF-8, and nothing here would catch it.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return engine::FileUtils::getInstance()->writeDataToFile(engine::Data::fromString(text), path);
}

bool writeMsgPackFile(const std::string& path, const nlohmann::json& value, engine::FileUtils::Access access) {
    try {
        engine::Data data(nlohmann::json::to_msgpack(value));
        return engine::FileUtils::getInstance()->writeDataToFile(data, path, access);
    } catch (const nlohmann::json::exception&) {
        return false;  // a discarded value has no encoding
    }
}

bool writeMsgPackInIOThread(const std::string& path, const nlohmann::json& value) {
    std::shared_ptr<engine::Data> data;
    try {
        // Encoding before queuing means later changes to `value` cannot reach or race with the
        // write; copies of the task share this one buffer.
        data = std::make_shared<engine::Data>(nlohmann::json::to_msgpack(value));
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    runInIOThread([path, data] { engine::FileUtils::getInstance()->writeDataToFile(*data, path); });
    return true;
}

}  // namespace kavren

#include "framework/utils/ZipMsgpack.h"

#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/media/ZipFile.h"
#include "engine/platform/FileUtils.h"

namespace kavren {

nlohmann::json loadMsgpackInZip(const std::string& zipPath, const std::string& entryName) {
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(zipPath);
    engine::Data bytes;
    if (fullPath.rfind("assets/", 0) == 0) {
        bytes = melvo::readZipEntry(zipPath, entryName);
    } else {
        engine::ZipFile zip(fullPath);
        if (zip.isOpen()) bytes = zip.getFileData(entryName);
    }
    if (bytes.isNull()) {
        engine::logf(engine::LogLevel::Error, "Fail to load: %s", entryName.c_str());
        return nullptr;
    }
    nlohmann::json value = nlohmann::json::from_msgpack(bytes.bytes(), true, false);
    if (value.is_discarded()) {
        engine::logf(engine::LogLevel::Error, "Fail to parse: %s", entryName.c_str());
        return nullptr;
    }
    return value;
}

}  // namespace kavren

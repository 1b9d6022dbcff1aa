#pragma once
// Reading one MessagePack document out of a zip file. A zip packed in the app (a full path
// beginning "assets/") is read through the Java side (melvo::readZipEntry); any other through the
// engine's zip reader. No bytes logs "Fail to load: <entry>", bytes that are not exactly one
// MessagePack document log "Fail to parse: <entry>"; both give null. Never throws.
#include <string>

#include <nlohmann/json.hpp>

namespace kavren {

nlohmann::json loadMsgpackInZip(const std::string& zipPath, const std::string& entryName);

}  // namespace kavren

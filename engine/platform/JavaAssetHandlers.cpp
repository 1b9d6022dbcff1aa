#include "engine/platform/JavaAssetHandlers.h"

#include <string>

#include "engine/media/ZipFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"

namespace engine {

namespace {
constexpr const char* kMelvoClass = "com/qaxgame/melvo/Melvo";

// Java's asset manager names files without the "assets/" prefix; accept both forms.
std::string assetPath(const std::string& path) {
    return path.rfind("assets/", 0) == 0 ? path : "assets/" + path;
}

const std::string* textArg(const std::vector<JavaValue>& args, size_t i) {
    // Null both when the argument is absent and when it holds another type, so one test covers the
    // two.
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
}  // namespace

void installJavaAssetHandlers() {
    JavaCalls::setHandler(kMelvoClass, "copyAssetToCache", [](const std::vector<JavaValue>& args) -> JavaValue {
        const auto* from = textArg(args, 0);
        const auto* to = textArg(args, 1);
        if (!from || !to) return false;
        auto* files = FileUtils::getInstance();
        std::string source = assetPath(*from);
        // Checked before reading because a missing file reads as empty data, which would then be
        // written as an empty copy.
        if (!files->isFileExist(source)) return false;
        // A relative target lands in the writable folder; an "assets/" target is refused and gives
        // false.
        return files->writeDataToFile(files->getDataFromFile(source), *to);
    });
    JavaCalls::setHandler(kMelvoClass, "readZipEntry", [](const std::vector<JavaValue>& args) -> JavaValue {
        const auto* zipPath = textArg(args, 0);
        const auto* entry = textArg(args, 1);
        if (!zipPath || !entry) return std::monostate{};
        ZipFile zip(assetPath(*zipPath));
        // The empty variant value marks a zip or entry that is not there, which keeps it apart
        // from an entry of zero bytes.
        if (!zip.isOpen() || !zip.fileExists(*entry)) return std::monostate{};
        return zip.getFileData(*entry).bytes();
    });
}

}  // namespace engine

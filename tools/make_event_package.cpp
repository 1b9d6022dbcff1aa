// make_event_package: writes a live-event package (zip) for the API stand-in and for tests.
//
//   make_event_package OUT.zip [--start "YYYY-MM-DD HH:MM"] [--end "YYYY-MM-DD HH:MM"]
//                      [--text KEY=VALUE]... [--picture WxH] [--file NAME=PATH]...
//
// The package holds "config.json" (the times and texts), "pic.png" (a placeholder picture of
// WxH pixels, default 64x64) and each --file as the entry NAME. Folders of OUT are created.
// Exit status 0 on success.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/EventPackage.h"

namespace {

const char* kUsage =
    "usage: make_event_package OUT.zip [--start \"YYYY-MM-DD HH:MM\"] [--end \"YYYY-MM-DD HH:MM\"]\n"
    "                          [--text KEY=VALUE]... [--picture WxH] [--file NAME=PATH]...\n";

bool splitPair(const std::string& text, char sep, std::string& a, std::string& b) {
    const auto at = text.find(sep);
    if (at == std::string::npos || at == 0) return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string out = argv[1];
    tools::EventPackageSpec spec;
    bool textsGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "make_event_package: %s needs a value\n%s", arg.c_str(), kUsage);
            return 2;
        }
        const std::string value = argv[++i];
        std::string a, b;
        if (arg == "--start") {
            spec.start = value;
        } else if (arg == "--end") {
            spec.end = value;
        } else if (arg == "--text" && splitPair(value, '=', a, b)) {
            if (!textsGiven) spec.texts.clear();
            textsGiven = true;
            spec.texts[a] = b;
        } else if (arg == "--picture" && splitPair(value, 'x', a, b) && std::atoi(a.c_str()) > 0 &&
                   std::atoi(b.c_str()) > 0 && std::atoi(a.c_str()) <= 4096 && std::atoi(b.c_str()) <= 4096) {
            spec.pictureWidth = std::atoi(a.c_str());
            spec.pictureHeight = std::atoi(b.c_str());
        } else if (arg == "--file" && splitPair(value, '=', a, b)) {
            std::ifstream file(b, std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "make_event_package: cannot read %s\n", b.c_str());
                return 1;
            }
            spec.extra.push_back({a, std::string(std::istreambuf_iterator<char>(file), {})});
        } else {
            std::fprintf(stderr, "make_event_package: bad argument %s %s\n%s", arg.c_str(), value.c_str(), kUsage);
            return 2;
        }
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(out).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!tools::writeEventPackage(out, spec)) {
        std::fprintf(stderr, "make_event_package: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("event package written to %s\n", out.c_str());
    return 0;
}

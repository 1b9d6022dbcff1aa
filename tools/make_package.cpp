// make_package: writes level packages and level lists with placeholder art (see host/PackageMaker.h
// for the description format).
//
//   make_package package DESC.json OUT.zip
//       one package; prints the Base64 MD5 of the written file (the list's "md5").
//   make_package list DESC.json OUT
//       a MessagePack level list ({"start", "time", "total", "puzzles": [{"id", "md5", "resource"}]}).
//   make_package packed OUTDIR COUNT URLPREFIX
//       sample levels 1..COUNT as packed copies OUTDIR/<hex MD5 of URL>.zip, with URL =
//       URLPREFIX + "level_<n>.zip", and their list OUTDIR/meta (start 0, total COUNT); prints one
//       line per level: number, id, URL, Base64 MD5.
// Exit status 0 on success.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Md5.h"
#include "host/PackageMaker.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  make_package package DESC.json OUT.zip\n"
    "  make_package list DESC.json OUT\n"
    "  make_package packed OUTDIR COUNT URLPREFIX\n";

bool readJson(const std::string& path, nlohmann::json& value) {
    std::ifstream in(path);
    if (!in) return false;
    value = nlohmann::json::parse(in, nullptr, false);
    return !value.is_discarded();
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "make_package: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "package" && argc == 4) {
        nlohmann::json description;
        if (!readJson(argv[2], description)) return fail(std::string("cannot read JSON from ") + argv[2]);
        std::string bytes, error;
        if (!host::makePackage(description, bytes, error)) return fail(error);
        if (!writeBytes(argv[3], bytes)) return fail(std::string("cannot write ") + argv[3]);
        std::printf("%s\n", host::packageDigest(bytes).c_str());
        return 0;
    }
    if (mode == "list" && argc == 4) {
        nlohmann::json description;
        if (!readJson(argv[2], description)) return fail(std::string("cannot read JSON from ") + argv[2]);
        if (!writeBytes(argv[3], host::levelListBytes(description))) return fail(std::string("cannot write ") + argv[3]);
        return 0;
    }
    if (mode == "packed" && argc == 5) {
        const std::string folder = std::string(argv[2]) + "/";
        const int count = std::atoi(argv[3]);
        if (count <= 0 || count > 1000) return fail("COUNT must be 1..1000");
        nlohmann::json list = {{"start", 0}, {"time", 0}, {"total", count}, {"puzzles", nlohmann::json::array()}};
        for (int n = 1; n <= count; ++n) {
            const std::string url = std::string(argv[4]) + "level_" + std::to_string(n) + ".zip";
            const int id = 1000 + n;
            std::string bytes, error;
            if (!host::makePackage(host::sampleLevel(n, id), bytes, error)) return fail(error);
            const std::string file = folder + engine::md5Hex(url) + ".zip";
            if (!writeBytes(file, bytes)) return fail("cannot write " + file);
            const std::string md5 = host::packageDigest(bytes);
            list["puzzles"].push_back({{"id", id}, {"md5", md5}, {"resource", url}});
            std::printf("%d %d %s %s\n", n, id, url.c_str(), md5.c_str());
        }
        if (!writeBytes(folder + "meta", host::levelListBytes(list))) return fail("cannot write " + folder + "meta");
        return 0;
    }
    std::fputs(kUsage, mode == "--help" ? stdout : stderr);
    return mode == "--help" ? 0 : 2;
}

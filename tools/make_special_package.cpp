// make_special_package: writes special puzzle packages with placeholder art (see
// host/SpecialPackageMaker.h for the entries).
//
//   make_special_package OUT.zip [--prefix p101_] [--clues N] [--sheets N] [--colour]
//                        [--layer NAME]... [--omit ENTRY]... [--garble ENTRY]...
//       one package; prints the Base64 MD5 of the written file (the puzzle's "data"."md5").
//   make_special_package packed OUTDIR URL [options as above]
//       the package as the packed copy OUTDIR/<lower-case hex MD5 of URL>.zip; prints the file
//       name and the Base64 MD5.
// Each package made for the game needs its own prefix. Exit status 0 on success.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Base64.h"
#include "engine/base/Md5.h"
#include "host/SpecialPackageMaker.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  make_special_package OUT.zip [--prefix P_] [--clues N] [--sheets N] [--colour]\n"
    "                       [--layer NAME]... [--omit ENTRY]... [--garble ENTRY]...\n"
    "  make_special_package packed OUTDIR URL [options]\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "make_special_package: %s\n", message.c_str());
    return 1;
}

bool readCount(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    int next = 2;
    std::string out = argv[1];
    std::string packedName;
    if (out == "packed") {
        if (argc < 4) return fail("packed needs OUTDIR and URL");
        packedName = engine::md5Hex(std::string(argv[3])) + ".zip";
        out = std::string(argv[2]) + "/" + packedName;
        next = 4;
    }
    host::SpecialPackageSpec spec;
    bool layersGiven = false;
    for (int i = next; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--colour") {
            spec.colour = true;
            continue;
        }
        if (i + 1 >= argc) return fail(option + " needs a value");
        const char* value = argv[++i];
        if (option == "--prefix") {
            spec.prefix = value;
            if (spec.prefix.empty() || spec.prefix[0] != 'p' || spec.prefix.back() != '_' ||
                spec.prefix.find('_') + 1 != spec.prefix.size())
                return fail("a prefix is \"p\", a name without \"_\" and one \"_\" at the end");
        } else if (option == "--clues") {
            if (!readCount(value, 0, 200, spec.clues)) return fail("--clues must be 0..200");
        } else if (option == "--sheets") {
            if (!readCount(value, 1, 16, spec.sheets)) return fail("--sheets must be 1..16");
        } else if (option == "--layer") {
            if (!layersGiven) spec.layers.clear();
            layersGiven = true;
            spec.layers.push_back(value);
        } else if (option == "--omit") {
            spec.omit.push_back(value);
        } else if (option == "--garble") {
            spec.garble.push_back(value);
        } else {
            return fail("unknown option " + option);
        }
    }
    const std::string bytes = host::specialPackageBytes(spec);
    if (bytes.empty()) return fail("the archive could not be made");
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file) return fail("cannot write " + out);
    const engine::Md5Digest digest = engine::md5Digest(bytes);
    const std::string md5 = engine::base64::encode(digest.data(), digest.size());
    if (!packedName.empty()) std::printf("%s ", packedName.c_str());
    std::printf("%s\n", md5.c_str());
    return 0;
}

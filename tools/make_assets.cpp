// make_assets: writes placeholder pictures and sprite sheets for resources/ and test fixtures.
//
//   make_assets image OUT.png|OUT.webp WIDTH HEIGHT [COLOUR]
//       a picture of one colour (default #808080).
//   make_assets astc OUT.astc WIDTH HEIGHT [COLOUR]
//       a compressed texture of one colour: the ASTC file header and 12x12 constant-colour
//       blocks, as the phone's GPU reads them.
//   make_assets sheet OUT.plist ATLAS.png|ATLAS.webp|ATLAS.astc [--max-width N] [--padding N] FRAME...
//       a sprite sheet: the property list and its atlas (an ASTC atlas colours each 12x12 block
//       by the frame at its centre). Each FRAME is NAME=WxH, optionally
//       followed by /SWxSH (the untrimmed source size, for a trimmed frame) and @COLOUR.
//       Frames are packed in shelves up to --max-width (default 2048) pixels, --padding
//       (default 2) pixels apart; a frame without a colour gets one made from its name.
//
//   COLOUR is #RRGGBB or #RRGGBBAA. Folders of the outputs are created. Exit status 0 on success.
//   Example: make_assets sheet resources/res/main.plist resources/res/main.png
//              btn.png=120x60 icon.png=40x40/48x48@#ff0000   (one command line)
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteSheetWriter.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  make_assets image OUT.png|OUT.webp WIDTH HEIGHT [COLOUR]\n"
    "  make_assets astc OUT.astc WIDTH HEIGHT [COLOUR]\n"
    "  make_assets sheet OUT.plist ATLAS.png|ATLAS.webp|ATLAS.astc [--max-width N] [--padding N] FRAME...\n"
    "    FRAME   NAME=WxH[/SWxSH][@COLOUR]  (SWxSH: untrimmed source size)\n"
    "    COLOUR  #RRGGBB or #RRGGBBAA\n"
    "  make_assets --help\n";

bool parseColour(const std::string& text, engine::Color4B& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto byteAt = [&](size_t i) { return static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)); };
    out = {byteAt(1), byteAt(3), byteAt(5), text.size() == 9 ? byteAt(7) : uint8_t{255}};
    return true;
}

bool parseInt(const std::string& text, long min, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < min || v > 16384) return false;
    out = static_cast<int>(v);
    return true;
}

bool parsePositive(const std::string& text, int& out) { return parseInt(text, 1, out); }

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string::npos && parsePositive(text.substr(0, x), w) && parsePositive(text.substr(x + 1), h);
}

// A steady, distinct colour for each name (FNV-1a), so frames tell apart in a picture.
engine::Color4B colourFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return {static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
            static_cast<uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

bool parseFrame(const std::string& spec, engine::SheetFrame& frame) {
    auto eq = spec.rfind('=');
    if (eq == std::string::npos || eq == 0) return false;
    frame.name = spec.substr(0, eq);
    std::string rest = spec.substr(eq + 1);
    frame.color = colourFor(frame.name);
    if (auto at = rest.find('@'); at != std::string::npos) {
        if (!parseColour(rest.substr(at + 1), frame.color)) return false;
        rest.erase(at);
    }
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        if (!parseSize(rest.substr(slash + 1), frame.sourceWidth, frame.sourceHeight)) return false;
        rest.erase(slash);
    }
    return parseSize(rest, frame.width, frame.height);
}

std::string absolute(const std::string& path) {
    std::filesystem::path p = std::filesystem::absolute(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    return p.string();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "make_assets: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// One colour over the whole picture, written by the extension of OUT (.png, .webp or .astc).
int makePlain(const char* command, const std::vector<std::string>& args) {
    int w = 0, h = 0;
    engine::Color4B colour{128, 128, 128, 255};
    if (args.size() < 3 || args.size() > 4) return fail(std::string(command) + " takes OUT WIDTH HEIGHT [COLOUR]");
    const bool astcName = args[0].size() > 5 && args[0].compare(args[0].size() - 5, 5, ".astc") == 0;
    if (astcName != (std::string(command) == "astc")) return fail("the name of OUT does not suit " + std::string(command));
    if (!parseSize(args[1] + "x" + args[2], w, h)) return fail("bad size");
    if (args.size() == 4 && !parseColour(args[3], colour)) return fail("bad colour '" + args[3] + "'");
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r; rgba[i + 1] = colour.g; rgba[i + 2] = colour.b; rgba[i + 3] = colour.a;
    }
    if (!engine::saveImageFile(absolute(args[0]), rgba.data(), w, h)) return fail("cannot write " + args[0]);
    return 0;
}

int makeSheet(const std::vector<std::string>& args) {
    if (args.size() < 3) return fail("sheet takes OUT.plist ATLAS FRAME...");
    int maxWidth = 2048, padding = 2;
    std::vector<engine::SheetFrame> frames;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--max-width" || args[i] == "--padding") {
            if (i + 1 >= args.size()) return fail(args[i] + " needs a value");
            bool width = args[i] == "--max-width";
            std::string value = args[++i];
            if (!parseInt(value, width ? 1 : 0, width ? maxWidth : padding))
                return fail("bad value '" + value + "'");
            continue;
        }
        engine::SheetFrame frame;
        if (!parseFrame(args[i], frame)) return fail("bad frame '" + args[i] + "'");
        frames.push_back(frame);
    }
    engine::SheetLayout layout;
    if (!engine::packSheet(frames, maxWidth, padding, layout)) return fail("frames do not pack");
    if (!engine::writeSheet(layout, absolute(args[0]), absolute(args[1]))) return fail("cannot write the sheet");
    std::printf("%s: %zu frames in a %dx%d atlas\n", args[0].c_str(), frames.size(), layout.width, layout.height);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    std::string command = args[0];
    args.erase(args.begin());
    if (command == "image") return makePlain("image", args);
    if (command == "sheet") return makeSheet(args);
    if (command == "astc") return makePlain("astc", args);
    return fail("unknown command '" + command + "'");
}

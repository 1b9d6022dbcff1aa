/*
 * Resolves font names to FreeType faces and measures characters with them. fontForFile and
 * systemFont choose a path, face opens it or finds it in the map, and the result goes out as a
 * ScaledFont, which multiplies font units by size over units per em. FontMeasure owns the FontFace
 * objects while ScaledFont holds a bare pointer, so map entries must not be erased while handles
 * are in use.
 */
#include "engine/label/FontMeasure.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cctype>

#include "engine/base/Ascii.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// One open file, its metrics in font units and the caches of what was already asked.
class FontFace {
public:
    // Takes over the FT_Face and closes it in the destructor, which is why copying is deleted: two
    // copies would close one face twice. The 1000 stands in for a non-positive em size, because
    // ScaledFont divides by this value.
    FontFace(FT_Face face, std::string path) : _face(face), _path(std::move(path)) {
        _unitsPerEm = _face->units_per_EM > 0 ? _face->units_per_EM : 1000;
        _ascender = _face->ascender;
        _descender = _face->descender;
        _hasKerning = FT_HAS_KERNING(_face);
    }
    ~FontFace() { FT_Done_Face(_face); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return _path; }
    float unitsPerEm() const { return static_cast<float>(_unitsPerEm); }
    float ascender() const { return static_cast<float>(_ascender); }
    float descender() const { return static_cast<float>(_descender); }

    float advanceUnits(char32_t cp) {
        auto it = _advances.find(cp);
        if (it != _advances.end()) return it->second;
        FT_Fixed units = 0;
        // FT_LOAD_NO_SCALE gives the advance in font units, so one cached value serves every size.
        // A failed query is cached as 0. A character the font lacks has glyph index 0 and gets the
        // advance of the missing-glyph shape.
        if (FT_Get_Advance(_face, glyphIndex(cp), FT_LOAD_NO_SCALE, &units) != 0) units = 0;
        float value = static_cast<float>(units);
        _advances.emplace(cp, value);
        return value;
    }

    float kerningUnits(char32_t left, char32_t right) {
        if (!_hasKerning) return 0;
        uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
        auto it = _kerning.find(key);
        if (it != _kerning.end()) return it->second;
        FT_Vector delta{0, 0};
        // Unscaled like the advances, so both can share one factor. Only the horizontal part is
        // kept.
        if (FT_Get_Kerning(_face, glyphIndex(left), glyphIndex(right), FT_KERNING_UNSCALED, &delta) != 0)
            delta.x = 0;
        float value = static_cast<float>(delta.x);
        _kerning.emplace(key, value);
        return value;
    }

private:
    FT_UInt glyphIndex(char32_t cp) {
        auto it = _glyphs.find(cp);
        if (it != _glyphs.end()) return it->second;
        FT_UInt index = FT_Get_Char_Index(_face, cp);
        _glyphs.emplace(cp, index);
        return index;
    }

    FT_Face _face = nullptr;
    std::string _path;
    int _unitsPerEm = 1000;
    int _ascender = 0, _descender = 0;
    bool _hasKerning = false;
    std::unordered_map<char32_t, FT_UInt> _glyphs;
    std::unordered_map<char32_t, float> _advances;
    std::unordered_map<uint64_t, float> _kerning;
};

// --- ScaledFont ---

ScaledFont::ScaledFont(FontFace* face, float size)
    : _face(face), _size(size > 0 ? size : 0), _scale(face && size > 0 ? size / face->unitsPerEm() : 0) {}

const std::string& ScaledFont::getFilePath() const {
    // A static string, because the method returns a reference that must outlive the call.
    static const std::string empty;
    return _face ? _face->path() : empty;
}

// At size 24 with 2048 units per em the scale is 24 / 2048, so an advance of 1024 units comes out
// as 12. Without a face, or at size 0, the result is 0.
float ScaledFont::advance(char32_t cp) const { return _face ? _face->advanceUnits(cp) * _scale : 0; }

float ScaledFont::kerning(char32_t left, char32_t right) const {
    return _face ? _face->kerningUnits(left, right) * _scale : 0;
}

float ScaledFont::ascender() const { return _face ? _face->ascender() * _scale : 0; }
float ScaledFont::descender() const { return _face ? _face->descender() * _scale : 0; }
// The descender is negative below the baseline, so subtracting it adds its depth: 19 and -5 give
// 24. The font's own line gap is not included.
float ScaledFont::lineHeight() const { return ascender() - descender(); }

// --- FontMeasure ---

struct FontMeasure::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            // With a null handle, face opens nothing and every font comes out invalid, while the
            // program keeps running.
            handle = nullptr;
            log(LogLevel::Error, "font: FreeType did not start");
        }
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

FontMeasure* FontMeasure::getInstance() {
    static FontMeasure instance;
    return &instance;
}

FontMeasure::FontMeasure() : _library(std::make_unique<Library>()) {}

// Defined here because destroying the unique_ptr members needs the complete FontFace and Library
// types, which the header only declares.
FontMeasure::~FontMeasure() {
    // Faces belong to the library and must go first.
    _faces.clear();
}

bool FontMeasure::isBoldName(std::string_view name) {
    return containsIgnoringCase(name, "bold") || containsIgnoringCase(name, "black");
}

FontFace* FontMeasure::face(const std::string& realPath) {
    auto it = _faces.find(realPath);
    if (it != _faces.end()) return it->second.get();
    std::unique_ptr<FontFace> opened;
    FT_Face handle = nullptr;
    if (_library->handle && FT_New_Face(_library->handle, realPath.c_str(), 0, &handle) == 0) {
        // Bitmap-only faces are refused, since their metrics cannot be scaled from font units. No
        // FontFace owns the handle in that case, so it is closed at once.
        if (FT_IS_SCALABLE(handle)) {
            opened = std::make_unique<FontFace>(handle, realPath);
        } else {
            FT_Done_Face(handle);
        }
    }
    if (!opened) logf(LogLevel::Warn, "font: cannot open '%s'", realPath.c_str());
    // A refusal is remembered too, so a bad file is tried once.
    return _faces.emplace(realPath, std::move(opened)).first->second.get();
}

// Tries the wanted weight first, then the other one, so the result is null only when neither file
// opens.
FontFace* FontMeasure::fallback(bool bold) {
    FontFace* found = face(bold ? kFallbackBold : kFallbackRegular);
    return found ? found : face(bold ? kFallbackRegular : kFallbackBold);
}

bool FontMeasure::fontFileExists(const std::string& fontFile) const {
    if (fontFile.empty()) return false;
    auto* files = FileUtils::getInstance();
    return files->isFileExist(files->fullPathForFilename(fontFile));
}

ScaledFont FontMeasure::fontForFile(const std::string& fontFile, float size, bool bold) {
    FontFace* found = nullptr;
    if (fontFileExists(fontFile)) {
        auto* files = FileUtils::getInstance();
        found = face(files->toRealPath(files->fullPathForFilename(fontFile)));
    }
    // Reached when the file is missing and also when FreeType refuses it. `bold` matters only
    // here: a named file that opens is used as it is, even when bold was asked for.
    if (!found) found = fallback(bold || isBoldName(fontFile));
    return ScaledFont(found, size);
}

ScaledFont FontMeasure::systemFont(const std::string& fontName, float size, bool bold) {
    auto endsWith = [&](std::string_view tail) {
        // The size check comes first because the subtraction would wrap around for names shorter
        // than the tail. The match is case-sensitive, so a name ending in ".TTF" goes to the
        // fallback faces.
        return fontName.size() >= tail.size() && fontName.compare(fontName.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(".ttf") || endsWith(".otf")) return fontForFile(fontName, size, bold);
    // kSystemBoldName is compared separately because it contains neither "bold" nor "black".
    return ScaledFont(fallback(bold || fontName == kSystemBoldName || isBoldName(fontName)), size);
}

}  // namespace engine

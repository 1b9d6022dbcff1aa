#pragma once
// Text metrics from real font files, read with FreeType, so that the same text at the same size
// always measures the same. A font name resolves to a file FreeType can open: the named file (a
// packed "assets/" path or a real one) when it exists and opens, else DejaVu Sans, or DejaVu Sans
// Bold for a name containing "Bold" or "Black". System font names map the same way: "" to the
// regular face, "sans-serif-medium" to the bold one. A face is opened once per file and kept in
// font units, so measuring at any size is one multiplication; advances and kerning pairs are
// cached per face. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// What line breaking needs from any kind of font, in points.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t cp) const = 0;
    virtual float kerning(char32_t left, char32_t right) const = 0;
    virtual float lineHeight() const = 0;
};

// Every character one cell wide (character-map labels).
class CellMetrics : public GlyphMetrics {
public:
    CellMetrics() = default;
    CellMetrics(float width, float height) : _width(width), _height(height) {}
    float advance(char32_t) const override { return _width; }
    float kerning(char32_t, char32_t) const override { return 0; }
    float lineHeight() const override { return _height; }

private:
    float _width = 0, _height = 0;
};

class FontFace;

// One face at one size; a cheap handle, valid while the process lives.
class ScaledFont : public GlyphMetrics {
public:
    ScaledFont() = default;
    ScaledFont(FontFace* face, float size);

    // A face was found; a size of 0 still measures everything as 0.
    bool isValid() const { return _face != nullptr; }
    float getSize() const { return _size; }
    // The real file the face was read from; "" when invalid.
    const std::string& getFilePath() const;

    float advance(char32_t cp) const override;
    float kerning(char32_t left, char32_t right) const override;
    // Ascender minus descender.
    float lineHeight() const override;
    float ascender() const;
    float descender() const;  // negative below the baseline

private:
    FontFace* _face = nullptr;
    float _size = 0;
    float _scale = 0;
};

class FontMeasure {
public:
    static constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kSystemBoldName = "sans-serif-medium";

    static FontMeasure* getInstance();
    ~FontMeasure();

    // A font file name (asset or real path) at a size, with the fallback applied; `bold` asks
    // for the bold fallback whatever the name. Invalid only when no face opens at all.
    ScaledFont fontForFile(const std::string& fontFile, float size, bool bold = false);
    // A platform font name: a ".ttf" name is read as a file, other names pick a DejaVu face.
    ScaledFont systemFont(const std::string& fontName, float size, bool bold = false);

    // Whether `fontFile` names a file that exists (before any fallback).
    bool fontFileExists(const std::string& fontFile) const;
    static bool isBoldName(std::string_view name);
    size_t getOpenFaceCount() const { return _faces.size(); }

private:
    FontMeasure();
    // Opens (once) and returns the face of a real file; null when FreeType refuses it.
    FontFace* face(const std::string& realPath);
    FontFace* fallback(bool bold);

    struct Library;
    std::unique_ptr<Library> _library;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> _faces;
};

}  // namespace engine

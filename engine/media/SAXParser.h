#pragma once
// Event-driven XML reading. The delegate hears elements and text in document order; text between
// two element events arrives as one run (pieces split by entities or buffer ends are joined),
// NUL-terminated, and runs made only of white space are not reported at all. Malformed XML makes
// `parse` return false and logs the line and column of the error; events already delivered
// before the error stay delivered. Plain, well-formed documents (most layouts) are read by our
// own one-pass reader (PlainXmlReader.h); every other text goes to expat, which decides and
// reports, so both accept and reject exactly the same texts with the same events.
#include <cstddef>
#include <string>

namespace engine {

class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    // `atts` holds name, value, name, value, ... in file order, ended by a null pointer.
    virtual void startElement(const char* name, const char** atts) = 0;
    virtual void endElement(const char* name) = 0;
    // `s[len]` is a NUL.
    virtual void textHandler(const char* s, int len) = 0;
};

class SAXParser {
public:
    SAXParser() = default;

    void setDelegator(SAXDelegator* delegator) { _delegator = delegator; }
    SAXDelegator* getDelegator() const { return _delegator; }

    // XML text in memory.
    bool parse(const char* xmlData, size_t length);
    // A file, read through FileUtils (so "assets/" paths work); a missing file gives false.
    bool parse(const std::string& filePath);
    // XML text read by expat alone: the reference that the fuzz target holds the plain reader to.
    bool parseWithExpat(const char* xmlData, size_t length);

private:
    bool parseNamed(const char* xmlData, size_t length, const std::string& sourceName, bool plainFirst = true);

    SAXDelegator* _delegator = nullptr;
};

}  // namespace engine

#pragma once
// The SAX parser's fast path: reads a document in one pass when it is plain XML (UTF-8, an
// optional plain declaration, elements with ASCII names, attributes, character data, the five
// predefined entities, character references and comments) and well-formed, and then hands the
// delegate the same events expat would, in the same order. Anything else (a document type, CDATA
// sections, processing instructions, other encodings, non-ASCII names, any error) is declined
// before a single event is delivered, so the caller can give the text to expat instead, which
// decides and reports as it always has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SAXDelegator;

class PlainXmlReader {
public:
    // True when the whole text was read; only then are the events delivered (none otherwise).
    bool read(const char* xmlData, size_t length, SAXDelegator* delegator);

private:
    enum class Kind : uint8_t { Start, End, Text };
    struct Event {
        Kind kind;
        uint32_t value;    // Start: index of its first entry in `_atts`; Text: the length
        const char* text;  // the element's name or the text, NUL-terminated in `_buffer`
    };
    struct OpenElement {
        const char* name;
        size_t length;
    };

    char* readContent(char* s);
    char* readStartTag(char* s);
    void deliver(SAXDelegator* delegator);

    // The text, rewritten in place: names and values get their terminators, references and
    // line ends their decoded forms (always shorter).
    std::string _buffer;
    std::vector<Event> _events;
    std::vector<const char*> _atts;  // name, value, ..., null for each start tag in turn
    std::vector<OpenElement> _open;
};

}  // namespace engine

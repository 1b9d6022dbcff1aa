/*
 * Feeds XML to a delegate, first through the plain reader and, if that declines, through expat.
 * The expat callbacks share a `ParseState`, which collects character data until the next element
 * event and then delivers it as one run before that event. All the public entry points end in
 * `parseNamed`, which differs between them only in the name used for log messages and in whether
 * the plain reader is tried.
 */
#include "engine/media/SAXParser.h"

#include <expat.h>

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/media/PlainXmlReader.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

struct ParseState {
    SAXDelegator* delegator = nullptr;
    std::string text;  // pieces of character data since the last element event

    void flushText() {
        if (text.empty()) return;
        bool blank = std::all_of(text.begin(), text.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r';
        });
        // The pointer holds only during the call, because the buffer is cleared right after; a
        // delegate that needs the text must copy it.
        if (!blank && delegator) delegator->textHandler(text.c_str(), static_cast<int>(text.size()));
        text.clear();
    }
};

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** atts) {
    auto* state = static_cast<ParseState*>(userData);
    // Flushing first keeps document order: in "<a>x<b/>", "x" arrives before the start of `b`.
    state->flushText();
    if (state->delegator) state->delegator->startElement(name, atts);
}

void XMLCALL onEnd(void* userData, const XML_Char* name) {
    auto* state = static_cast<ParseState*>(userData);
    state->flushText();
    if (state->delegator) state->delegator->endElement(name);
}

// Expat may split one run, for example "a&amp;b", over several calls, so pieces are only appended
// here.
void XMLCALL onText(void* userData, const XML_Char* s, int len) {
    static_cast<ParseState*>(userData)->text.append(s, static_cast<size_t>(len));
}

}  // namespace

bool SAXParser::parse(const char* xmlData, size_t length) {
    return parseNamed(xmlData, length, "<memory>");
}

bool SAXParser::parse(const std::string& filePath) {
    Data data = FileUtils::getInstance()->getDataFromFile(filePath);
    if (data.isNull()) {
        logf(LogLevel::Warn, "SAXParser: cannot read '%s'", filePath.c_str());
        return false;
    }
    return parseNamed(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), filePath);
}

bool SAXParser::parseWithExpat(const char* xmlData, size_t length) {
    return parseNamed(xmlData, length, "<memory>", false);
}

bool SAXParser::parseNamed(const char* xmlData, size_t length, const std::string& sourceName, bool plainFirst) {
    if (!xmlData || length == 0) {
        logf(LogLevel::Warn, "SAXParser: %s: no XML", sourceName.c_str());
        return false;
    }
    if (plainFirst) {
        PlainXmlReader plain;
        // True means the events have already been delivered, so going on would send them twice;
        // false means none were, so expat can start from the beginning.
        if (plain.read(xmlData, length, _delegator)) return true;
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) return false;
    ParseState state;
    state.delegator = _delegator;
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);

    bool ok = true;
    size_t offset = 0;
    while (ok) {
        // Expat takes an int length, so larger texts go in pieces: 3,000,000,000 bytes are fed as
        // 2,147,483,647 and then 852,516,353, with `last` set only for the second.
        size_t chunk = std::min(length - offset, static_cast<size_t>(INT_MAX));
        bool last = offset + chunk == length;
        ok = XML_Parse(parser, xmlData + offset, static_cast<int>(chunk), last) == XML_STATUS_OK;
        offset += chunk;
        if (last) break;
    }
    if (ok) {
        state.flushText();
    } else {
        // Expat counts columns from 0, hence the added 1. The error details must be read before
        // the parser is freed.
        logf(LogLevel::Warn, "SAXParser: %s: %s at line %lu, column %lu", sourceName.c_str(),
             XML_ErrorString(XML_GetErrorCode(parser)),
             static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
             static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)) + 1);
    }
    XML_ParserFree(parser);
    return ok;
}

}  // namespace engine

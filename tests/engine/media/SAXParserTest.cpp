/*
 * Parses XML through SAXParser and compares the stream of callbacks, which Recorder turns into
 * lines of text. The fixture's parse() wires a new recorder to a new parser, checks the result and
 * returns the events, so most tests are tables of input and expected lines. For refused input the
 * logged line and column are checked as well. One test runs PlainXmlReader and expat directly on
 * the same files and requires equal events from both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/PlainXmlReader.h"
#include "engine/media/SAXParser.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// Writes every event as one line: "<name a=1 b=2", "text:...", ">name".
class Recorder : public SAXDelegator {
public:
    std::vector<std::string> events;
    // Stays false once a single text run arrived without a terminator, so one check after the
    // parse covers the whole document.
    bool textTerminated = true;

    void startElement(const char* name, const char** atts) override {
        std::string line = std::string("<") + name;
        // Attributes arrive as a flat array of name, value, name, value, ended by a null pointer.
        // The array itself must not be null, even for an element without attributes.
        for (const char** a = atts; *a; a += 2) line += std::string(" ") + a[0] + "=" + a[1];
        events.push_back(line);
    }
    void endElement(const char* name) override { events.push_back(std::string(">") + name); }
    void textHandler(const char* s, int len) override {
        // Reads the character just after the run. The handler is given a length, yet the text must
        // also be usable as a C string.
        textTerminated = textTerminated && s[len] == '\0';
        events.push_back("text:" + std::string(s, static_cast<size_t>(len)));
    }
};

class SAXParserTest : public test::EngineTest {
protected:
    // Returns the events even when the parse fails, so a caller can see what was delivered before
    // the error. The recorder is declared before the parser that points to it and is thus
    // destroyed after it.
    std::vector<std::string> parse(const std::string& xml, bool expectOk = true) {
        Recorder recorder;
        SAXParser parser;
        parser.setDelegator(&recorder);
        EXPECT_EQ(parser.parse(xml.data(), xml.size()), expectOk) << xml;
        EXPECT_TRUE(recorder.textTerminated);
        return recorder.events;
    }
};

// A run made up of white space alone is dropped, while the spaces around "keep" survive. An empty
// element still gives both a start and an end event.
TEST_F(SAXParserTest, ReportsElementsAttributesInFileOrderAndSkipsWhitespaceRuns) {
    auto events = parse(
        "<?xml version=\"1.0\"?>\n"
        "<root z=\"1\" a=\"two\">\n"
        "    <item>  keep  </item>\n"
        "    <empty/>\n"
        "</root>\n");
    std::vector<std::string> expected = {"<root z=1 a=two", "<item", "text:  keep  ", ">item",
                                         "<empty",          ">empty", ">root"};
    EXPECT_EQ(events, expected);
}

TEST_F(SAXParserTest, JoinsTextSplitByEntitiesAndCdataIntoOneRun) {
    struct Case {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<a>one &amp; two</a>", "one & two"},
        {"<a>A&#66;&#x43;D</a>", "ABCD"},
        {"<a>x<![CDATA[ < ]]>y</a>", "x < y"},
        {"<a>line1\nline2</a>", "line1\nline2"},
        {"<a attr=\"&lt;&gt;\">&lt;tag&gt;</a>", "<tag>"},
    };
    for (const auto& c : cases) {
        auto events = parse(c.xml);
        // Exactly three events mean start, one text run and end; a parser that reported each piece
        // separately would give more. The check must stop the test, as the next line indexes the
        // list.
        ASSERT_EQ(events.size(), 3u) << c.xml;
        EXPECT_EQ(events[1], std::string("text:") + c.text) << c.xml;
    }
}

TEST_F(SAXParserTest, TextRunsEndAtElementEvents) {
    auto events = parse("<a>before<b/>after</a>");
    std::vector<std::string> expected = {"<a", "text:before", "<b", ">b", "text:after", ">a"};
    EXPECT_EQ(events, expected);
}

TEST_F(SAXParserTest, MalformedXmlFailsWithLineAndColumnLogged) {
    struct Case {
        const char* xml;
        const char* where;
    } cases[] = {
        {"<a><b></a>", "line 1, column 9"},  // the name in "</a>"
        {"<a>\n<b>\n</a>", "line 3, column 3"},
        {"<a>\n  <b x=\"1></b>\n</a>", "line 2"},
        {"<a>&nope;</a>", "line 1"},
        {"plain text", "line 1"},
        {"<a>unclosed", "line 1"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        parse(c.xml, false);
        // The message looks at empty() first because back() on an empty list is undefined.
        EXPECT_TRUE(capture.contains(c.where)) << c.xml << " logged: "
                                               << (capture.lines().empty() ? "" : capture.lines().back());
    }
}

// Each is refused with the place of the fault, whichever reader saw the text first.
TEST_F(SAXParserTest, RefusesTextsThatAreNotWellFormed) {
    struct Case {
        const char* name;
        // A std::string and not a char pointer, so that the case with a NUL byte can give its
        // length of 8; otherwise the text would end at the NUL.
        std::string xml;
        const char* where;
    } cases[] = {
        {"undefined entity", "<a>&nbsp;</a>", "line 1, column 4"},
        {"bare ampersand", "<a>AT&T</a>", "line 1, column 8"},
        {"reference to a control character", "<a>&#1;</a>", "line 1, column 4"},
        {"duplicate attribute", "<a>\n  <b c=\"1\" c=\"2\"/>\n</a>", "line 2, column 12"},
        {"second root element", "<a/><b/>", "line 1, column 5"},
        {"text after the root", "<a/>junk", "line 1, column 5"},
        {"control character in text", "<a>\x01</a>", "line 1, column 4"},
        {"control character in an attribute", "<a b=\"\x01\"/>", "line 1, column 7"},
        {"NUL byte", std::string("<a>\0</a>", 8), "line 1"},
        {"byte that starts no UTF-8 character", "<a>\xff</a>", "line 1, column 4"},
        {"UTF-8 sequence cut short", "<a>\xc3</a>", "line 1, column 4"},
        {"overlong UTF-8", "<a>\xc0\xaf</a>", "line 1, column 4"},
        {"UTF-8 surrogate", "<a>\xed\xa0\x80</a>", "line 1, column 4"},
        {"U+FFFE", "<a>\xef\xbf\xbe</a>", "line 1, column 4"},
        {"CDATA end in text", "<a>]]></a>", "line 1, column 6"},
        {"'<' in an attribute", "<a b=\"<\"/>", "line 1, column 7"},
        {"'--' in a comment", "<a><!-- x -- y --></a>", "line 1, column 13"},
        {"declaration not at the start", " <?xml version=\"1.0\"?><a/>", "line 1, column 2"},
    };
    // The column points to where reading had to stop, which is not always where the construct
    // began. In "AT&T" it is 8, the "<" found where the reference needed its ";", and for a
    // repeated attribute it is the start of the second name.
    for (const auto& c : cases) {
        LogCapture capture;
        parse(c.xml, false);
        EXPECT_TRUE(capture.contains(c.where)) << c.name << " logged: "
                                               << (capture.lines().empty() ? "" : capture.lines().back());
    }
}

// Events are handed over while reading and are not taken back, so a delegator may see a started
// element that never ends: here "<c" has no ">c". The run before "<c" is complete and is
// delivered.
TEST_F(SAXParserTest, EventsBeforeAnErrorStayDelivered) {
    auto events = parse("<a><b x=\"1\"/>text<c>&nope;</c></a>", false);
    EXPECT_EQ(events, (std::vector<std::string>{"<a", "<b x=1", ">b", "text:text", "<c"}));
}

// Plain documents and those with a document type, CDATA, processing instructions, non-ASCII
// names or another encoding are read by different means; the events follow the same rules.
TEST_F(SAXParserTest, EveryFormOfDocumentGivesItsEvents) {
    struct Case {
        const char* name;
        const char* xml;
        // Literal line ends and tabs in an attribute become single spaces, so "x\r\ny\tz" reads as
        // "x y z", while characters written as references stay as they are. In text, "\r\n" and a
        // lone "\r" both become "\n". Results are UTF-8 whatever the input encoding.
        std::vector<std::string> events;
    } cases[] = {
        {"line ends and white space in attributes",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a b='x\r\ny\tz'>l1\r\nl2\rl3</a>",
         {"<a b=x y z", "text:l1\nl2\nl3", ">a"}},
        {"character references", "<a b=\"&#10;&#x9;\">&#xE9;&#8364;&#x1F600;</a>",
         {"<a b=\n\t", "text:\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", ">a"}},
        {"comment inside a text run", "<a>x<!-- c --> y</a>", {"<a", "text:x y", ">a"}},
        {"references that make only white space", "<a>  &#32;  </a>", {"<a", ">a"}},
        {"byte order mark", "\xEF\xBB\xBF<a/>", {"<a", ">a"}},
        {"CDATA inside a text run", "<a>x<![CDATA[ <y> ]]>z</a>", {"<a", "text:x <y> z", ">a"}},
        {"document type", "<!DOCTYPE a><a k=\"v\"/>", {"<a k=v", ">a"}},
        {"processing instruction", "<a><?pi data?>t</a>", {"<a", "text:t", ">a"}},
        {"non-ASCII names", "<\xc3\xa9 \xc3\xbc=\"1\"/>", {"<\xc3\xa9 \xc3\xbc=1", ">\xc3\xa9"}},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>", {"<a", "text:\xc3\xa9", ">a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.xml), c.events) << c.name;
}

// The game's own layouts and action files are what the plain reader is for: it takes every one
// and hands over exactly the events expat gives.
TEST_F(SAXParserTest, PlainReaderTakesTheGamesFilesWithExpatsEvents) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_RESOURCES_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        ++files;
        // Binary mode leaves line ends untouched, so both readers get the file's exact bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        // The parentheses around the first argument keep this from being read as a function
        // declaration.
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Recorder plain, reference;
        PlainXmlReader reader;
        // The plain reader is called directly, not through SAXParser::parse, so a file it refuses
        // fails here and cannot be picked up by expat unnoticed.
        EXPECT_TRUE(reader.read(xml.data(), xml.size(), &plain)) << entry.path();
        SAXParser expat;
        expat.setDelegator(&reference);
        EXPECT_TRUE(expat.parseWithExpat(xml.data(), xml.size())) << entry.path();
        EXPECT_EQ(plain.events, reference.events) << entry.path();
    }
    // Without this the test would pass on a directory that holds no XML files.
    EXPECT_GT(files, 0);
}

TEST_F(SAXParserTest, EmptyInputFails) {
    SAXParser parser;
    EXPECT_FALSE(parser.parse("", 0));
    EXPECT_FALSE(parser.parse(nullptr, 0));
}

TEST_F(SAXParserTest, ParsesFilesThroughFileUtilsAndFailsOnMissingOnes) {
    std::string path = writablePath() + "doc.xml";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("<doc><p>hi</p></doc>", path));
    Recorder recorder;
    SAXParser parser;
    parser.setDelegator(&recorder);
    // This overload takes a path and not the text. The same parser is used again below for the
    // missing file, whose name must appear in the log.
    EXPECT_TRUE(parser.parse(path));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<doc", "<p", "text:hi", ">p", ">doc"}));

    LogCapture capture;
    EXPECT_FALSE(parser.parse(writablePath() + "missing.xml"));
    EXPECT_TRUE(capture.contains("missing.xml"));
}

}  // namespace
}  // namespace engine

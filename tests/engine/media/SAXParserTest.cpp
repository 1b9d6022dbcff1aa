#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/SAXParser.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// Writes every event as one line: "<name a=1 b=2", "text:...", ">name".
class Recorder : public SAXDelegator {
public:
    std::vector<std::string> events;
    bool textTerminated = true;

    void startElement(const char* name, const char** atts) override {
        std::string line = std::string("<") + name;
        for (const char** a = atts; *a; a += 2) line += std::string(" ") + a[0] + "=" + a[1];
        events.push_back(line);
    }
    void endElement(const char* name) override { events.push_back(std::string(">") + name); }
    void textHandler(const char* s, int len) override {
        textTerminated = textTerminated && s[len] == '\0';
        events.push_back("text:" + std::string(s, static_cast<size_t>(len)));
    }
};

class SAXParserTest : public test::EngineTest {
protected:
    std::vector<std::string> parse(const std::string& xml, bool expectOk = true) {
        Recorder recorder;
        SAXParser parser;
        parser.setDelegator(&recorder);
        EXPECT_EQ(parser.parse(xml.data(), xml.size()), expectOk) << xml;
        EXPECT_TRUE(recorder.textTerminated);
        return recorder.events;
    }
};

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
        EXPECT_TRUE(capture.contains(c.where)) << c.xml << " logged: "
                                               << (capture.lines().empty() ? "" : capture.lines().back());
    }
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
    EXPECT_TRUE(parser.parse(path));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<doc", "<p", "text:hi", ">p", ">doc"}));

    LogCapture capture;
    EXPECT_FALSE(parser.parse(writablePath() + "missing.xml"));
    EXPECT_TRUE(capture.contains("missing.xml"));
}

}  // namespace
}  // namespace engine

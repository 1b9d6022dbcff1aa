/*
 * Tests multipart uploads and raw posts against local servers, down to the exact bytes. An upload
 * goes to FileService, which keeps the request as it arrived and then passes the stored body to a
 * library parser, so the tests can compare both the raw layout and the parts a server would read.
 * Raw posts go to the shared API server instead, where the recorded headers show what was left
 * out. Server threads write the records that the test thread reads, so FileService guards them
 * with one mutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "host/LoopbackServer.h"
#include "host/RawHttpServer.h"
#include "tests/framework/net/NetworkFixture.h"

namespace kavren::test {
namespace {

using engine::network::HttpClient;
using engine::test::Reply;

// The feedback feature's file service as a test server. Uploads arrive on the host's raw server
// (host/RawHttpServer.h), which records the request as it came: the server library rejects the
// upload before any handler runs, since its multipart parser insists on a line break after the
// close delimiter, which RFC 2046 leaves optional (an empty epilogue) and the upload does not
// send. `parse` then hands a recorded body, with that line break added (the parts are unchanged by
// it), to the library's own parser as an oracle.
class FileService {
public:
    struct Part {
        std::string name, filename, contentType, content;
    };
    struct Parsed {
        int status = 0;
        std::vector<Part> parts;
        // Gives the first part with that name, or null. The pointer leads into this object's own
        // list, so the Parsed has to outlive it.
        const Part* part(const std::string& name) const {
            for (const auto& p : parts)
                if (p.name == name) return &p;
            return nullptr;
        }
    };
    struct Upload {
        std::string body;
        std::string contentType;
        std::string contentLength;
        int count = 0;
    };

    // Both servers are stopped before any member goes away, because their handlers lock the mutex
    // and write the records. The parser must stop before the join, or the join would wait for a
    // thread that is still serving. The joinable check covers a start that failed before the
    // thread existed.
    ~FileService() {
        _uploads.stop();
        _parser.stop();
        if (_parserThread.joinable()) _parserThread.join();
    }

    bool start() {
        if (!_uploads.start()) return false;
        _parser.Post("/parse", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            _parts.clear();
            // The library keeps the parts in a map sorted by name, so this list says nothing about
            // their order in the body; tests of the order have to search the raw text.
            for (const auto& [name, p] : req.files) _parts.push_back({p.name, p.filename, p.content_type, p.content});
            res.set_content("parsed", "text/plain");
        });
        _parserPort = host::serveOnLoopback(_parser, _parserThread);
        return _parserPort > 0;
    }

    std::string uploadUrl() const { return _uploads.baseUrl() + "/upload"; }
    Upload lastUpload() {
        std::lock_guard lock(_mutex);
        return _upload;
    }

    Parsed parse(const Upload& upload) {
        httplib::Client client("127.0.0.1", _parserPort);
        auto answer = client.Post("/parse", upload.body + "\r\n", upload.contentType);
        Parsed parsed;
        // The result is empty when no reply came at all, which becomes -1 to tell it apart from a
        // status sent by the parser.
        parsed.status = answer ? answer->status : -1;
        // Locked only after Post has returned: the parse handler takes the same mutex on the
        // server's thread, so holding it during the call would block both sides.
        std::lock_guard lock(_mutex);
        if (parsed.status == 200) parsed.parts = std::exchange(_parts, {});
        return parsed;
    }

private:
    host::RawReply record(const host::RawRequest& request) {
        std::lock_guard lock(_mutex);
        // The old count is read before the assignment replaces the record, so it goes on counting
        // while the other fields show just the latest upload.
        _upload = {request.body, request.header("Content-Type"), request.header("Content-Length"), _upload.count + 1};
        return {200, "stored", "text/plain"};
    }

    std::mutex _mutex;
    host::RawHttpServer _uploads{[this](const host::RawRequest& request) { return record(request); }};
    httplib::Server _parser;
    std::thread _parserThread;
    int _parserPort = -1;
    Upload _upload;
    std::vector<Part> _parts;
};

class NetworkUploadTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        ASSERT_TRUE(service.start());
    }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, name));
        return writablePath() + name;
    }

    // Uploads to the file service, then returns what it received, parsed.
    FileService::Parsed upload(const NetworkUtils::MultipartFile& file, const HeaderMap& fields, Answer& answer) {
        NetworkUtils::UPLOAD(service.uploadUrl(), file, fields, record(answer));
        waitIdle();
        received = service.lastUpload();
        // With no upload received there is nothing to parse, and the default status 0 makes the
        // caller's check for 200 fail.
        return received.count ? service.parse(received) : FileService::Parsed{};
    }

    // googletest builds a new fixture for each test, so the upload count starts at zero each time.
    FileService service;
    FileService::Upload received;
};

const std::string kB = NetworkUtils::kUploadBoundary;

// Pins down the layout byte by byte. The file's content runs straight into the line break that
// belongs to the next delimiter, while a field's value is followed by a line break of its own
// first. That is why "hi" is read back as it is, but "1" is read back with CRLF at its end. The
// fields are given as b, a and come out sorted.
TEST_F(NetworkUploadTest, BodyLayoutIsExact) {
    std::string body, boundary;
    ASSERT_TRUE(NetworkUtils::buildMultipartBody("log.txt", "file", "hi", {{"b", "2"}, {"a", "1"}}, body, boundary));
    EXPECT_EQ(boundary, kB);
    EXPECT_EQ(kB.size(), 50u);
    EXPECT_EQ(body,
              "\r\n--" + kB + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"log.txt\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\nhi"
              "\r\n--" + kB + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
              "\r\n--" + kB + "\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n"
              "\r\n--" + kB + "--");
}

TEST_F(NetworkUploadTest, ServerParsesFileAndFieldsInKeyOrder) {
    // The length 12 keeps the zero byte and what follows it. The line break with two hyphens looks
    // like the start of a delimiter, but without the boundary after it the parser has to treat it
    // as content.
    std::string bytes("PNG\0\r\n--data", 12);
    std::string path = writeFile("shot.png", bytes);
    Answer answer;
    auto parsed = upload({"image", path}, {{"b", "2"}, {"a", "1"}}, answer);

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.body, "stored");
    EXPECT_EQ(received.contentType, "multipart/form-data; boundary=" + kB);
    EXPECT_EQ(received.contentLength, std::to_string(received.body.size()));
    ASSERT_EQ(parsed.status, 200);
    ASSERT_EQ(parsed.parts.size(), 3u);
    const auto* image = parsed.part("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->filename, "shot.png");
    EXPECT_EQ(image->contentType, "application/octet-stream");
    EXPECT_EQ(image->content, bytes);
    // Each value carries its own CRLF before the delimiter's.
    ASSERT_NE(parsed.part("a"), nullptr);
    EXPECT_EQ(parsed.part("a")->content, "1\r\n");
    ASSERT_NE(parsed.part("b"), nullptr);
    EXPECT_EQ(parsed.part("b")->content, "2\r\n");
    // Positions in the raw body show the order: the file first, then the fields by key.
    EXPECT_LT(received.body.find("name=\"a\""), received.body.find("name=\"b\""));
    EXPECT_LT(received.body.find("name=\"image\""), received.body.find("name=\"a\""));

    auto sent = lastSent();
    // The exact list also shows that uploads carry none of the common lines, such as the client
    // version or the session token. The type line has a space after its colon; the length line has
    // none.
    EXPECT_EQ(sent.headers, (std::vector<std::string>{"Content-Type: multipart/form-data; boundary=" + kB,
                                                      "Content-Length:" + std::to_string(sent.body.size())}));
    EXPECT_EQ(sent.body, received.body);
}

// A file that cannot be read does not stop the upload: its part is sent with the name taken from
// the path and no content, and the fields still arrive.
TEST_F(NetworkUploadTest, MissingFileSendsAnEmptyFilePart) {
    Answer answer;
    auto parsed = upload({"log", writablePath() + "none.txt"}, {{"k", "v"}}, answer);

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    ASSERT_EQ(parsed.status, 200);
    const auto* log = parsed.part("log");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->filename, "none.txt");
    EXPECT_EQ(log->content, "");
    ASSERT_NE(parsed.part("k"), nullptr);
    EXPECT_EQ(parsed.part("k")->content, "v\r\n");
}

struct EscapeCase {
    const char* name;
    std::string fieldName;
    std::string fileName;
    std::string key;
    std::string sentFieldName;
    std::string sentFileName;
    std::string sentKey;
};

TEST_F(NetworkUploadTest, QuotesAndLineBreaksInNamesAreEscaped) {
    // A quote becomes %22, a carriage return %0D and a line feed %0A; other characters, such as
    // the space in "a b.txt", stay as they are. Field names, file names and keys all follow the
    // same rule.
    const EscapeCase cases[] = {
        {"Quote", "a\"b", "x\".txt", "k\"", "a%22b", "x%22.txt", "k%22"},
        {"InjectedPart", "f\r\nContent-Disposition: form-data; name=\"evil\"", "y.txt", "k\nz",
         "f%0D%0AContent-Disposition: form-data; name=%22evil%22", "y.txt", "k%0Az"},
        {"Plain", "file", "a b.txt", "key", "file", "a b.txt", "key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body, boundary;
        ASSERT_TRUE(NetworkUtils::buildMultipartBody(c.fileName, c.fieldName, "data", {{c.key, "v"}}, body, boundary));
        EXPECT_NE(body.find("name=\"" + c.sentFieldName + "\"; filename=\"" + c.sentFileName + "\"\r\n"),
                  std::string::npos);
        EXPECT_NE(body.find("name=\"" + c.sentKey + "\"\r\n\r\nv\r\n"), std::string::npos);
    }

    std::string path = writeFile("q\"x.txt", "data");
    Answer answer;
    auto parsed = upload({"f\r\nContent-Disposition: form-data; name=\"evil\"", path}, {}, answer);
    ASSERT_EQ(answer.calls, 1);
    ASSERT_EQ(parsed.status, 200);
    // One part only: the line break inside the field name did not start a second header or part.
    ASSERT_EQ(parsed.parts.size(), 1u);
    EXPECT_EQ(parsed.parts[0].name, "f%0D%0AContent-Disposition: form-data; name=%22evil%22");
    EXPECT_EQ(parsed.parts[0].filename, "q%22x.txt");
    EXPECT_EQ(parsed.parts[0].content, "data");
}

TEST_F(NetworkUploadTest, BoundaryInTheContentChoosesAnother) {
    // The content holds a complete closing delimiter. With the usual boundary a parser would end
    // the part after "before" and lose the rest.
    std::string bytes = "before\r\n--" + kB + "--\r\nafter";
    std::string path = writeFile("trap.bin", bytes);
    Answer answer;
    auto parsed = upload({"file", path}, {{"note", "x" + kB}}, answer);

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    std::string type = received.contentType;
    ASSERT_NE(type.find("boundary="), std::string::npos);
    // 9 is the length of "boundary=", so the rest of the header value is the boundary itself.
    std::string boundary = type.substr(type.find("boundary=") + 9);
    EXPECT_NE(boundary, kB);
    // The replacement keeps the usual shape: the same length of 50, with 26 hyphens in front,
    // which leaves 24 characters to differ in.
    EXPECT_EQ(boundary.size(), kB.size());
    EXPECT_EQ(boundary.find_first_not_of('-'), 26u);
    ASSERT_EQ(parsed.status, 200);
    ASSERT_NE(parsed.part("file"), nullptr);
    EXPECT_EQ(parsed.part("file")->content, bytes);
    ASSERT_NE(parsed.part("note"), nullptr);
    EXPECT_EQ(parsed.part("note")->content, "x" + kB + "\r\n");
}

TEST_F(NetworkUploadTest, RawPostSendsGivenLinesThenLengthAndKeepsTimeouts) {
    apiServer().route("POST", "/files/raw", Reply::text("saved"));
    auto* client = HttpClient::getInstance();
    // Values unlike both the fixture's 30 and 60 and the 15 of API requests, so finding them
    // unchanged at the end proves that a raw post leaves the timeouts alone.
    client->setTimeoutForConnect(7);
    client->setTimeoutForRead(9);
    token = "tok";
    // The zero byte in the middle shows that the post goes by the given size and not by the end of
    // a C string.
    std::string bytes("ab\0c", 4);
    Answer answer;
    NetworkUtils::POST(apiServer().url("/files/raw"), {"Content-Type:text/plain", "X-Sig:1"}, bytes.data(), 4,
                       record(answer));
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.body, "saved");
    EXPECT_EQ(lastSent().headers, (std::vector<std::string>{"Content-Type:text/plain", "X-Sig:1", "Content-Length:4"}));
    auto seen = apiServer().requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, bytes);
    // A token is set, yet the raw post does not send it: just the caller's lines and the length go
    // out.
    EXPECT_EQ(seen[0].header("X-ZKB-SESSION-TOKEN"), "");
    EXPECT_EQ(client->getTimeoutForConnect(), 7);
    EXPECT_EQ(client->getTimeoutForRead(), 9);
}

TEST_F(NetworkUploadTest, RawPostWithoutBytesSendsNoLinesAtAll) {
    apiServer().route("POST", "/files/empty", Reply::text("ok"));
    // Zero and negative sizes both mean no body: "abc" is ignored, and even the caller's own type
    // line is dropped.
    const int sizes[] = {0, -3};
    for (int size : sizes) {
        // Cleared in each round, so lastSent cannot show the request of the round before.
        HttpClient::getInstance()->clearSentRequests();
        Answer answer;
        NetworkUtils::POST(apiServer().url("/files/empty"), {"Content-Type:text/plain"}, "abc", size, record(answer));
        waitIdle();
        ASSERT_EQ(answer.calls, 1) << size;
        EXPECT_TRUE(lastSent().headers.empty()) << size;
        EXPECT_EQ(lastSent().body, "") << size;
    }
}

// A reply with a failing status keeps its text, here "denied"; the text is empty only when no
// reply came, unlike API requests, which then hand over an error text.
TEST_F(NetworkUploadTest, RawPostFailuresGiveEmptyTextAndNeverSignOut) {
    apiServer().route("POST", "/files/denied", Reply::text("denied", 403));
    engine::test::RefusedPort refused;
    ASSERT_TRUE(refused.init());
    // For an API request this token together with a 403 would cause a sign-out, so the count of
    // zero shows that raw posts stay outside that rule.
    token = "tok";
    Answer denied, unreachable;
    NetworkUtils::POST(apiServer().url("/files/denied"), {}, "x", 1, record(denied));
    NetworkUtils::POST(refused.baseUrl() + "/files", {}, "x", 1, record(unreachable));
    waitIdle();

    ASSERT_EQ(denied.calls, 1);
    EXPECT_FALSE(denied.ok);
    EXPECT_EQ(denied.body, "denied");
    ASSERT_EQ(unreachable.calls, 1);
    EXPECT_FALSE(unreachable.ok);
    EXPECT_EQ(unreachable.body, "");
    EXPECT_EQ(signOuts, 0);
}

}  // namespace
}  // namespace kavren::test

/*
 * Tests the local feedback and file services themselves, over real HTTP, since the form tests rely
 * on their answers. One test takes a picture through token, pre-upload and upload, another checks
 * queued replies and recorded messages, and the last feeds the multipart reader sound and broken
 * bodies. Bodies come from the game's own multipart builder, so builder and reader are checked
 * against each other.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "engine/base/Md5.h"
#include "framework/net/NetworkUtils.h"
#include "host/FeedbackServices.h"

namespace kavren::test {
namespace {

using nlohmann::json;

// Without any answer the status becomes -1 and the result is a null value. A body that is not JSON
// gives a discarded value instead of an exception, so a plain-text error can still be checked by
// its status.
json post(host::OutsideService& service, const std::string& path, const std::string& body,
          const std::string& type = "application/json", int* status = nullptr) {
    httplib::Client client("127.0.0.1", std::stoi(service.baseUrl().substr(service.baseUrl().rfind(':') + 1)));
    auto answer = client.Post(path, body, type);
    if (status) *status = answer ? answer->status : -1;
    return answer ? json::parse(answer->body, nullptr, false) : json();
}

TEST(FeedbackServices, FileServiceChecksTheSignatureAndStoresUploadsUnderTheirMd5) {
    host::FileService files("0123456789abcdef");
    ASSERT_TRUE(files.start());
    int status = 0;
    post(files, "/api/v1/token", json{{"uid", "u"}, {"pkg", "p"}, {"signature", "wrong"}}.dump(), "application/json",
         &status);
    EXPECT_EQ(status, 403);

    // A valid signature hashes uid, key and package in that order: "u", the key given to the
    // constructor, then "p".
    json token = post(files, "/api/v1/token",
                      json{{"uid", "u"}, {"pkg", "p"}, {"signature", engine::md5Hex("u0123456789abcdefp")}}.dump());
    const std::string t = token["data"]["token"];
    // The length is given because the zero byte would otherwise end the string after "PNG". The
    // nine bytes also hold a line break followed by two dashes, the way a delimiter begins, which
    // the reader must leave in the content.
    const std::string bytes("PNG\0\r\n--x", 9);
    const std::string md5 = engine::md5Hex(bytes);
    // The same question has three answers in this test: 41104 while the hash is not stored, 40101
    // for a token the service did not issue, and 0 with the address once the upload is in.
    EXPECT_EQ(post(files, "/api/v1/preUpload", json{{"md5", md5}, {"access", "2"}, {"token", t}}.dump())["ret"], 41104);
    EXPECT_EQ(post(files, "/api/v1/preUpload", json{{"md5", md5}, {"access", "2"}, {"token", "other"}}.dump())["ret"],
              40101);

    // The upload exactly as the client builds it: no line break after the close delimiter.
    std::string body, boundary;
    ASSERT_TRUE(NetworkUtils::buildMultipartBody("shot.png", "file", bytes, {{"access", "2"}, {"token", t}}, body,
                                                 boundary));
    json stored = post(files, "/api/v1/upload", body, "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(stored["ret"], 0);
    EXPECT_EQ(stored["data"]["url"], files.urlFor(md5));
    json again = post(files, "/api/v1/preUpload", json{{"md5", md5}, {"access", "2"}, {"token", t}}.dump());
    EXPECT_EQ(again["ret"], 0);
    EXPECT_EQ(again["data"]["url"], files.urlFor(md5));

    // Tokens never reach the log.
    for (const auto& line : files.takeLog()) EXPECT_EQ(line.find(t), std::string::npos) << line;
}

TEST(FeedbackServices, QueuedRepliesGoFirstAndMessagesAreRecorded) {
    host::FeedbackService feedback;
    ASSERT_TRUE(feedback.start());
    feedback.queueReply("/api/v2/feedbackinsert", {500, "busy", "text/plain"});
    int status = 0;
    // This message is refused with the queued 500 but recorded all the same, which is why two
    // messages are expected below.
    post(feedback, "/api/v2/feedbackinsert", R"({"email":"a@b.example","content":"x"})", "application/json", &status);
    EXPECT_EQ(status, 500);
    EXPECT_EQ(post(feedback, "/api/v2/feedbackinsert", R"({"k":1})")["code"], 0);
    ASSERT_EQ(feedback.messages().size(), 2u);
    EXPECT_EQ(feedback.messages()[1]["k"], 1);
    auto log = feedback.takeLog();
    ASSERT_EQ(log.size(), 2u);
    // The log has an entry for the request but must not repeat the address the player typed.
    EXPECT_EQ(log[0].find("a@b.example"), std::string::npos) << log[0];
}

TEST(FeedbackServices, MultipartReaderTakesWellFormedBodiesOnly) {
    std::string body, boundary;
    ASSERT_TRUE(NetworkUtils::buildMultipartBody("a \"b\".png", "file", "xy", {{"k", "v"}}, body, boundary));
    auto parts = host::parseMultipart("multipart/form-data; boundary=" + boundary, body);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ((*parts)[0].name, "file");
    // The builder writes quotes in a file name as %22, so they cannot end the quoted name early,
    // and the reader leaves them encoded.
    EXPECT_EQ((*parts)[0].filename, "a %22b%22.png");
    EXPECT_EQ((*parts)[0].content, "xy");
    EXPECT_EQ((*parts)[1].name, "k");
    EXPECT_EQ((*parts)[1].content, "v\r\n");  // the client's own line break before the delimiter
    // Three ways to fail: a content type with no boundary, a body cut in half and so without its
    // closing delimiter, and a boundary that the body does not use.
    EXPECT_FALSE(host::parseMultipart("multipart/form-data", body));
    EXPECT_FALSE(host::parseMultipart("multipart/form-data; boundary=" + boundary, body.substr(0, body.size() / 2)));
    EXPECT_FALSE(host::parseMultipart("multipart/form-data; boundary=zzz", body));
}

}  // namespace
}  // namespace kavren::test

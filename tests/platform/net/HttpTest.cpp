/*
 * Drives HttpRequest through HttpClient against a scripted local server and checks results,
 * failures, time limits and body caps. A test scripts the answers for its paths, sends requests
 * and runs frames until the completion has come, since completions are delivered by frames and not
 * by Send. Time limits and the body cap are static settings of HttpClient, so the fixture restores
 * them after each test. UrlText is checked separately, without a server.
 */
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlText.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TemporaryDirectory.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat::net::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The step for each frame that RunFramesUntil runs. 0.125 is exact in binary, so adding it up
// brings no rounding error.
constexpr double kFrame = 0.125;

class HttpTest : public ::testing::Test {
protected:
    HttpTest() { World::Instance().Reset(); }
    // Tests that shorten the time limits or lower the cap do not undo it themselves; without these
    // resets the tests of the defaults would depend on the order of execution.
    ~HttpTest() override {
        HttpClient::ResetTimeouts();
        HttpClient::ResetMaxBodyBytes();
        World::Instance().Reset();
    }

    // Sends the request and runs frames until its completion ran.
    static void SendAndWait(const std::shared_ptr<HttpRequest>& request) {
        bool completed = false;
        request->Send([&completed](const HttpRequest&) { completed = true; });
        // Requests passed here one after another never overlap, so the server receives them in the
        // order of the calls. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(RunFramesUntil([&] { return completed; }, kFrame)) << request->url();
    }

    HttpTestServer server_;
    ConsoleCapture console_;
};

TEST_F(HttpTest, GetGivesTheTextAndTheBytesOfA2xxAnswer) {
    server_.Script("/info", {200, "{\"version\":\"1.2.0\"}", "application/json"});
    // 201 stands for the rest of the 2xx range: success must not be tied to 200.
    server_.Script("/created", {201, "made"});
    const auto request = HttpRequest::Get(server_.Url("/info?chanel=Google"));
    const auto created = HttpRequest::Get(server_.Url("/created"));
    SendAndWait(request);
    SendAndWait(created);

    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "{\"version\":\"1.2.0\"}");
    EXPECT_EQ(request->bytes().size(), request->text().size());
    EXPECT_EQ(request->error(), "");
    EXPECT_TRUE(created->succeeded());
    ASSERT_EQ(server_.received().size(), 2u);
    // The path was scripted without a query, so the server matches the path alone and records the
    // query without its question mark.
    EXPECT_EQ(server_.received()[0].query, "chanel=Google");
}

TEST_F(HttpTest, TheCompletionArrivesOnALaterFrameNeverInsideSend) {
    server_.Script("/ping", {200, "pong"});
    const auto request = HttpRequest::Get(server_.Url("/ping"));
    bool completed = false;
    request->Send([&completed](const HttpRequest&) { completed = true; });
    // No frame has run since Send, so the completion must still be outstanding, however quickly
    // the server answered.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(HttpClient::pendingCount(), 1u);
    ASSERT_TRUE(RunFramesUntil([&] { return completed; }, kFrame));
    // The request must leave the pending list once its completion has run.
    EXPECT_EQ(HttpClient::pendingCount(), 0u);
}

TEST_F(HttpTest, FailuresCarryTheirReason) {
    server_.Script("/broken", {500, "oops"});
    // This path was never scripted, so the server answers 404.
    const auto missing = HttpRequest::Get(server_.Url("/missing"));
    const auto broken = HttpRequest::Get(server_.Url("/broken"));
    // A port of this machine on which nothing listens: the server's own port after it is gone is not
    // reliable, so a privileged port that no test server binds is used.
    const auto refused = HttpRequest::Get("http://127.0.0.1:1/none");
    const auto notWeb = HttpRequest::Get("gopher://127.0.0.1/none");
    // The four fail at different stages: two get an HTTP error status, one gets no connection and
    // one has a scheme that is not supported. Each must still complete and give a reason.
    for (const auto& request : {missing, broken, refused, notWeb}) {
        SendAndWait(request);
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded()) << request->url();
        EXPECT_FALSE(request->error().empty()) << request->url();
    }
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_EQ(broken->error(), "HTTP 500");
    // An error status does not discard the body; callers can still read what the server said.
    EXPECT_EQ(broken->text(), "oops");
    // Without an HTTP answer there is no status, and the code stays 0.
    EXPECT_EQ(refused->responseCode(), 0);
}

TEST_F(HttpTest, AHangingServerTimesOut) {
    server_.Hang("/silent");
    // Far below the defaults of ten and thirty seconds, so the test ends soon. The server does
    // accept the connection and then stays silent, which the limit on the whole request has to
    // end.
    HttpClient::SetTimeouts({std::chrono::milliseconds(2'000), std::chrono::milliseconds(300)});
    const auto request = HttpRequest::Get(server_.Url("/silent"));
    SendAndWait(request);
    EXPECT_FALSE(request->succeeded());
    EXPECT_THAT(request->error(), HasSubstr("timed out"));
}

TEST_F(HttpTest, TheTimeOutsDefaultToTenAndThirtySeconds) {
    EXPECT_EQ(HttpClient::timeouts().connect, std::chrono::seconds(10));
    EXPECT_EQ(HttpClient::timeouts().total, std::chrono::seconds(30));
}

TEST_F(HttpTest, BodiesAreCappedAtEightMebibytesByDefault) {
    EXPECT_EQ(HttpClient::maxBodyBytes(), 8u * 1024 * 1024);
    // 8 * 1024 * 1024 = 8388608 bytes are allowed, so this body is one byte too long, and the
    // error below names the same number.
    const std::string oversized(HttpClient::maxBodyBytes() + 1, 'p');
    server_.Script("/huge.png", {200, oversized, "image/png"});
    const auto request = HttpRequest::Get(server_.Url("/huge.png"));
    SendAndWait(request);
    EXPECT_FALSE(request->succeeded());
    EXPECT_THAT(request->error(), HasSubstr("larger than 8388608 bytes"));
    // Bytes that arrived before the cap was passed are dropped, so no caller can take a cut-off
    // image for a whole one.
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(HttpTest, ABodyPastTheCapFailsTheRequestAndOneAtItPasses) {
    // The cap is inclusive: 65536 bytes pass and 65537 fail.
    constexpr std::size_t kCap = 64 * 1024;
    HttpClient::SetMaxBodyBytes(kCap);
    const plat::test::TemporaryDirectory folder;
    const auto localFile = folder.Path() / "big.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // request reads it.
    std::ofstream(localFile, std::ios::binary) << std::string(kCap + 1, 'f');
    server_.Script("/at", {200, std::string(kCap, 'a')});
    server_.Script("/past", {200, std::string(kCap + 1, 'b')});
    // An oversized body outranks the status: the error checked below tells of the size, not of
    // HTTP 500.
    server_.Script("/error", {500, std::string(kCap + 1, 'e')});

    const auto at = HttpRequest::Get(server_.Url("/at"));
    const auto past = HttpRequest::Get(server_.Url("/past"));
    const auto error = HttpRequest::Get(server_.Url("/error"));
    // The path is absolute and starts with a slash, so the address gets three slashes and an empty
    // host. Local files fall under the same cap as downloads.
    const auto local = HttpRequest::Get("file://" + localFile.string());
    for (const auto& request : {at, past, error, local}) {
        SendAndWait(request);
    }
    EXPECT_TRUE(at->succeeded());
    EXPECT_EQ(at->bytes().size(), kCap);
    for (const auto& request : {past, error, local}) {
        EXPECT_FALSE(request->succeeded()) << request->url();
        EXPECT_THAT(request->error(), HasSubstr("larger than 65536 bytes")) << request->url();
        EXPECT_TRUE(request->bytes().empty()) << request->url();
    }
}

TEST_F(HttpTest, PostSendsTheMultipartFields) {
    server_.Script("/upLoadGameFile", {200, "stored"});
    // The zero byte and 0xFF show that the data travels as binary: text handling would stop at the
    // zero or change the last byte.
    const std::vector<std::uint8_t> picture = {0x89, 'P', 'N', 'G', 0x00, 0xFF};
    HttpForm form;
    form.AddBinaryData("file", picture);
    form.AddField("extend", ".png");
    const auto request = HttpRequest::Post(server_.Url("/upLoadGameFile"), form);
    SendAndWait(request);

    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->text(), "stored");
    // A copy, which keeps the reference to the fields below valid.
    const auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    const auto& fields = received[0].fields;
    ASSERT_TRUE(fields.contains("file") && fields.contains("extend"));
    EXPECT_EQ(fields.at("file").content, std::string(picture.begin(), picture.end()));
    // AddBinaryData was given neither a file name nor a content type, so this name and the type
    // below are its defaults. A plain field must carry no file name, because a server takes a part
    // with one for an upload.
    EXPECT_EQ(fields.at("file").filename, "file.dat");
    EXPECT_EQ(fields.at("file").content_type, "application/octet-stream");
    EXPECT_EQ(fields.at("extend").content, ".png");
    EXPECT_EQ(fields.at("extend").filename, "");
}

TEST_F(HttpTest, FileAddressesReadLocalFiles) {
    const plat::test::TemporaryDirectory folder;
    const auto file = folder.Path() / "head.png";
    std::ofstream(file, std::ios::binary) << "local bytes";
    const auto present = HttpRequest::Get("file://" + file.string());
    // A missing file must end as an ordinary failed request, with a reason and a completion, not
    // with an exception.
    const auto absent = HttpRequest::Get("file://" + (folder.Path() / "none.png").string());
    SendAndWait(present);
    SendAndWait(absent);
    EXPECT_TRUE(present->succeeded());
    EXPECT_EQ(present->text(), "local bytes");
    EXPECT_FALSE(absent->succeeded());
    EXPECT_FALSE(absent->error().empty());
}

TEST_F(HttpTest, ASecondSendIsIgnored) {
    server_.Script("/once", {200, "x"});
    const auto request = HttpRequest::Get(server_.Url("/once"));
    int completions = 0;
    request->Send([&completions](const HttpRequest&) { ++completions; });
    // Adding 10 tells the outcomes apart: 1 means the first completion alone, 10 the second alone
    // and 11 both.
    request->Send([&completions](const HttpRequest&) { completions += 10; });
    ASSERT_TRUE(RunFramesUntil([&] { return completions > 0; }, kFrame));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server_.RequestCount("/once"), 1);
}

TEST(UrlTextTest, EscapesValuesAndShortensAddressesForLogs) {
    // Escaping works on bytes: é is two bytes in UTF-8 and becomes %C3%A9. A space becomes %20 and
    // not a plus sign, and the unreserved ~_.- stay as they are.
    EXPECT_EQ(UrlText::Escape("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
    EXPECT_EQ(UrlText::Escape(""), "");
    // The fragment goes together with the query, so neither reaches a log.
    EXPECT_EQ(UrlText::WithoutQuery("http://h:1/p?id=secret#top"), "http://h:1/p");
    EXPECT_EQ(UrlText::WithoutQuery("http://h/p"), "http://h/p");
    // Schemes ignore case, so the result is in lower case and callers can compare it directly.
    EXPECT_EQ(UrlText::Scheme("HTTP://h/p"), "http");
    EXPECT_EQ(UrlText::Scheme("file:///tmp/x"), "file");
    // This colon comes after a slash and belongs to the path. An address with nothing before "://"
    // has no scheme either.
    EXPECT_EQ(UrlText::Scheme("/tmp/x:1"), "");
    EXPECT_EQ(UrlText::Scheme("://x"), "");
}

} // namespace
} // namespace plat::net::test

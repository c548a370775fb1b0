/*
 * Runs the web server and the resource server on loopback ports and checks their HTTP answers
 * through a real client. The version test asks for a known and an unknown channel. The fixture
 * tests upload a picture, fetch it under the code from the reply, and send names that must be
 * refused. The last test checks the name rule without a connection.
 */
#include "server/ResourceServer.h"
#include "server/WebServer.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace bingo::server::test {

namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;

TEST(WebServerTest, VersionCheckAnswersTheChannelsVersion) {
    // The second argument maps channels to versions; a channel without an entry gets the first
    // argument, so None is answered with 1.2.0.
    WebServer web(ApkVersion{"1.2.0", false}, {{"Google", ApkVersion{"1.3.1", true}}});
    httplib::Client client("127.0.0.1", web.Start("127.0.0.1", 0));

    const auto google = client.Get("/info/ApkLastVersion?chanel=Google");
    ASSERT_TRUE(google);
    const auto answer = MiniJsonExtensions::DecodeJson(google->body);
    EXPECT_EQ(MiniJsonExtensions::GetString(answer, "version").ValueOr(""), "1.3.1");
    EXPECT_TRUE(MiniJsonExtensions::GetBool(answer, "forceUp", false));

    const auto other = client.Get("/info/ApkLastVersion?chanel=None");
    ASSERT_TRUE(other);
    EXPECT_EQ(
        MiniJsonExtensions::GetString(MiniJsonExtensions::DecodeJson(other->body), "version").ValueOr(""),
        "1.2.0");
}

class ResourceServerTest : public ::testing::Test {
protected:
    httplib::Result Upload(const std::string& picture, const std::string& extension) {
        const httplib::MultipartFormDataItems items{{"file", picture, "temp.jpg", "image/jpeg"},
                                                    {"extend", extension, "", ""}};
        return client_.Post("/uploadpic", items);
    }

    // Members are built in declaration order: the server needs the folder's path, and the client
    // needs the port that starting the server returns. They are destroyed in reverse order.
    plat::test::TemporaryDirectory folder_;
    ResourceServer server_{folder_.Path() / "pictures"};
    httplib::Client client_{"127.0.0.1", server_.Start("127.0.0.1", 0)};
};

TEST_F(ResourceServerTest, UploadedPictureDownloadsByItsStoredName) {
    const std::string picture("\xFF\xD8picture\x00bytes", 15);
    const auto uploaded = Upload(picture, ".jpg");
    ASSERT_TRUE(uploaded);
    ASSERT_EQ(uploaded->status, kOk);
    const std::string code = uploaded->body;
    ASSERT_FALSE(code.empty());

    const auto downloaded = client_.Get("/downloadpic/" + code + ".jpg");
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->status, kOk);
    EXPECT_EQ(downloaded->body, picture);
    EXPECT_EQ(client_.Get("/downloadpic/missing.jpg")->status, 404);
}

TEST_F(ResourceServerTest, NamesWithPathCharactersAndOversizedUploadsAreRefused) {
    for (const std::string extension : {"/../../x.jpg", ".jpg/..", "..", ".exe", ""}) {
        const auto refused = Upload("bytes", extension);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, kBadRequest) << extension;
    }
    EXPECT_NE(Upload(std::string(ResourceServer::kMaxUploadBytes + 1, 'x'), ".jpg")->status, kOk);
    // %2F is an encoded slash and %2E an encoded dot, so ..%2Fsecret.jpg reads ../secret.jpg once
    // decoded. Status 400 tells a refused name from a well-formed but missing one, which gets 404.
    for (const std::string name :
         {"..%2Fsecret.jpg", "a%2F..%2F..%2Faccounts.sqlite", "x.jpg.sh", "%2E%2E.jpg"}) {
        const auto refused = client_.Get("/downloadpic/" + name);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, kBadRequest) << name;
    }
}

TEST(ResourceNameTest, StoredNamePattern) {
    EXPECT_TRUE(ResourceServer::IsStoredName("0a1B-_z.jpg"));
    EXPECT_TRUE(ResourceServer::IsStoredName("abc.png"));
    for (const char* name :
         {"", ".jpg", "a/b.jpg", "a\\b.jpg", "..jpg", "a..jpg", "a.jpg.png", "a.gif", "a b.jpg"}) {
        EXPECT_FALSE(ResourceServer::IsStoredName(name)) << name;
    }
    // The characters are all allowed here, so only the length of the 65-letter stem can cause the
    // refusal.
    EXPECT_FALSE(ResourceServer::IsStoredName(std::string(65, 'a') + ".jpg"));
}

} // namespace

} // namespace bingo::server::test

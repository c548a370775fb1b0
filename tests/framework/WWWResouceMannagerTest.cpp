/*
 * Checks the shared web loader against the loopback server: sprites, GET requests, uploads, form
 * posts and typed resources. Callbacks run either inside the call, for cached addresses and
 * missing input, or later while frames run. The tests therefore register callbacks that write into
 * locals, run frames until those locals show an answer, and then compare the answers with the
 * server's request count and the console. An address without a script is answered with HTTP 404,
 * which the failure tests rely on.
 */
#include "framework/WWWResouceMannager.h"

#include "WebFixture.h"
#include "platform/net/HttpForm.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

class WWWResouceMannagerTest : public WebFixture {
protected:
    // Width and height differ, so a sprite with swapped sides would be noticed.
    WWWResouceMannagerTest() { server_.Script("/head/7.png", {200, PngPicture(4, 2), "image/png"}); }

    static WWWResouceMannager& web() { return WWWResouceMannager::instance(); }
};

// The second load starts before any frame has run, so it joins the download in progress. Both
// waiters get the same sprite object, in the order of their calls, and the server sees one
// request.
TEST_F(WWWResouceMannagerTest, TwoLoadsOfOneAddressShareOneDownloadAndAreAnsweredInOrder) {
    const std::string url = server_.Url("/head/7.png");
    std::vector<std::string> answers;
    plat::Ref<plat::Sprite> first;
    plat::Ref<plat::Sprite> second;
    web().LoadSprite(url, [&](const plat::Ref<plat::Sprite>& sprite) {
        answers.push_back("first");
        first = sprite;
    });
    web().LoadSprite(url, [&](const plat::Ref<plat::Sprite>& sprite) {
        answers.push_back("second");
        second = sprite;
    });
    EXPECT_TRUE(web().IsLoading(url));
    ASSERT_TRUE(RunFramesUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(answers, ElementsAre("first", "second"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->texture()->width(), 4);
    EXPECT_EQ(first->texture()->height(), 2);
    EXPECT_EQ(server_.RequestCount("/head/7.png"), 1);
    EXPECT_FALSE(web().IsLoading(url));
}

TEST_F(WWWResouceMannagerTest, ACachedAddressAnswersBeforeReturningUntilItIsRemoved) {
    const std::string url = server_.Url("/head/7.png");
    bool loaded = false;
    web().LoadSprite(url, [&](const plat::Ref<plat::Sprite>&) { loaded = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return loaded; }));

    // No frames run between this load and the check, so a filled sprite proves that the callback
    // ran inside LoadSprite.
    plat::Ref<plat::Sprite> cached;
    web().LoadSprite(url, [&](const plat::Ref<plat::Sprite>& sprite) { cached = sprite; });
    EXPECT_TRUE(cached);
    EXPECT_EQ(server_.RequestCount("/head/7.png"), 1);

    web().RemoveCache(url);
    plat::Ref<plat::Sprite> fresh;
    web().LoadSprite(url, [&](const plat::Ref<plat::Sprite>& sprite) { fresh = sprite; });
    // Still empty right after the call: with the cache entry gone, the answer has to come from a
    // second download, which then yields a different sprite object.
    EXPECT_FALSE(fresh);
    ASSERT_TRUE(RunFramesUntil([&] { return static_cast<bool>(fresh); }));
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(server_.RequestCount("/head/7.png"), 2);
}

TEST_F(WWWResouceMannagerTest, AFailureIsNotCachedAndARetryFromItsCallbackIsAnswered) {
    const std::string url = server_.Url("/head/missing.png");
    std::vector<std::string> answers;
    // Declared as std::function because the lambda passes itself on by name, which an auto
    // variable could not do in its own initializer. It retries only after the first answer, so
    // exactly two answers are expected. The retry starts while the first failure is still being
    // reported; it has to cause a request of its own instead of joining the finished one, hence
    // the request count of 2.
    std::function<void(const plat::Ref<plat::Sprite>&)> retry = [&](const plat::Ref<plat::Sprite>& sprite) {
        answers.push_back(sprite ? "sprite" : "none");
        if (answers.size() == 1) {
            web().LoadSprite(url, retry);
        }
    };
    web().LoadSprite(url, retry);
    ASSERT_TRUE(RunFramesUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(answers, ElementsAre("none", "none"));
    EXPECT_EQ(server_.RequestCount("/head/missing.png"), 2);
    EXPECT_FALSE(web().IsSpriteCached(url));
    EXPECT_TRUE(console_.Contains(plat::LogType::Log, "request error : HTTP 404"));
}

TEST_F(WWWResouceMannagerTest, AnAnswerThatIsNoPictureGivesNone) {
    server_.Script("/head/text.png", {200, "not a picture"});
    // The flag is needed because the sprite is empty both before the answer and after it.
    bool answered = false;
    plat::Ref<plat::Sprite> got;
    web().LoadSprite(server_.Url("/head/text.png"), [&](const plat::Ref<plat::Sprite>& sprite) {
        answered = true;
        got = sprite;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return answered; }));
    EXPECT_FALSE(got);
}

TEST_F(WWWResouceMannagerTest, LocalFilesLoadAndAFailingWaiterDoesNotStopTheOthers) {
    const auto file = dataRoot_.Path() / "shot.png";
    // The temporary stream is closed at the end of this statement, so the whole picture is on disk
    // before the load begins.
    std::ofstream(file, std::ios::binary) << PngPicture(2, 2);
    const std::string url = "file://" + file.string();
    int answered = 0;
    // This waiter is registered first and throws. The second one must still get its sprite, while
    // the exception ends up in the console instead of leaving the frame loop.
    web().LoadSprite(url, [](const plat::Ref<plat::Sprite>&) { throw std::runtime_error("waiter failed"); });
    web().LoadSprite(url, [&](const plat::Ref<plat::Sprite>& sprite) { answered += sprite ? 1 : 0; });
    ASSERT_TRUE(RunFramesUntil([&] { return answered == 1; }));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "Execute LoadSprite Error url:"));
}

TEST_F(WWWResouceMannagerTest, SetIconPutsTheSpriteIntoTheImage) {
    const auto image = plat::World::Instance().CreateNode("Head")->AddComponent<plat::ui::Image>();
    web().SetIcon(server_.Url("/head/7.png"), image);
    // SetIcon takes no callback here, so the image itself is polled.
    ASSERT_TRUE(RunFramesUntil([&] { return static_cast<bool>(image->sprite()); }));
}

TEST_F(WWWResouceMannagerTest, GetRequestsAreSharedAndEachWaiterIsAnsweredOnce) {
    server_.Script("/info/ApkLastVersion", {200, R"({"version":"1.2.0"})"});
    const std::string url = server_.Url("/info/ApkLastVersion?chanel=Google");
    std::vector<std::string> answers;
    for (const char* name : {"a", "b"}) {
        web().RequestWebServer(url, [&answers, name](bool ok, const auto& request) {
            answers.push_back(std::string(name) + (ok ? ":" + request->text() : ":failed"));
        });
    }
    ASSERT_TRUE(RunFramesUntil([&] { return answers.size() == 2; }));
    // Two further frames give a repeated answer the chance to appear; ElementsAre would then fail
    // on the extra entry.
    RunFrames(2);
    EXPECT_THAT(answers, ElementsAre(R"(a:{"version":"1.2.0"})", R"(b:{"version":"1.2.0"})"));
    EXPECT_EQ(server_.RequestCount("/info/ApkLastVersion"), 1);
    // The logged address leaves out the query.
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning,
                                  "start DownloadFile ---> " + server_.Url("/info/ApkLastVersion")));
    // Looks through every entry, so the query may not turn up in any other message either.
    for (const auto& entry : console_.entries()) {
        EXPECT_EQ(entry.text.find("chanel=Google"), std::string::npos) << entry.text;
    }
}

TEST_F(WWWResouceMannagerTest, AFailedGetAnswersWithoutARequest) {
    bool answered = false;
    web().RequestWebServer(server_.Url("/none"), [&](bool ok, const auto& request) {
        answered = true;
        EXPECT_FALSE(ok);
        // On failure the request is null, so a callback has to look at ok before it reads the
        // text.
        EXPECT_EQ(request, nullptr);
    });
    ASSERT_TRUE(RunFramesUntil([&] { return answered; }));
}

TEST_F(WWWResouceMannagerTest, UploadsPostTheFileAndItsExtension) {
    server_.Script("/upLoadGameFile", {200, "7.png"});
    const std::vector<std::uint8_t> picture = {1, 2, 3};
    std::string answer;
    // The prefix makes the answer non-empty even when the text is empty, so the wait below ends on
    // failures too.
    web().UpLoadFile(server_.Url("/upLoadGameFile"), picture, ".png",
                     [&](bool ok, const std::string& text) { answer = (ok ? "ok " : "failed ") + text; });
    ASSERT_TRUE(RunFramesUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "ok 7.png");
    const auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    // The three bytes contain no zero, so building the expected string from a literal keeps them
    // all.
    EXPECT_EQ(received[0].fields.at("file").content, std::string("\x01\x02\x03"));
    EXPECT_EQ(received[0].fields.at("extend").content, ".png");
}

// No frames run in this test. An empty file, an absent file and an absent form each call back with
// false and an empty text before the call returns, and nothing reaches the server.
TEST_F(WWWResouceMannagerTest, EmptyUploadsAndMissingFormsAnswerAtOnceWithoutARequest) {
    std::vector<std::string> answers;
    const auto record = [&](bool ok, const std::string& text) {
        answers.push_back((ok ? "ok:" : "failed:") + text);
    };
    web().UpLoadFile(server_.Url("/upLoadGameFile"), std::vector<std::uint8_t>{}, ".png", record);
    web().UpLoadFile(server_.Url("/upLoadGameFile"), std::nullopt, ".png", record);
    web().RequestServerForm(server_.Url("/form"), std::nullopt, record);
    EXPECT_THAT(answers, ElementsAre("failed:", "failed:", "failed:"));
    EXPECT_TRUE(server_.received().empty());
}

TEST_F(WWWResouceMannagerTest, AFormPostAnswersTheErrorTextOnFailure) {
    plat::net::HttpForm form;
    form.AddField("grant", "coins");
    std::string answer;
    web().RequestServerForm(server_.Url("/admin"), form, [&](bool ok, const std::string& text) {
        answer = (ok ? "ok:" : "failed:") + text;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return !answer.empty(); }));
    // The text handed over on failure is the error description, here for the unscripted address.
    EXPECT_EQ(answer, "failed:HTTP 404");
}

TEST_F(WWWResouceMannagerTest, TypedLoadsAreCachedAndTimeOutWhenAsked) {
    server_.Script("/table.txt", {200, "rows"});
    server_.Hang("/slow.txt");
    // The resource is a variant; get_if gives null when it holds no string, which becomes "none"
    // here and marks the failed load.
    const auto textOf = [](const WWWResouceMannager::Resource& resource) {
        const auto* text = std::get_if<std::string>(&resource);
        return text != nullptr ? *text : std::string("none");
    };
    std::vector<std::string> table;
    std::vector<std::string> slow;
    const auto intoTable = [&](const WWWResouceMannager::Resource& resource) {
        table.push_back(textOf(resource));
    };
    web().LoadRes(server_.Url("/table.txt"), WWWResouceMannager::ResourceType::Text, intoTable);
    // The last argument limits this load. The address hangs, so the limit is what ends it, with a
    // warning and a resource that holds no text.
    web().LoadRes(
        server_.Url("/slow.txt"), WWWResouceMannager::ResourceType::Text,
        [&](const WWWResouceMannager::Resource& resource) { slow.push_back(textOf(resource)); }, 1.0F);
    ASSERT_TRUE(RunFramesUntil([&] { return table.size() == 1 && slow.size() == 1; }));
    EXPECT_THAT(table, ElementsAre("rows"));
    EXPECT_THAT(slow, ElementsAre("none"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "time out"));

    // Answered from the cache within the call, so the second row is there without another frame or
    // request.
    web().LoadRes(server_.Url("/table.txt"), WWWResouceMannager::ResourceType::Text, intoTable);
    EXPECT_THAT(table, ElementsAre("rows", "rows"));
    EXPECT_EQ(server_.RequestCount("/table.txt"), 1);
}

} // namespace
} // namespace bingo::test

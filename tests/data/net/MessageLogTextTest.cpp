/*
 * Checks how message texts are made fit for the log: login ids are replaced by a fixed mark while
 * the rest of the JSON stays readable. The cases go from plain fields through JSON carried as text
 * inside JSON to input that does not parse or is nested too deep.
 */
#include "data/net/MessageLogText.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(MessageLogTextTest, LoginIdsAreHiddenAndGameIdsStay) {
    EXPECT_EQ(MessageLogText::Of(R"({"UniqueId":"u-1","GameId":"g-1","Version":3})"),
              R"({"UniqueId":"***","GameId":"g-1","Version":3})");
    EXPECT_EQ(MessageLogText::Of(R"({"GustID":"AA:BB:CC:DD:EE:FF","FBId":"u-1"})"),
              R"({"GustID":"***","FBId":"***"})");
    EXPECT_EQ(MessageLogText::Of(R"({"Code":1,"Msg":[{"uniqueId":"u-1","gameId":"g-2","name":"Ann"}]})"),
              R"({"Code":1,"Msg":[{"uniqueId":"***","gameId":"g-2","name":"Ann"}]})");
    // A player document travels as JSON text inside the message.
    EXPECT_EQ(MessageLogText::Of(R"({"PlayerData":"{\"uniqueId\":\"u-1\",\"gameId\":\"g-1\"}","Version":4})"),
              R"({"PlayerData":"{\"uniqueId\":\"***\",\"gameId\":\"g-1\"}","Version":4})");
}

TEST(MessageLogTextTest, BodiesOfEveryShapeKeepNoLoginId) {
    const std::vector<std::string> bodies = {
        R"({"UniqueId":"u-1","GustUniqueId":"AA:BB:CC:DD:EE:FF","Name":"G_123456","Email":"","UserType":1})",
        R"({"Code":1,"SyncDir":0,"Msg":{"PlayerData":"{\"uniqueId\":\"u-1\"}","KXPlayer":"{}","Version":9}})",
        R"({"Code":1,"Msgs":["g-3",{"uniqueId":"u-1","gameId":"g-3"},{"level":2}]})",
        R"({"Code":7,"Msg":[{"UNIQUEID":"u-1"},{"uniqueId":{"nested":"u-1"}}]})",
        R"(["{\"a\":\"[{\\\"uniqueId\\\":\\\"u-1\\\"}]\"}"])",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        const std::string logged = MessageLogText::Of(body);
        EXPECT_THAT(logged, Not(HasSubstr("u-1")));
        EXPECT_THAT(logged, Not(HasSubstr("AA:BB")));
        // Without this, an output that simply lost the body would pass the two checks above.
        EXPECT_THAT(logged, HasSubstr(MessageLogText::kHidden));
    }
}

TEST(MessageLogTextTest, TextsThatAreNotJsonShowOnlyTheirLength) {
    EXPECT_EQ(MessageLogText::Of(""), "");
    EXPECT_EQ(MessageLogText::Of("Anna"), "(4 bytes, not JSON)");
    // The closing brace is missing, so the whole text is replaced by its length. In the next case
    // only the inner text is broken, and it stays because the outer JSON parses.
    EXPECT_EQ(MessageLogText::Of(R"({"UniqueId":"u-1")"), "(17 bytes, not JSON)");
    EXPECT_EQ(MessageLogText::Of(R"({"Msg":"[not json"})"), R"({"Msg":"[not json"})");
}

TEST(MessageLogTextTest, JsonTextsNestedTooDeepAreHiddenWhole) {
    std::string text = R"({"uniqueId":"u-1"})";
    // Runs kMaxNestedTexts + 1 times, one level past the limit. The first round turns
    // {"uniqueId":"u-1"} into ["{\"uniqueId\":\"u-1\"}"].
    for (int depth = 0; depth <= MessageLogText::kMaxNestedTexts; ++depth) {
        std::string quoted;
        for (const char letter : text) {
            // Backslashes need escaping as well as quotes, or the second round would break the
            // escapes of the first.
            if (letter == '"' || letter == '\\') {
                quoted += '\\';
            }
            quoted += letter;
        }
        text = "[\"" + quoted + "\"]";
    }
    const std::string logged = MessageLogText::Of(text);
    EXPECT_THAT(logged, Not(HasSubstr("u-1")));
    EXPECT_THAT(logged, HasSubstr(MessageLogText::kHidden));
}

} // namespace
} // namespace bingo::test

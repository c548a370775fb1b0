/*
 * Checks VisibleText, which strips the markup tags a label understands and leaves any other angle
 * bracket in the text.
 */
#include "platform/render/RichTextMarkup.h"

#include <string_view>

#include <gtest/gtest.h>

namespace plat::render::test {
namespace {

struct MarkupCase {
    std::string_view markup;
    std::string_view visible;
};

TEST(RichTextMarkupTest, TheLabelsTagsAreDrawnAsMarkupAndAnyOtherAngleBracketAsText) {
    // An opening size tag without a value stays as text, yet its closing tag is still removed. In
    // "<<b>>" only the inner tag goes, leaving "<>".
    const MarkupCase cases[] = {
        {"New round will start in <size=45><color=#FFFF32FF>12</color></size> seconds",
         "New round will start in 12 seconds"},
        {"You were in the top <color='#fff841'>10%</color>", "You were in the top 10%"},
        {"<b>Bold</b> and <i>slanted</i>", "Bold and slanted"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<size>no value</size>", "<size>no value"},
        {"<sizes=3>x", "<sizes=3>x"},
        {"unclosed <color=#fff", "unclosed <color=#fff"},
        {"<<b>>", "<>"},
        {"", ""},
    };
    for (const MarkupCase& test : cases) {
        EXPECT_EQ(VisibleText(test.markup), test.visible) << test.markup;
    }
}

} // namespace
} // namespace plat::render::test

/*
 * Builds labels from JSON templates and reads their settings back through the getters, once with
 * the properties given and once with none. LabelOf takes each test from the JSON text to the Text
 * component of an instantiated node, inside the world the base fixture sets up.
 */
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/TextFixture.h"

#include <gtest/gtest.h>

namespace plat::render::test {
namespace {

using ui::Text;

class TextPropertiesTest : public TextFixture {
protected:
    // Parses the template, instantiates it and looks up the Text on the resulting node. The
    // callers assert the result before using it, so a label that was not found stops the test
    // instead of being dereferenced.
    static Ref<Text> LabelOf(const char* json) {
        const auto asset = ui::Template::FromJson(json, "Label");
        return asset->Instantiate()->GetComponent<Text>();
    }
};

TEST_F(TextPropertiesTest, ATemplateSetsEveryLabelSetting) {
    // Apart from the text, each value differs from the default checked in the next test, so a
    // property the loader ignored would show up here.
    const Ref<Text> label = LabelOf(R"({"name": "Label", "components": [{"type": "Text", "properties": {
        "text": "Bingo", "fontSize": 30, "fontStyle": "BoldAndItalic", "lineSpacing": 1.5,
        "alignment": "LowerRight", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
        "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 28, "outline": true}}]})");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Bingo");
    EXPECT_EQ(label->fontSize(), 30);
    EXPECT_EQ(label->fontStyle(), Text::FontStyle::BoldAndItalic);
    EXPECT_FLOAT_EQ(label->lineSpacing(), 1.5F);
    EXPECT_EQ(label->alignment(), ui::TextAnchor::LowerRight);
    EXPECT_EQ(label->horizontalOverflow(), Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->verticalOverflow(), Text::VerticalWrapMode::Overflow);
    EXPECT_TRUE(label->resizeTextForBestFit());
    EXPECT_EQ(label->resizeTextMinSize(), 12);
    EXPECT_EQ(label->resizeTextMaxSize(), 28);
    EXPECT_TRUE(label->outline());
}

TEST_F(TextPropertiesTest, UnsetSettingsKeepTheirDefaults) {
    // The component has no "properties" object at all, so this also covers a template that leaves
    // it out.
    const Ref<Text> label = LabelOf(R"({"name": "Label", "components": [{"type": "Text"}]})");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fontSize(), 14);
    EXPECT_EQ(label->fontStyle(), Text::FontStyle::Normal);
    EXPECT_FLOAT_EQ(label->lineSpacing(), 1.0F);
    EXPECT_EQ(label->alignment(), ui::TextAnchor::UpperLeft);
    EXPECT_EQ(label->horizontalOverflow(), Text::HorizontalWrapMode::Wrap);
    EXPECT_EQ(label->verticalOverflow(), Text::VerticalWrapMode::Truncate);
    EXPECT_FALSE(label->resizeTextForBestFit());
    EXPECT_EQ(label->resizeTextMinSize(), 10);
    EXPECT_EQ(label->resizeTextMaxSize(), 40);
    EXPECT_FALSE(label->outline());
}

} // namespace
} // namespace plat::render::test

/*
 * Fills a label from a template or from another label, with Graphic handling its own part first.
 * Template reads pass the field's current value as the fallback, so an absent key leaves it
 * unchanged.
 */
#include "platform/ui/Text.h"

#include "platform/ui/TemplateProperties.h"

namespace plat::ui {

void Text::ReadProperties(const TemplateProperties& properties) {
    Graphic::ReadProperties(properties);
    text_ = properties.String("text", text_);
    fontSize_ = properties.Int("fontSize", fontSize_);
    alignment_ = properties.Enum<TextAnchor>("alignment", kTextAnchorNames, alignment_);
    outline_ = properties.Bool("outline", outline_);
}

void Text::CopyProperties(const Text& source, const CopyContext& context) {
    Graphic::CopyProperties(source, context);
    text_ = source.text_;
    fontSize_ = source.fontSize_;
    alignment_ = source.alignment_;
    outline_ = source.outline_;
}

} // namespace plat::ui

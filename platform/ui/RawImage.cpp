/*
 * Reads the texture and the uvRect from a template, or takes them from another image, after
 * Graphic has handled its own part. A key absent from the template leaves the current value.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/TemplateProperties.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace plat::ui {
namespace {

constexpr std::size_t kRectValues = 4;

} // namespace

void RawImage::ReadProperties(const TemplateProperties& properties) {
    Graphic::ReadProperties(properties);
    if (properties.Has("texture")) {
        texture_ = properties.TextureAt("texture");
    }
    if (properties.Has("uvRect")) {
        const auto& values = properties.values()["uvRect"];
        // The whole shape is checked before uvRect_ is touched: [0, 0, 1] throws and leaves it as
        // it was, though texture_ may already be replaced.
        if (!values.is_array() || values.size() != kRectValues ||
            !std::all_of(values.begin(), values.end(), [](const auto& value) { return value.is_number(); })) {
            throw TemplateError("property \"uvRect\": expected [x, y, width, height]");
        }
        uvRect_ = {values[0].get<float>(), values[1].get<float>(), values[2].get<float>(),
                   values[3].get<float>()};
    }
}

void RawImage::CopyProperties(const RawImage& source, const CopyContext& context) {
    Graphic::CopyProperties(source, context);
    // The texture is shared with the source rather than mapped through the context.
    texture_ = source.texture_;
    uvRect_ = source.uvRect_;
}

} // namespace plat::ui

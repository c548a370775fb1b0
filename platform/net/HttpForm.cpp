/*
 * Collects the fields of a form, copying the bytes of each value so that the caller's buffers may
 * go once the call returns.
 */
#include "platform/net/HttpForm.h"

#include <utility>

namespace plat::net {

void HttpForm::AddField(std::string name, std::string_view value) {
    fields_.push_back(
        {std::move(name), std::vector<std::uint8_t>(value.begin(), value.end()), {}, {}, false});
}

void HttpForm::AddBinaryData(std::string name, std::span<const std::uint8_t> data, std::string fileName,
                             std::string mimeType) {
    // Made from the name before the name is moved into the field below: "shot" gives "shot.dat".
    if (fileName.empty()) {
        fileName = name + std::string(kDefaultFileSuffix);
    }
    if (mimeType.empty()) {
        mimeType = std::string(kDefaultMimeType);
    }
    fields_.push_back({std::move(name), std::vector<std::uint8_t>(data.begin(), data.end()),
                       std::move(fileName), std::move(mimeType), true});
}

} // namespace plat::net

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat::net {

// A multipart form (multipart/form-data) for an HTTP POST: text fields and binary fields, in the order
// they were added.
class HttpForm {
public:
    static constexpr std::string_view kDefaultMimeType = "application/octet-stream";
    static constexpr std::string_view kDefaultFileSuffix = ".dat";

    struct Field {
        std::string name;
        std::vector<std::uint8_t> data;
        // Set for binary fields only.
        std::string fileName;
        std::string mimeType;
        bool binary = false;
    };

    void AddField(std::string name, std::string_view value);
    // Without a file name the field's name followed by ".dat" is sent; without a type
    // "application/octet-stream".
    void AddBinaryData(std::string name, std::span<const std::uint8_t> data, std::string fileName = {},
                       std::string mimeType = {});

    [[nodiscard]] const std::vector<Field>& fields() const { return fields_; }
    [[nodiscard]] bool empty() const { return fields_.empty(); }

private:
    std::vector<Field> fields_;
};

} // namespace plat::net

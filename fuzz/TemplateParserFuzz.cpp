// Screen templates: a template read from any text is written as JSON again (by this harness, every value
// spelled out) and reads back as the same nodes. The template is named after its root, as the packaged
// templates are.
#include "fuzz/FuzzHarness.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Json = nlohmann::json;
using bingo::fuzz::Expect;
using bingo::fuzz::Fail;
using plat::ui::TemplateNode;

constexpr const char* kUnnamedTemplate = "Template";

// None for a number beyond the range of a float: it reads as an infinity, which JSON cannot write.
std::optional<Json> Number(float value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return Json(value);
}

std::optional<Json> Vector2Json(plat::Vector2 v) {
    const auto x = Number(v.x);
    const auto y = Number(v.y);
    if (!x || !y) {
        return std::nullopt;
    }
    return Json::array({*x, *y});
}

// One number when the axes agree, so that the written template nests no deeper than the one read (its
// nesting is limited).
std::optional<Json> Vector3Json(plat::Vector3 v) {
    const auto x = Number(v.x);
    const auto y = Number(v.y);
    const auto z = Number(v.z);
    if (!x || !y || !z) {
        return std::nullopt;
    }
    if (v.x == v.y && v.y == v.z) {
        return *x;
    }
    return Json::array({*x, *y, *z});
}

// The JSON of the node; none when a number cannot be written.
std::optional<Json> NodeJson(const TemplateNode& node) {
    Json json = {{"name", node.name}, {"active", node.active}};
    if (node.rect) {
        const plat::ui::RectLayout& rect = *node.rect;
        Json rectJson = Json::object();
        for (const auto& [key, value] :
             {std::pair{"anchorMin", rect.anchorMin}, std::pair{"anchorMax", rect.anchorMax},
              std::pair{"pivot", rect.pivot}, std::pair{"sizeDelta", rect.sizeDelta},
              std::pair{"anchoredPosition", rect.anchoredPosition}}) {
            auto written = Vector2Json(value);
            if (!written) {
                return std::nullopt;
            }
            rectJson[key] = std::move(*written);
        }
        json["rect"] = std::move(rectJson);
    } else {
        auto position = Vector3Json(node.position);
        if (!position) {
            return std::nullopt;
        }
        json["position"] = std::move(*position);
    }
    for (const auto& [key, value] : {std::pair{"rotation", node.rotation}, std::pair{"scale", node.scale}}) {
        auto written = Vector3Json(value);
        if (!written) {
            return std::nullopt;
        }
        json[key] = std::move(*written);
    }
    if (node.marker) {
        Json marker = {{"kind", plat::ui::ToString(node.marker->kind)},
                       {"handler", node.marker->isAddFunction}};
        if (!node.marker->fieldName.empty()) {
            marker["field"] = node.marker->fieldName;
        }
        if (!node.marker->handlerName.empty()) {
            marker["function"] = node.marker->handlerName;
        }
        json["marker"] = std::move(marker);
    }
    // Lists only where the template has them, for the same reason.
    for (const auto& component : node.components) {
        json["components"].push_back(
            {{"type", component.type}, {"enabled", component.enabled}, {"properties", component.properties}});
    }
    for (const auto& child : node.children) {
        auto written = NodeJson(child);
        if (!written) {
            return std::nullopt;
        }
        json["children"].push_back(std::move(*written));
    }
    return json;
}

std::string RootName(std::string_view text) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_object() && document.contains("name") && document["name"].is_string()) {
        return document["name"].get<std::string>();
    }
    return kUnnamedTemplate;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::AsText({data, size});
    const std::string name = RootName(text);
    std::optional<TemplateNode> root;
    try {
        root = plat::ui::TemplateParser::Parse(text, name);
    } catch (const plat::ui::TemplateError&) {
        return 0;
    }
    const std::optional<Json> written = NodeJson(*root);
    if (!written) {
        return 0;
    }
    try {
        const std::optional<Json> again = NodeJson(plat::ui::TemplateParser::Parse(written->dump(), name));
        Expect(again == written, "a template changed when written again");
    } catch (const plat::ui::TemplateError& error) {
        Fail(std::string("a template written again does not read: ") + error.what());
    }
    return 0;
}

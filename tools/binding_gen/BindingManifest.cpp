/*
 * Converts the bound trees of a template to JSON text and back, and loads a folder of such texts.
 * The writing and reading halves must agree on every key, since a key missing on reading is an
 * error and not a default. Bad JSON, missing keys, wrong types and unknown kinds all reach the
 * caller as BindingGenError.
 */
#include "tools/binding_gen/BindingManifest.h"

#include "tools/binding_gen/BindingGenError.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bingo::tools {
namespace {

using Json = nlohmann::json;
constexpr int kIndentWidth = 2;

Json FieldsToJson(const std::vector<BoundField>& fields) {
    // Starting from an explicit array writes an empty list as [] and not as null.
    Json list = Json::array();
    for (const BoundField& field : fields) {
        list.push_back({{"member", field.member},
                        {"path", field.path},
                        {"kind", std::string(plat::ui::ToString(field.kind))},
                        {"handler", field.handler}});
    }
    return list;
}

std::vector<BoundField> FieldsFromJson(const Json& list) {
    std::vector<BoundField> fields;
    for (const Json& item : list) {
        // Kinds are stored by name, so renumbering the enum keeps old manifests readable, while
        // renaming a kind breaks them.
        const auto kind = plat::ui::ParseUIKind(item.at("kind").get<std::string>());
        if (!kind) {
            throw BindingGenError("bindings manifest: unknown kind " + item.at("kind").dump());
        }
        fields.push_back({item.at("member").get<std::string>(), item.at("path").get<std::string>(), *kind,
                          item.at("handler").get<std::string>()});
    }
    return fields;
}

} // namespace

std::string BindingManifest::ToJson(const TemplateBindings& bindings) {
    // Arrays keep the order of the trees, items and fields, and the library sorts object keys, so
    // equal bindings give equal text.
    Json trees = Json::array();
    for (const BindingTree& tree : bindings.trees) {
        Json items = Json::array();
        for (const ItemBinder& item : tree.items) {
            items.push_back(
                {{"class", item.className}, {"path", item.path}, {"fields", FieldsToJson(item.fields)}});
        }
        trees.push_back({{"class", tree.className},
                         {"rootPath", tree.rootPath},
                         {"fields", FieldsToJson(tree.fields)},
                         {"items", items}});
    }
    return Json{{"template", bindings.templateName}, {"trees", trees}}.dump(kIndentWidth) + "\n";
}

TemplateBindings BindingManifest::FromJson(std::string_view text) {
    // The BindingGenError for an unknown kind is not a Json::exception, so it passes the catch
    // below unchanged and carries its prefix once.
    try {
        const Json json = Json::parse(text);
        TemplateBindings bindings{json.at("template").get<std::string>(), {}};
        for (const Json& tree : json.at("trees")) {
            BindingTree read{tree.at("class").get<std::string>(),
                             tree.at("rootPath").get<std::string>(),
                             FieldsFromJson(tree.at("fields")),
                             {}};
            for (const Json& item : tree.at("items")) {
                read.items.push_back({item.at("class").get<std::string>(), item.at("path").get<std::string>(),
                                      FieldsFromJson(item.at("fields"))});
            }
            bindings.trees.push_back(std::move(read));
        }
        return bindings;
    } catch (const Json::exception& error) {
        throw BindingGenError(std::string("bindings manifest: ") + error.what());
    }
}

std::vector<TemplateBindings> BindingManifest::ReadFolder(const std::filesystem::path& folder) {
    std::vector<TemplateBindings> manifests;
    // Subfolders are not entered. One unreadable manifest ends the whole read with an exception,
    // and the manifests read before it are dropped.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string fileName = entry.path().filename().string();
        if (!entry.is_regular_file() || !fileName.ends_with(kExtension)) {
            continue;
        }
        // A file that fails to open leaves the text empty, which FromJson then rejects as invalid
        // JSON.
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        manifests.push_back(FromJson(text.str()));
    }
    // Directory order is unspecified, so sorting makes the result the same on every platform.
    std::ranges::sort(manifests, {}, &TemplateBindings::templateName);
    return manifests;
}

} // namespace bingo::tools

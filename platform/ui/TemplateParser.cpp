/*
 * Reads JSON text into a tree of template nodes and rejects whatever does not fit the format.
 * Parse checks the document as a whole, then ReadNode descends through the children and passes
 * rects, markers and components to their own readers. The path built on the way down serves the
 * error messages. The first fault throws TemplateError, so a caller gets a complete tree or none.
 * Absent optional keys leave the defaults of the target structures.
 */
#include "platform/ui/TemplateParser.h"

#include "platform/ui/TemplateError.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace plat::ui {
namespace {

using Json = nlohmann::json;

// Keys outside these lists are refused, so a misspelt key fails instead of being ignored. A new
// key must be added both here and in the function that reads it.
constexpr std::array<std::string_view, 9> kNodeKeys{"name",  "active", "rect",       "position", "rotation",
                                                    "scale", "marker", "components", "children"};
constexpr std::array<std::string_view, 5> kRectKeys{"anchorMin", "anchorMax", "pivot", "sizeDelta",
                                                    "anchoredPosition"};
constexpr std::array<std::string_view, 4> kMarkerKeys{"kind", "handler", "field", "function"};
constexpr std::array<std::string_view, 3> kComponentKeys{"type", "enabled", "properties"};
constexpr char kPathSeparator = '/';
// Objects and lists nest at most this deep (some 30 levels of child nodes): reading and copying a template
// recurse along its nesting.
constexpr int kMaxNesting = 64;

// The path opens the message: an empty one gives \"root: ...\", while Panel/Icon appears in
// quotes.
[[noreturn]] void Fail(const std::string& path, const std::string& message) {
    throw TemplateError((path.empty() ? std::string("root") : "\"" + path + "\"") + ": " + message);
}

template <std::size_t N>
void RequireKnownKeys(const Json& object, const std::array<std::string_view, N>& known,
                      const std::string& path, std::string_view what) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fail(path, "unknown " + std::string(what) + " key \"" + item.key() + "\"");
        }
    }
}

const Json& RequireObject(const Json& json, const std::string& path, std::string_view what) {
    if (!json.is_object()) {
        Fail(path, std::string(what) + " must be an object");
    }
    return json;
}

// The key only serves the message, which is why the same check fits a lone number and a vector's
// elements.
float ReadNumber(const Json& json, const std::string& path, std::string_view key) {
    if (!json.is_number()) {
        Fail(path, "\"" + std::string(key) + "\" must hold numbers");
    }
    return json.get<float>();
}

Vector2 ReadVector2(const Json& json, const std::string& path, std::string_view key) {
    if (!json.is_array() || json.size() != 2) {
        Fail(path, "\"" + std::string(key) + "\" must be [x, y]");
    }
    return {ReadNumber(json[0], path, key), ReadNumber(json[1], path, key)};
}

// [x, y, z], or [x, y] with z = defaultZ; a single number means the same value on every axis.
Vector3 ReadVector3(const Json& json, const std::string& path, std::string_view key, float defaultZ) {
    // A scale of 2 therefore becomes (2, 2, 2). The same short form is accepted for positions and
    // rotations, since they share this function.
    if (json.is_number()) {
        const float value = json.get<float>();
        return {value, value, value};
    }
    if (!json.is_array() || (json.size() != 2 && json.size() != 3)) {
        Fail(path, "\"" + std::string(key) + "\" must be [x, y, z] or [x, y]");
    }
    const float z = json.size() == 3 ? ReadNumber(json[2], path, key) : defaultZ;
    return {ReadNumber(json[0], path, key), ReadNumber(json[1], path, key), z};
}

// Children of the root get their bare name, without a leading separator.
std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + kPathSeparator + name;
}

} // namespace

TemplateNode TemplateParser::Parse(std::string_view text, std::string_view templateName) {
    const auto limitNesting = [](int depth, Json::parse_event_t event, Json& /*parsed*/) {
        // depth counts the objects and lists around the one that starts.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxNesting) {
            // Thrown from inside the callback, this stops the parse at once, before a deeper tree
            // is built.
            throw TemplateError("objects and lists nest deeper than " + std::to_string(kMaxNesting) +
                                " levels");
        }
        return true;
    };
    // With exceptions switched off, malformed text yields a discarded value, which is turned into
    // a TemplateError below instead of the library's own error type.
    const Json document = Json::parse(text, limitNesting, false);
    if (document.is_discarded()) {
        throw TemplateError("not valid JSON");
    }
    RequireObject(document, "", "a template");
    // The root may leave its name out, but a name that is given must match exactly.
    if (document.contains("name") &&
        (!document["name"].is_string() || document["name"].get_ref<const std::string&>() != templateName)) {
        Fail("", "the root must be named \"" + std::string(templateName) + "\" like its template");
    }
    TemplateNode root = ReadNode(document, "");
    // Fills in the name for a root that gave none; otherwise it is already equal.
    root.name = std::string(templateName);
    return root;
}

// Calls itself for each child, so its recursion depth is bounded by the nesting limit that Parse
// enforces.
TemplateNode TemplateParser::ReadNode(const Json& json, const std::string& path) {
    RequireObject(json, path, "a node");
    RequireKnownKeys(json, kNodeKeys, path, "node");
    TemplateNode node;
    // Each key is tested with contains before it is indexed, because indexing a const JSON object
    // with an absent key is undefined in this library.
    if (json.contains("name")) {
        if (!json["name"].is_string()) {
            Fail(path, "\"name\" must be a text");
        }
        node.name = json["name"].get<std::string>();
    }
    if (json.contains("active")) {
        if (!json["active"].is_boolean()) {
            Fail(path, "\"active\" must be true or false");
        }
        node.active = json["active"].get<bool>();
    }
    if (json.contains("rect")) {
        // Both keys would compete for the node's place, so the pair is refused rather than one
        // silently winning.
        if (json.contains("position")) {
            Fail(path, "a node with a \"rect\" is placed by its anchored position, not by \"position\"");
        }
        node.rect = ReadRect(json["rect"], path);
    }
    if (json.contains("position")) {
        node.position = ReadVector3(json["position"], path, "position", 0.0F);
    }
    if (json.contains("rotation")) {
        node.rotation = ReadVector3(json["rotation"], path, "rotation", 0.0F);
    }
    if (json.contains("scale")) {
        // The default of 1 keeps a scale such as [2, 3] from flattening the node along z;
        // positions and rotations default to 0 there.
        node.scale = ReadVector3(json["scale"], path, "scale", 1.0F);
    }
    if (json.contains("marker")) {
        node.marker = ReadMarker(json["marker"], path);
    }
    if (json.contains("components")) {
        if (!json["components"].is_array()) {
            Fail(path, "\"components\" must be a list");
        }
        for (const Json& component : json["components"]) {
            node.components.push_back(ReadComponent(component, path));
        }
    }
    if (json.contains("children")) {
        if (!json["children"].is_array()) {
            Fail(path, "\"children\" must be a list");
        }
        for (const Json& child : json["children"]) {
            // Checked before the name is looked up, so that a list element of another type is
            // reported under the parent's path.
            RequireObject(child, path, "a child");
            // ReadNode treats a name as optional, so the requirement for children is enforced
            // here, where the name is also needed to form the child's path.
            if (!child.contains("name") || !child["name"].is_string() ||
                child["name"].get_ref<const std::string&>().empty()) {
                Fail(path, "every child needs a \"name\"");
            }
            const auto& name = child["name"].get_ref<const std::string&>();
            // A separator inside a name would make paths ambiguous: \"a/b\" could be one child or
            // a child b below a.
            if (name.find(kPathSeparator) != std::string::npos) {
                Fail(path, "the child name \"" + name + "\" holds a '/'");
            }
            node.children.push_back(ReadNode(child, ChildPath(path, name)));
        }
    }
    return node;
}

RectLayout TemplateParser::ReadRect(const Json& json, const std::string& path) {
    RequireObject(json, path, "\"rect\"");
    RequireKnownKeys(json, kRectKeys, path, "rect");
    RectLayout layout;
    // Matched to kRectKeys by index, so both must keep the same order. A key added there without a
    // pointer here would leave a null entry that the loop dereferences.
    const std::array<Vector2*, kRectKeys.size()> fields{&layout.anchorMin, &layout.anchorMax, &layout.pivot,
                                                        &layout.sizeDelta, &layout.anchoredPosition};
    for (std::size_t index = 0; index < kRectKeys.size(); ++index) {
        const std::string key(kRectKeys[index]);
        if (json.contains(key)) {
            *fields[index] = ReadVector2(json[key], path, key);
        }
    }
    return layout;
}

// An absent key gives an empty name, while a key holding an empty text is an error, so an empty
// result always means the key was left out.
std::string TemplateParser::ReadMarkerName(const Json& json, const char* key, const std::string& path) {
    if (!json.contains(key)) {
        return {};
    }
    if (!json[key].is_string() || json[key].get_ref<const std::string&>().empty()) {
        Fail(path, std::string("\"") + key + "\" must be a name");
    }
    return json[key].get<std::string>();
}

BindingMarker TemplateParser::ReadMarker(const Json& json, const std::string& path) {
    RequireObject(json, path, "\"marker\"");
    RequireKnownKeys(json, kMarkerKeys, path, "marker");
    BindingMarker marker;
    if (json.contains("kind")) {
        // A value that is not a text becomes nullopt as well, so a wrong type and an unknown kind
        // end in the same message.
        const auto kind =
            json["kind"].is_string() ? ParseUIKind(json["kind"].get_ref<const std::string&>()) : std::nullopt;
        if (!kind) {
            Fail(path, "\"kind\" must name a node kind (UIRoot, Transform, Image, Button, ...)");
        }
        marker.kind = *kind;
    }
    if (json.contains("handler")) {
        if (!json["handler"].is_boolean()) {
            Fail(path, "\"handler\" must be true or false");
        }
        marker.isAddFunction = json["handler"].get<bool>();
    }
    marker.fieldName = ReadMarkerName(json, "field", path);
    marker.handlerName = ReadMarkerName(json, "function", path);
    return marker;
}

// Only the form is checked here: the type must be a non-empty text, but whether it is registered
// is looked up when the template is built.
ComponentSpec TemplateParser::ReadComponent(const Json& json, const std::string& path) {
    RequireObject(json, path, "a component");
    RequireKnownKeys(json, kComponentKeys, path, "component");
    if (!json.contains("type") || !json["type"].is_string() ||
        json["type"].get_ref<const std::string&>().empty()) {
        Fail(path, "every component needs a \"type\"");
    }
    ComponentSpec described;
    described.type = json["type"].get<std::string>();
    if (json.contains("enabled")) {
        if (!json["enabled"].is_boolean()) {
            Fail(path, "a component's \"enabled\" must be true or false");
        }
        described.enabled = json["enabled"].get<bool>();
    }
    if (json.contains("properties")) {
        // The contents stay uninterpreted, since which properties are valid depends on the
        // component that reads them during the build.
        described.properties = RequireObject(json["properties"], path, "\"properties\"");
    }
    return described;
}

} // namespace plat::ui

#include "tools/binding_gen/BindingWriter.h"

#include <set>
#include <sstream>
#include <string_view>

namespace bingo::tools {
namespace {

using plat::ui::UIKind;

constexpr std::string_view kIndent = "    ";
constexpr std::string_view kNodeType = "plat::Ref<plat::Node>";

bool BindsNode(UIKind kind) {
    return kind == UIKind::Transform || kind == UIKind::MultiItem || kind == UIKind::UIRoot;
}

// Widget kinds are named like their plat::ui classes.
std::string WidgetClass(UIKind kind) {
    return "plat::ui::" + std::string(plat::ui::ToString(kind));
}

std::string FieldType(UIKind kind) {
    return BindsNode(kind) ? std::string(kNodeType) : "plat::Ref<" + WidgetClass(kind) + ">";
}

// The handler's parameter list, and the delegate type its widget's event takes.
struct HandlerShape {
    std::string_view parameters;
    std::string_view delegate;
};

HandlerShape ShapeOf(UIKind kind) {
    switch (kind) {
    case UIKind::Slider:
        return {"float value", "plat::Delegate<void(float)>"};
    case UIKind::ScrollRect:
        return {"plat::Vector2 value", "plat::Delegate<void(plat::Vector2)>"};
    case UIKind::InputField:
        return {"const std::string& content", "plat::Delegate<void(const std::string&)>"};
    default:
        return {"", "plat::Delegate<void()>"};
    }
}

std::string_view EventOf(UIKind kind) {
    return kind == UIKind::Button ? "onClick" : kind == UIKind::InputField ? "onEndEdit" : "onValueChanged";
}

// "float value" -> "float /*value*/": the empty handlers do not use their argument.
std::string UnnamedParameters(std::string_view parameters) {
    const auto space = parameters.rfind(' ');
    if (space == std::string_view::npos) {
        return std::string(parameters);
    }
    return std::string(parameters.substr(0, space + 1)) + "/*" + std::string(parameters.substr(space + 1)) +
           "*/";
}

std::string Lookup(const BoundField& field, std::string_view root) {
    std::ostringstream out;
    if (BindsNode(field.kind)) {
        out << "BindingLookup::FindNode(" << root << ", \"" << field.path << "\")";
    } else {
        out << "BindingLookup::FindWidget<" << WidgetClass(field.kind) << ">(" << root << ", \"" << field.path
            << "\")";
    }
    return out.str();
}

void WriteHeaderIncludes(std::ostringstream& out, const TemplateBindings& bindings) {
    std::set<std::string> includes{"platform/core/Component.h", "platform/core/Node.h",
                                   "platform/core/Ref.h"};
    bool needsString = false;
    for (const BindingTree& tree : bindings.trees) {
        auto addWidgets = [&](const std::vector<BoundField>& fields) {
            for (const BoundField& field : fields) {
                if (!BindsNode(field.kind)) {
                    includes.insert("platform/ui/" + std::string(plat::ui::ToString(field.kind)) + ".h");
                }
                if (field.kind == UIKind::ScrollRect && !field.handler.empty()) {
                    includes.insert("platform/core/Vector2.h");
                }
                if (field.kind == UIKind::InputField && !field.handler.empty()) {
                    needsString = true;
                }
            }
        };
        addWidgets(tree.fields);
        for (const ItemBinder& item : tree.items) {
            addWidgets(item.fields);
        }
    }
    for (const std::string& include : includes) {
        out << "#include \"" << include << "\"\n";
    }
    if (needsString) {
        out << "\n#include <string>\n";
    }
}

void WriteClassDeclaration(std::ostringstream& out, const BindingTree& tree) {
    out << "\nclass " << tree.className << " : public plat::Component {\n";
    if (!tree.items.empty()) {
        out << "public:\n";
    }
    for (const ItemBinder& item : tree.items) {
        out << kIndent << "class " << item.className << " {\n" << kIndent << "public:\n";
        out << kIndent << kIndent << "explicit " << item.className
            << "(const plat::Ref<plat::Node>& root);\n\n";
        out << kIndent << kIndent << kNodeType << " self;\n";
        for (const BoundField& field : item.fields) {
            out << kIndent << kIndent << FieldType(field.kind) << " " << field.member << ";\n";
        }
        out << kIndent << "};\n\n";
    }
    out << "protected:\n";
    out << kIndent << "virtual void FindObjs();\n" << kIndent << "virtual void InitUIEvent();\n";
    for (const BoundField& field : tree.fields) {
        if (!field.handler.empty()) {
            out << kIndent << "virtual void " << field.handler << "(" << ShapeOf(field.kind).parameters
                << ");\n";
        }
    }
    if (!tree.fields.empty()) {
        out << "\n";
    }
    for (const BoundField& field : tree.fields) {
        out << kIndent << FieldType(field.kind) << " " << field.member << ";\n";
    }
    out << "};\n";
}

void WriteClassDefinition(std::ostringstream& out, const BindingTree& tree) {
    for (const ItemBinder& item : tree.items) {
        out << "\n"
            << tree.className << "::" << item.className << "::" << item.className
            << "(const plat::Ref<plat::Node>& root)\n"
            << kIndent << ": self(root)";
        for (const BoundField& field : item.fields) {
            out << ",\n" << kIndent << "  " << field.member << "(" << Lookup(field, "root") << ")";
        }
        out << " {}\n";
    }
    out << "\nvoid " << tree.className << "::FindObjs() {\n";
    if (!tree.fields.empty()) {
        out << kIndent << "const plat::Ref<plat::Node> root = node();\n";
    }
    for (const BoundField& field : tree.fields) {
        out << kIndent << field.member << " = " << Lookup(field, "root") << ";\n";
    }
    out << "}\n\nvoid " << tree.className << "::InitUIEvent() {\n";
    for (const BoundField& field : tree.fields) {
        if (field.handler.empty()) {
            continue;
        }
        out << kIndent << "if (" << field.member << ") {\n"
            << kIndent << kIndent << field.member << "->" << EventOf(field.kind) << "().AddListener("
            << ShapeOf(field.kind).delegate << "::Bind<&" << tree.className << "::" << field.handler
            << ">(*this));\n"
            << kIndent << "}\n";
    }
    out << "}\n";
    for (const BoundField& field : tree.fields) {
        if (!field.handler.empty()) {
            out << "\nvoid " << tree.className << "::" << field.handler << "("
                << UnnamedParameters(ShapeOf(field.kind).parameters) << ") {}\n";
        }
    }
}

constexpr std::string_view kBanner = "// Generated by bingo-binding-gen from the template ";

} // namespace

BindingWriter::Files BindingWriter::Write(const TemplateBindings& bindings,
                                          const std::string& headerInclude) {
    std::ostringstream header;
    header << kBanner << "\"" << bindings.templateName << "\"; do not edit.\n#pragma once\n\n";
    WriteHeaderIncludes(header, bindings);
    header << "\nnamespace bingo {\n";
    for (const BindingTree& tree : bindings.trees) {
        WriteClassDeclaration(header, tree);
    }
    header << "\n} // namespace bingo\n";

    std::ostringstream source;
    source << kBanner << "\"" << bindings.templateName << "\"; do not edit.\n#include \"" << headerInclude
           << "\"\n\n#include \"platform/core/Delegate.h\"\n#include "
              "\"framework/bindings/BindingLookup.h\"\n"
           << "\nnamespace bingo {\n";
    for (const BindingTree& tree : bindings.trees) {
        WriteClassDefinition(source, tree);
    }
    source << "\n} // namespace bingo\n";
    return {header.str(), source.str()};
}

} // namespace bingo::tools

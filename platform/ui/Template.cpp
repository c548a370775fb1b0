/*
 * Turns packaged template text into a reusable description and makes node trees from it. Loading
 * finds the file, reads it and parses it through FromJson; Instantiate hands the stored root to
 * the builder. FromJson lets errors through, while LoadPackaged and Instantiate log them and
 * return an empty result.
 */
#include "platform/ui/Template.h"

#include "platform/core/Console.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PackagedFile.h"
#include "platform/ui/TemplateBuilder.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateParser.h"

#include <array>
#include <string_view>
#include <utility>

namespace plat::ui {

Template::Template(std::string name, TemplateNode root) : Object(std::move(name)), root_(std::move(root)) {}

std::shared_ptr<Template> Template::FromJson(std::string_view text, std::string name) {
    // Parsing comes before the moves below because it still needs the name.
    TemplateNode root = TemplateParser::Parse(text, name);
    return std::make_shared<Template>(std::move(name), std::move(root));
}

std::vector<std::shared_ptr<Template>> Template::LoadPackaged(const std::filesystem::path& stem) {
    const std::array<std::string_view, 1> extensions{kExtension};
    const auto file = PackagedFile::Find(stem, extensions);
    if (!file) {
        return {};
    }
    const auto text = FileSystem::ReadAllText(*file);
    if (!text) {
        Console::Error("Template '" + file->string() + "' cannot be read");
        return {};
    }
    try {
        return {FromJson(*text, stem.filename().string())};
    } catch (const TemplateError& error) {
        Console::Error("Template '" + file->string() + "': " + error.what());
        return {};
    }
}

Ref<Node> Template::Instantiate(const Ref<Node>& parent) const {
    try {
        // The stored root is only read, so one template can be instantiated repeatedly.
        return TemplateBuilder::Build(root_, name(), parent);
    } catch (const std::exception& error) {
        // Catches std::exception rather than TemplateError alone, so other standard failures
        // during the build also end as an empty reference.
        Console::Error("Template '" + name() + "': " + error.what());
        return {};
    }
}

} // namespace plat::ui

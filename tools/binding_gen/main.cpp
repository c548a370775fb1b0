// bingo-binding-gen <template.template.json> <output folder> <include prefix>
// Writes <Root>Ctrl_Base.h/.cpp (the binding bases of the template and its sub-panels) and
// <Root>.bindings.json (what they bind, for the template lint).
#include "platform/ui/Template.h"
#include "platform/ui/TemplateParser.h"
#include "tools/binding_gen/BindingCollector.h"
#include "tools/binding_gen/BindingGenError.h"
#include "tools/binding_gen/BindingManifest.h"
#include "tools/binding_gen/BindingWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The program's own name comes first in argv, so three real arguments make four.
constexpr int kArgumentCount = 4;

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, with no newline translation on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw bingo::tools::BindingGenError("cannot read " + path.string());
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Written whole or not at all, so a failed run leaves no half file that looks up to date.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary file sits beside its target, so the rename stays within one folder and one
    // file system.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename; Windows can refuse to rename a file
        // that is still open.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing forces buffered text out, so a full disk shows here rather than in the
        // destructor, which reports nothing. A failed open also ends here, since the stream is
        // then already in a failed state.
        if (!file.flush()) {
            throw bingo::tools::BindingGenError("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

std::string TemplateName(const std::filesystem::path& path) {
    // The whole of kExtension is cut off, not just the part after the last dot, and what remains
    // names all the output files.
    const std::string fileName = path.filename().string();
    const std::string_view extension = plat::ui::Template::kExtension;
    if (!fileName.ends_with(extension)) {
        throw bingo::tools::BindingGenError(path.string() + " is not a template file");
    }
    return fileName.substr(0, fileName.size() - extension.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != kArgumentCount) {
        std::cerr << "usage: bingo-binding-gen <template.template.json> <output folder> <include prefix>\n";
        return EXIT_FAILURE;
    }
    try {
        const std::filesystem::path templatePath = argv[1];
        const std::filesystem::path output = argv[2];
        const std::string includePrefix = argv[3];
        const std::string name = TemplateName(templatePath);
        // Parsing and collecting finish before the output folder is touched, so a template with
        // errors leaves the earlier output as it was.
        const auto bindings = bingo::tools::BindingCollector::Collect(
            plat::ui::TemplateParser::Parse(ReadText(templatePath), name));
        const std::string baseName = name + "Ctrl_Base";
        const auto files =
            bingo::tools::BindingWriter::Write(bindings, includePrefix + "/" + baseName + ".h");
        std::filesystem::create_directories(output);
        WriteFile(output / (baseName + ".h"), files.header);
        WriteFile(output / (baseName + ".cpp"), files.source);
        // The manifest goes last, so it is replaced only once both sources are in place.
        WriteFile(output / (name + bingo::tools::BindingManifest::kExtension),
                  bingo::tools::BindingManifest::ToJson(bindings));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "bingo-binding-gen: " << argv[1] << ": " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}

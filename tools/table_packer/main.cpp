// table_packer: packs the table sources into the table description and the binary tables of the game.
//
//     table_packer <sources folder> <output folder>          writes Config.xml and <Table>.bytes
//     table_packer --check <sources folder> <output folder>  fails when the output differs from the sources
#include "tools/table_packer/TablePackError.h"
#include "tools/table_packer/TablePacker.h"
#include "tools/table_packer/TableSource.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bingo::tools::TablePacker;
using bingo::tools::TablePackError;
using bingo::tools::TableSource;

// The extensions keep their dot because path::extension() returns it too, and Pack appends
// kDataExtension directly to the table name.
constexpr std::string_view kSourceExtension = ".json";
constexpr std::string_view kDataExtension = ".bytes";
constexpr std::string_view kDescriptionFile = "Config.xml";
constexpr std::string_view kCheckOption = "--check";

using Bytes = std::vector<std::uint8_t>;

// Returns none when the file cannot be opened, which keeps a missing file distinct from an empty
// one; Check depends on that difference.
std::optional<Bytes> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw TablePackError("cannot write " + path.string());
    }
}

// Looks at the folder itself, not its subfolders, and compares the extension exactly, so "A.JSON"
// is not a source. Throws filesystem_error when the folder cannot be opened.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order. The description lists tables in the order of the
    // sources, so without sorting the same sources could give a different Config.xml and fail
    // --check.
    std::ranges::sort(files);
    return files;
}

// The sources in file-name order; each file is named after its table.
std::vector<TableSource> ReadSources(const fs::path& folder) {
    std::vector<TableSource> sources;
    for (const auto& path : FilesWithExtension(folder, kSourceExtension)) {
        const auto bytes = ReadFile(path);
        if (!bytes) {
            throw TablePackError("cannot read " + path.string());
        }
        auto source = TableSource::Parse(std::string(bytes->begin(), bytes->end()), path.filename().string());
        // ToolsItem.json must hold "table": "ToolsItem". As file names in a folder are unique,
        // this also keeps two sources from sharing a table name.
        if (source.name() != path.stem().string()) {
            throw TablePackError(path.filename().string() + " describes the table " + source.name());
        }
        sources.push_back(std::move(source));
    }
    // A wrong folder that merely has no sources stops here, before Write could replace the output
    // with an empty description.
    if (sources.empty()) {
        throw TablePackError("no table sources in " + folder.string());
    }
    return sources;
}

// Every output file by name.
std::map<std::string, Bytes> Pack(const fs::path& sourceFolder) {
    const TablePacker packer(ReadSources(sourceFolder));
    const std::string description = packer.Description();
    std::map<std::string, Bytes> files{
        {std::string(kDescriptionFile), Bytes(description.begin(), description.end())}};
    // Data() returns a temporary map that lives until the loop ends, so its byte vectors can be
    // moved out. The table ToolsItem becomes the file ToolsItem.bytes.
    for (auto& [table, data] : packer.Data()) {
        files.emplace(table + std::string(kDataExtension), std::move(data));
    }
    return files;
}

int Write(const std::map<std::string, Bytes>& files, const fs::path& output) {
    fs::create_directories(output);
    for (const auto& [name, bytes] : files) {
        WriteFile(output / name, bytes);
    }
    return 0;
}

// Compares in both directions: first each expected file against the disk, then the data files on
// disk against the expected names. Writes nothing to the folder and returns 1 on a difference.
int Check(const std::map<std::string, Bytes>& files, const fs::path& output) {
    std::vector<std::string> stale;
    for (const auto& [name, bytes] : files) {
        // An optional without a value differs from any vector, so a missing file is stale even
        // when the expected data is empty.
        if (ReadFile(output / name) != bytes) {
            stale.push_back(name);
        }
    }
    for (const auto& path : FilesWithExtension(output, kDataExtension)) {
        if (!files.contains(path.filename().string())) {
            stale.push_back(path.filename().string() + " (no source)");
        }
    }
    if (stale.empty()) {
        return 0;
    }
    std::cerr << "The packed tables in " << output.string() << " are not those of their sources:\n";
    for (const auto& name : stale) {
        std::cerr << "  " << name << '\n';
    }
    std::cerr << "Run table_packer <sources> <output> and commit the result.\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool check = !arguments.empty() && arguments.front() == kCheckOption;
    // With "--check in out" there are 3 arguments, less 1 for the option, leaving 2 folders;
    // "--check in" leaves 1 and gets the usage text. The subtraction cannot wrap, since check
    // implies at least one argument.
    const std::size_t folders = arguments.size() - (check ? 1 : 0);
    if (folders != 2) {
        std::cerr << "usage: table_packer [--check] <sources folder> <output folder>\n";
        return 2;
    }
    // Counting from the back finds the folders at the same places with and without the option.
    const fs::path sources(arguments[arguments.size() - 2]);
    const fs::path output(arguments.back());
    try {
        // Packing finishes in memory before the output is touched, so a bad source or row leaves
        // the existing files as they were.
        const auto files = Pack(sources);
        return check ? Check(files, output) : Write(files, output);
    } catch (const TablePackError& error) {
        std::cerr << "table_packer: " << error.what() << '\n';
    } catch (const fs::filesystem_error& error) {
        std::cerr << "table_packer: " << error.what() << '\n';
    }
    // Reached only after a caught error, since both modes return inside the try. The exit code 1
    // is shared with a failed check; 2 is kept for wrong usage.
    return 1;
}

// The preference file: whatever a file holds, the store that opens it saves a file that opens without a
// complaint and saves to the same text again; a file it opens without a complaint keeps all of its keys.
#include "fuzz/FuzzHarness.h"
#include "platform/io/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bingo::fuzz::Expect;
using plat::PreferenceStore;

// Set in every store so that each has a change to save.
constexpr const char* kProbeKey = "fuzz.probe";

// A folder of this process, removed at exit. It is in memory where there is such a file system: every save
// syncs its file.
class ProcessFolder {
public:
    ProcessFolder() {
        const fs::path memory = "/dev/shm";
        const fs::path base = fs::is_directory(memory) ? memory : fs::temp_directory_path();
        path_ = base / ("bingo-fuzz-preferences-" + std::to_string(getpid()));
        fs::create_directories(path_);
    }
    ~ProcessFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& Folder() {
    static const ProcessFolder folder;
    return folder.path();
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    Expect(static_cast<bool>(file), "cannot write the preference file");
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opens the file, sets the probe and saves; the complaints go to the list.
std::string OpenAndSave(const fs::path& path, std::vector<std::string>& complaints,
                        const nlohmann::json& keysExpected) {
    PreferenceStore store(path, [&complaints](const std::string& message) { complaints.push_back(message); });
    store.SetInt(kProbeKey, 1);
    if (complaints.empty() && keysExpected.is_object()) {
        for (const auto& item : keysExpected.items()) {
            Expect(store.HasKey(item.key()), "a key of a sound file was lost");
        }
    }
    Expect(store.Save(), "the store could not save");
    return ReadFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / PreferenceStore::kFileName;
    std::error_code ignored;
    fs::remove(fs::path(file).concat(PreferenceStore::kDamagedSuffix), ignored);
    const std::string_view text = bingo::fuzz::AsText({data, size});
    WriteFile(file, text);

    std::vector<std::string> complaints;
    const std::string saved = OpenAndSave(file, complaints, nlohmann::json::parse(text, nullptr, false));
    std::vector<std::string> complaintsAgain;
    const std::string savedAgain = OpenAndSave(file, complaintsAgain, nlohmann::json());
    Expect(complaintsAgain.empty(), "a saved preference file does not open cleanly");
    Expect(savedAgain == saved, "a saved preference file saves to another text");
    return 0;
}

/*
 * Checks the file functions against a real temporary folder: atomic writes and the clean-up of
 * what they may leave, appending, reading, listing, and making, moving and deleting folders.
 * Failures come back as a false status, nullopt or an empty list, and the tests check after them
 * that nothing else changed. Test paths are built with At, which keeps the work inside the
 * fixture's folder.
 */
#include "platform/io/FileSystem.h"

#include "tests/support/TemporaryDirectory.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path At(const fs::path& relative) const { return folder_.Path() / relative; }

    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    void Write(const fs::path& relative, std::string_view text) const {
        ASSERT_TRUE(FileSystem::WriteAtomically(At(relative), text)) << relative;
    }

    // Keeps the order that ListFiles gives, so comparing the result checks the sorting too. An
    // empty path lists the fixture's folder itself.
    [[nodiscard]] std::vector<std::string> Names(const fs::path& relative) const {
        std::vector<std::string> names;
        for (const fs::path& file : FileSystem::ListFiles(At(relative))) {
            names.push_back(file.filename().string());
        }
        return names;
    }

    test::TemporaryDirectory folder_;
};

TEST_F(FileSystemTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // Zero bytes, a line feed and 0xff would show any treatment of the data as text.
    const std::vector<std::uint8_t> binary{0x00, 0xff, 0x0a, 0x00, 0x7f};
    // The first content is 1000 bytes and the second only 5, so an overwrite in place would leave
    // a tail behind.
    ASSERT_TRUE(FileSystem::WriteAtomically(At("save.bin"), std::string(1000, 'x')));
    ASSERT_TRUE(FileSystem::WriteAtomically(At("save.bin"), binary));

    EXPECT_EQ(FileSystem::ReadAllBytes(At("save.bin")), binary);
    EXPECT_EQ(FileSystem::FileSize(At("save.bin")), binary.size());
    // The listing includes names that start with a dot, so a temporary file left behind would
    // appear here.
    EXPECT_EQ(Names(""), std::vector<std::string>{"save.bin"});
}

TEST_F(FileSystemTest, StaleTemporaryFilesOfAtomicWritesAreRemovedAndNothingElse) {
    // What a kill during a save leaves: "." + the target's name + ".tmp-" + six letters or digits.
    const std::vector<std::string> stale{".save.bin.tmp-a1B2c3", ".preferences.json.tmp-ZZZZZZ",
                                         "..x.tmp-000000"};
    // The near misses each break one part of the pattern: no suffix, no leading dot, five
    // characters after the dash, seven, a "!" among the six, no target name, and text after the
    // six. "save.bin" is an ordinary file.
    const std::vector<std::string> kept{
        "save.bin",          ".save.bin",        "save.bin.tmp-a1B2c3", ".save.bin.tmp-a1B2c",
        ".save.tmp-a1B2c3d", ".save.tmp-a1B2c!", ".tmp-a1B2c3",         ".save.bin.tmp-a1B2c3.bad",
    };
    // The third name belongs to a target called ".x", so a target that itself starts with a dot
    // has to be matched too.
    for (const auto& name : stale) {
        Write(name, "part of a save");
    }
    for (const auto& name : kept) {
        Write(name, "kept");
    }
    // This name fits the pattern but is a folder, and the file in "sub" lies one level down; both
    // must stay, as the clean-up takes only files directly in the given folder.
    ASSERT_TRUE(FileSystem::CreateDirectories(At(".folder.tmp-abcdef")));
    ASSERT_TRUE(FileSystem::CreateDirectories(At("sub")));
    Write("sub/.inner.tmp-abcdef", "another store's folder");

    EXPECT_TRUE(FileSystem::RemoveStaleTemporaryFiles(folder_.Path()));

    std::vector<std::string> expected = kept;
    std::ranges::sort(expected);
    EXPECT_EQ(Names(""), expected);
    EXPECT_TRUE(FileSystem::DirectoryExists(At(".folder.tmp-abcdef")));
    EXPECT_EQ(Names("sub"), std::vector<std::string>{".inner.tmp-abcdef"});
    // A missing folder holds nothing to remove and counts as success.
    EXPECT_TRUE(FileSystem::RemoveStaleTemporaryFiles(At("missing")));
}

TEST_F(FileSystemTest, AtomicWriteOfNothingMakesAnEmptyFile) {
    ASSERT_TRUE(FileSystem::WriteAtomically(At("empty"), std::string_view{}));
    EXPECT_EQ(FileSystem::ReadAllText(At("empty")), "");
}

TEST_F(FileSystemTest, FailedAtomicWritesReportAndLeaveNothingBehind) {
    ASSERT_TRUE(FileSystem::CreateDirectories(At("taken/inner")));

    const IoStatus intoMissingFolder = FileSystem::WriteAtomically(At("missing/save"), "data");
    EXPECT_FALSE(intoMissingFolder);
    EXPECT_NE(intoMissingFolder.Message().find("missing/save"), std::string::npos)
        << intoMissingFolder.Message();
    // The write does not create the missing parent folder.
    EXPECT_FALSE(FileSystem::DirectoryExists(At("missing")));

    // The rename fails at the very end: the folder in the way and the folder holding it stay as they were.
    EXPECT_FALSE(FileSystem::WriteAtomically(At("taken"), "data"));
    EXPECT_TRUE(FileSystem::DirectoryExists(At("taken/inner")));
    // "taken" is a folder and is not listed, so an empty list means that the temporary file was
    // removed after the failed rename.
    EXPECT_TRUE(Names("").empty());

    EXPECT_FALSE(FileSystem::WriteAtomically(fs::path{}, "data"));
}

TEST_F(FileSystemTest, AtomicWritesAreMadePrivateToTheUser) {
    Write("private", "secret");
    struct stat info {};
    ASSERT_EQ(::stat(At("private").c_str(), &info), 0);
    // The mask keeps only the permission bits; 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
}

TEST_F(FileSystemTest, AppendMakesTheFileThenAddsToItsEnd) {
    ASSERT_TRUE(FileSystem::AppendText(At("log.txt"), "one\n"));
    ASSERT_TRUE(FileSystem::AppendBytes(At("log.txt"), std::vector<std::uint8_t>{'t', 'w', 'o'}));
    EXPECT_EQ(FileSystem::ReadAllText(At("log.txt")), "one\ntwo");

    // Appending creates a missing file but not a missing folder.
    EXPECT_FALSE(FileSystem::AppendText(At("missing/log.txt"), "x"));
}

TEST_F(FileSystemTest, ReadsOfWhatIsNotAReadableFileGiveNothing) {
    ASSERT_TRUE(FileSystem::CreateDirectories(At("folder")));
    // A folder and an absent file both give nullopt, which callers can tell apart from the empty
    // text of an empty file.
    for (const char* name : {"absent", "folder"}) {
        EXPECT_EQ(FileSystem::ReadAllBytes(At(name)), std::nullopt) << name;
        EXPECT_EQ(FileSystem::ReadAllText(At(name)), std::nullopt) << name;
        EXPECT_FALSE(FileSystem::FileExists(At(name))) << name;
    }
    EXPECT_EQ(FileSystem::FileSize(At("absent")), std::nullopt);
    EXPECT_EQ(FileSystem::LastWriteTime(At("absent")), std::nullopt);
}

TEST_F(FileSystemTest, ReadsLargeFilesWhole) {
    std::string large(300 * 1024, '\0');
    for (std::size_t index = 0; index < large.size(); ++index) {
        // The pattern repeats every 251 bytes, which does not divide the usual power-of-two buffer
        // sizes, so a block that is lost, repeated or swapped in these 307200 bytes changes the
        // content.
        large[index] = static_cast<char>(index % 251);
    }
    Write("large", large);
    EXPECT_EQ(FileSystem::ReadAllText(At("large")), large);
}

TEST_F(FileSystemTest, LastWriteTimeIsTheFilesModificationTime) {
    Write("dated", "x");
    constexpr std::time_t kSeconds = 1'564'012'800; // 2019-07-25 00:00 UTC
    constexpr long kNanoseconds = 250'000'000;
    // The first entry sets the access time and the second the modification time.
    const timespec times[2] = {{kSeconds, kNanoseconds}, {kSeconds, kNanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, At("dated").c_str(), times, 0), 0);

    // 250,000,000 nanoseconds are 250 milliseconds, so a result cut to whole seconds would fail.
    const auto expected = std::chrono::system_clock::time_point{std::chrono::seconds{kSeconds}} +
                          std::chrono::milliseconds{250};
    EXPECT_EQ(FileSystem::LastWriteTime(At("dated")), expected);
}

TEST_F(FileSystemTest, ListFilesGivesTheRegularFilesSortedByName) {
    // "b.txt" is written first, so the expected order cannot come from the order of creation.
    Write("b.txt", "b");
    Write("a.txt", "a");
    ASSERT_TRUE(FileSystem::CreateDirectories(At("sub")));
    Write("sub/inner.txt", "inner");

    EXPECT_EQ(Names(""), (std::vector<std::string>{"a.txt", "b.txt"}));
    // A missing folder, or a file in place of a folder, gives an empty list and no error.
    EXPECT_TRUE(Names("missing").empty());
    EXPECT_TRUE(Names("a.txt").empty());
}

TEST_F(FileSystemTest, CreateDirectoriesMakesParentsAndAcceptsExistingFolders) {
    EXPECT_TRUE(FileSystem::CreateDirectories(At("a/b/c")));
    EXPECT_TRUE(FileSystem::DirectoryExists(At("a/b/c")));
    EXPECT_TRUE(FileSystem::CreateDirectories(At("a/b/c")));

    Write("file", "x");
    // A file in the way is a failure, both as the last part of the path and as a parent.
    EXPECT_FALSE(FileSystem::CreateDirectories(At("file")));
    EXPECT_FALSE(FileSystem::CreateDirectories(At("file/below")));
}

TEST_F(FileSystemTest, DeleteFileRemovesFilesOnly) {
    Write("doomed", "x");
    ASSERT_TRUE(FileSystem::CreateDirectories(At("folder")));

    EXPECT_TRUE(FileSystem::DeleteFile(At("doomed")));
    EXPECT_FALSE(FileSystem::FileExists(At("doomed")));
    // Deleting a file that is already gone counts as success, so a repeated call does no harm.
    EXPECT_TRUE(FileSystem::DeleteFile(At("doomed")));

    // The folder is empty, and a plain remove call would delete it, so the function has to refuse
    // folders itself.
    EXPECT_FALSE(FileSystem::DeleteFile(At("folder")));
    EXPECT_TRUE(FileSystem::DirectoryExists(At("folder")));
}

TEST_F(FileSystemTest, DeleteDirectoryRemovesTheTreeButNotWhatLinksPointTo) {
    ASSERT_TRUE(FileSystem::CreateDirectories(At("tree/deep/deeper")));
    ASSERT_TRUE(FileSystem::CreateDirectories(At("outside")));
    Write("tree/deep/deeper/file", "x");
    Write("outside/kept", "kept");
    // The link lies inside the tree and points out of it. Deleting must remove the link without
    // following it, or "outside/kept" would be lost.
    fs::create_directory_symlink(At("outside"), At("tree/link"));

    EXPECT_TRUE(FileSystem::DeleteDirectory(At("tree")));
    EXPECT_FALSE(fs::exists(At("tree")));
    EXPECT_EQ(FileSystem::ReadAllText(At("outside/kept")), "kept");
    // As with files, a folder that is already gone counts as success.
    EXPECT_TRUE(FileSystem::DeleteDirectory(At("tree")));
}

TEST_F(FileSystemTest, DeleteDirectoryRefusesFilesAndAnEmptyPath) {
    Write("file", "x");
    EXPECT_FALSE(FileSystem::DeleteDirectory(At("file")));
    EXPECT_TRUE(FileSystem::FileExists(At("file")));

    EXPECT_FALSE(FileSystem::DeleteDirectory(fs::path{}));
}

TEST_F(FileSystemTest, MoveDirectoryRenamesAFolderOntoAFreeName) {
    ASSERT_TRUE(FileSystem::CreateDirectories(At("guest/inner")));
    Write("guest/inner/file", "data");
    ASSERT_TRUE(FileSystem::CreateDirectories(At("taken")));
    Write("plain", "x");

    // "taken" is an empty folder, which a POSIX rename would silently replace, so an existing
    // target has to be refused explicitly.
    EXPECT_FALSE(FileSystem::MoveDirectory(At("guest"), At("taken"))) << "the target exists";
    EXPECT_FALSE(FileSystem::MoveDirectory(At("missing"), At("free"))) << "no source";
    EXPECT_FALSE(FileSystem::MoveDirectory(At("plain"), At("free"))) << "a file is no folder";
    // The refused moves leave the source where it was, ready for the move that succeeds below.
    EXPECT_TRUE(FileSystem::DirectoryExists(At("guest")));

    EXPECT_TRUE(FileSystem::MoveDirectory(At("guest"), At("account")));
    EXPECT_FALSE(fs::exists(At("guest")));
    EXPECT_EQ(FileSystem::ReadAllText(At("account/inner/file")), "data");
}

} // namespace
} // namespace plat

/*
 * Runs PreferenceStore against real files in a temporary folder and checks what reaches the disk
 * and what a second store reads back from it. Most tests fill one store, save it, then open
 * another on the same path in place of an app restart. The fixture collects the stores' reports in
 * one list, so a test can demand silence or exactly one report. Further tests cover saving on
 * application events, files that cannot be read or replaced, and the shared store.
 */
#include "platform/io/PreferenceStore.h"

#include "platform/core/Application.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TemporaryDirectory.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, so no file carries over. Stores are locals of the test bodies and
// so go before reports_, which their report callback writes to through this.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // A store on the test's file that collects its reports; a new one stands for a restart of the app.
    [[nodiscard]] PreferenceStore Open() {
        return PreferenceStore{File(), [this](const std::string& message) { reports_.push_back(message); }};
    }

    // The "prefs" folder does not exist at first; either WriteFile or a store's Save has to create
    // it.
    [[nodiscard]] fs::path File() const { return folder_.Path() / "prefs" / PreferenceStore::kFileName; }

    [[nodiscard]] fs::path DamagedCopy() const {
        fs::path aside = File();
        // += joins the suffix to the file name without a separator, so the copy lies beside the
        // file and not in a folder below it.
        aside += PreferenceStore::kDamagedSuffix;
        return aside;
    }

    // Puts content on disk without going through a store. A failed ASSERT here ends this helper
    // but not the calling test.
    void WriteFile(std::string_view content) const {
        ASSERT_TRUE(FileSystem::CreateDirectories(File().parent_path()));
        ASSERT_TRUE(FileSystem::WriteAtomically(File(), content));
    }

    test::TemporaryDirectory folder_;
    std::vector<std::string> reports_;
};

TEST_F(PreferenceStoreTest, SavedValuesSurviveARestart) {
    {
        PreferenceStore store = Open();
        store.SetInt("datakey_100", 1);
        // The lowest int has no positive counterpart, so it would not survive being stored as a
        // sign and a magnitude of the same width.
        store.SetInt("negative", std::numeric_limits<int>::min());
        store.SetFloat("volume", 0.1F);
        store.SetString("datakey_51", R"({"id":"guest","name":"Zoë \"Z\""})");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore restarted = Open();
    EXPECT_EQ(restarted.GetInt("datakey_100"), 1);
    EXPECT_EQ(restarted.GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(restarted.GetFloat("volume"), 0.1F);
    EXPECT_EQ(restarted.GetString("datakey_51"), R"({"id":"guest","name":"Zoë \"Z\""})");
    EXPECT_TRUE(restarted.HasKey("empty"));
    // A stored empty text counts as a value: the default is for absent keys and keys of another
    // type.
    EXPECT_EQ(restarted.GetString("empty", "default"), "");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PreferenceStoreTest, FloatsThatJsonCannotWriteSurviveARestart) {
    {
        PreferenceStore store = Open();
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("up", std::numeric_limits<float>::infinity());
        store.SetFloat("down", -std::numeric_limits<float>::infinity());
        // The largest finite float must come back exactly; rounding it up while writing would turn
        // it into a value out of range when read.
        store.SetFloat("largest", std::numeric_limits<float>::max());
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore restarted = Open();
    // NaN compares unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(restarted.GetFloat("nan")));
    EXPECT_EQ(restarted.GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(restarted.GetFloat("down"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(restarted.GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    PreferenceStore store = Open();
    store.SetInt("number", 7);
    store.SetString("text", "7");

    EXPECT_EQ(store.GetInt("absent", 5), 5);
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetString("absent"), "");
    // Types are not converted into each other: the int 7 is not given as a float, and the text "7"
    // below is not parsed as an int.
    EXPECT_EQ(store.GetFloat("number", 2.5F), 2.5F);
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_EQ(store.GetInt("text", -1), -1);

    // A set with another type replaces the key.
    store.SetFloat("number", 1.5F);
    EXPECT_EQ(store.GetInt("number", -1), -1);
    EXPECT_EQ(store.GetFloat("number"), 1.5F);
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedToo) {
    {
        PreferenceStore store = Open();
        store.SetInt("kept", 1);
        store.SetInt("dropped", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("dropped");
        // Deleting an absent key must do no harm and must not stop the save that follows.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("dropped"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store = Open();
        EXPECT_TRUE(store.HasKey("kept"));
        EXPECT_FALSE(store.HasKey("dropped"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("kept"));
        ASSERT_TRUE(store.Save());
    }
    // An emptied store must overwrite the old file as well; otherwise "kept" would return with the
    // next start.
    EXPECT_FALSE(Open().HasKey("kept"));
}

TEST_F(PreferenceStoreTest, ChangesWithoutSaveAreNotWritten) {
    {
        PreferenceStore store = Open();
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("unsaved", 2);
    }
    const PreferenceStore restarted = Open();
    EXPECT_EQ(restarted.GetInt("saved"), 1);
    EXPECT_FALSE(restarted.HasKey("unsaved"));
}

// One application event and whether it must make an open store save. The notify pointers take
// lambdas without captures, which convert to plain function pointers.
struct LifecycleCase {
    const char* name;
    void (*notify)();
    bool saves;
};

// Found by GoogleTest through argument-dependent lookup, so that messages show the event's name
// instead of the raw bytes of the struct.
void PrintTo(const LifecycleCase& event, std::ostream* out) {
    *out << event.name;
}

class PreferenceStoreLifecycleTest : public PreferenceStoreTest,
                                     public ::testing::WithParamInterface<LifecycleCase> {};

// A quit or a trip to the background must not lose changed switches such as sound, music or call speed.
TEST_P(PreferenceStoreLifecycleTest, PauseAndQuitSaveTheChanges) {
    {
        PreferenceStore store = Open();
        store.SetInt("sound", 0);
        store.SetFloat("call speed", 1.5F);
        // Save is not called here, so the event is the one thing that can write the file before
        // the store goes out of scope.
        GetParam().notify();
    }
    const PreferenceStore restarted = Open();
    EXPECT_EQ(restarted.HasKey("sound"), GetParam().saves);
    // For "Resumed" nothing was written, so the new store has no such key and gives the default
    // 0.0F.
    EXPECT_EQ(restarted.GetFloat("call speed"), GetParam().saves ? 1.5F : 0.0F);
    EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, PreferenceStoreLifecycleTest,
    ::testing::Values(LifecycleCase{"Paused", [] { Application::NotifyPause(true); }, true},
                      LifecycleCase{"Quitting", [] { Application::NotifyQuitting(); }, true},
                      LifecycleCase{"Resumed", [] { Application::NotifyPause(false); }, false}),
    [](const ::testing::TestParamInfo<LifecycleCase>& event) { return std::string{event.param.name}; });

// The store's hold on application events must end with the store. The quit then neither reaches a
// destroyed object nor writes its unsaved value, so no file appears.
TEST_F(PreferenceStoreTest, AStoreGoneBeforeTheQuitIsNotSavedByIt) {
    {
        PreferenceStore store = Open();
        store.SetInt("sound", 0);
    }
    Application::NotifyQuitting();
    EXPECT_FALSE(FileSystem::FileExists(File()));
}

TEST_F(PreferenceStoreTest, OpeningRemovesTheTemporaryFilesOfSavesCutShort) {
    WriteFile(R"({"music": {"int": 1}})");
    // A leftover with the hidden name of a temporary file and content cut off in the middle of an
    // entry. The complete file beside it must be the one that is read.
    const fs::path leftOver = File().parent_path() / ".preferences.json.tmp-Ab12Cd";
    ASSERT_TRUE(FileSystem::WriteAtomically(leftOver, R"({"music": {"in)"));

    const PreferenceStore store = Open();
    EXPECT_EQ(store.GetInt("music"), 1);
    EXPECT_FALSE(FileSystem::FileExists(leftOver));
    // The exact list also rules out a damaged copy: the intact file was neither moved nor doubled.
    EXPECT_EQ(FileSystem::ListFiles(File().parent_path()), std::vector<fs::path>{File()});
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PreferenceStoreTest, ChangingAnExistingFileKeepsItsOtherKeys) {
    WriteFile(R"({"old": {"string": "value"}})");
    PreferenceStore store = Open();
    store.SetInt("new", 3);
    ASSERT_TRUE(store.Save());

    const PreferenceStore restarted = Open();
    EXPECT_EQ(restarted.GetString("old"), "value");
    EXPECT_EQ(restarted.GetInt("new"), 3);
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Each content breaks one rule, such as broken JSON, a top level that is not an object, two
    // types for one key or an unknown type. 4294967296 is 2^32 and beyond int, and 1e300 is beyond
    // float, whose limit is about 3.4e38. The last one has a valid entry beside a bad one and must
    // still be refused as a whole.
    const std::string damaged[] = {
        "",
        "{\"key\": {\"int\": 1}",
        "[1, 2]",
        R"({"key": 5})",
        R"({"key": {"int": 1, "string": "x"}})",
        R"({"key": {"bool": true}})",
        R"({"key": {"int": 4294967296}})",
        R"({"key": {"int": 1.5}})",
        R"({"key": {"float": 1e300}})",
        R"({"key": {"float": "many"}})",
        R"({"key": {"string": 3}})",
        R"({"good": {"int": 1}, "bad": {"int": "1"}})",
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        reports_.clear();
        // Replaces the file saved by the previous round, so each round opens nothing but its own
        // content.
        WriteFile(content);

        PreferenceStore store = Open();
        EXPECT_FALSE(store.HasKey("key"));
        EXPECT_FALSE(store.HasKey("good"));
        EXPECT_EQ(reports_.size(), 1U);
        // The copy of an earlier round must give way to the new one, and its content must be
        // unchanged byte for byte.
        EXPECT_EQ(FileSystem::ReadAllText(DamagedCopy()), content);
        EXPECT_FALSE(FileSystem::FileExists(File()));

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        // After the damaged file is moved away, the store must work as usual and its new file must
        // be readable.
        EXPECT_EQ(Open().GetInt("fresh"), 1);
    }
}

TEST_F(PreferenceStoreTest, SaveMakesTheFolderAndWritesOnlyWhenSomethingChanged) {
    PreferenceStore store = Open();
    // With nothing changed, Save succeeds without touching the disk, so neither the folder nor an
    // empty file appears.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(FileSystem::FileExists(File()));

    store.SetInt("key", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(FileSystem::FileExists(File()));
}

TEST_F(PreferenceStoreTest, FailedSaveIsReportedAndRetried) {
    // A folder in the file's place makes the save fail without relying on permissions, which a
    // privileged user would bypass.
    ASSERT_TRUE(FileSystem::CreateDirectories(File()));
    PreferenceStore store = Open();
    store.SetInt("key", 1);

    EXPECT_FALSE(store.Save());
    // The count covers the opening as well as the save: together they may report once.
    ASSERT_EQ(reports_.size(), 1U);
    EXPECT_NE(reports_[0].find(File().string()), std::string::npos) << reports_[0];

    ASSERT_TRUE(FileSystem::DeleteDirectory(File()));
    // Nothing was set since the failure, so the change must still count as unsaved. Had the failed
    // save cleared that mark, this call would succeed without writing and the key would be missing
    // below.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Open().GetInt("key"), 1);
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsSavedWithReplacements) {
    PreferenceStore store = Open();
    // The byte 0xff never occurs in UTF-8. It is saved as U+FFFD, so one byte comes back as the
    // three bytes EF BF BD and the rest of the text stays.
    store.SetString("name", "bad \xff byte");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Open().GetString("name"), "bad \xEF\xBF\xBD byte");
}

// The shared store of an earlier test is not the one of this test's data root.
using PreferenceStoreSharedTest = test::HeadlessWorld;

TEST_F(PreferenceStoreSharedTest, LivesInTheDataRoot) {
    const test::TemporaryDirectory root;
    AppPaths::SetDataRoot(root.Path());
    // Drops a shared store left by an earlier test, which would still point at another folder.
    // This must come before the first Shared() call here.
    PreferenceStore::ResetShared();
    PreferenceStore& shared = PreferenceStore::Shared();
    EXPECT_EQ(shared.FilePath(), root.Path() / PreferenceStore::kFileName);
    EXPECT_EQ(&shared, &PreferenceStore::Shared());

    shared.SetString("datakey_51", "login");
    ASSERT_TRUE(shared.Save());
    // A separate store on the same path reads the file itself, so the value cannot come from the
    // shared store's memory.
    EXPECT_EQ(PreferenceStore{root.Path() / PreferenceStore::kFileName}.GetString("datakey_51"), "login");
    // The data root is process-wide, so it is put back before later tests can meet this test's
    // folder.
    AppPaths::Reset();
}

} // namespace
} // namespace plat

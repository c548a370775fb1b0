/*
 * Checks that file access times, stored by name, neither overwrite a preference of the same name
 * nor accept names that could act as paths.
 */
#include "framework/ProjectCommonFunction.h"

#include "platform/io/AppPaths.h"
#include "platform/io/PreferenceStore.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

TEST(ProjectCommonFunctionTest, AccessRecordsCannotTouchOtherPreferences) {
    plat::test::TemporaryDirectory root;
    plat::AppPaths::SetDataRoot(root.Path());
    plat::PreferenceStore::Shared().SetString("datakey_51", "login record");
    ProjectCommonFunction::SetFileLastAccessTime("datakey_51", 5);
    EXPECT_EQ(plat::PreferenceStore::Shared().GetString("datakey_51"), "login record");
    EXPECT_EQ(ProjectCommonFunction::GetFileLastAccessTime("datakey_51"), 5);

    // Empty names and names with separators or ".." are ignored on writing, so reading them back
    // gives 0 and not 9.
    for (const char* unsafe : {"", "../x", "a/b", "a\\b", ".."}) {
        ProjectCommonFunction::SetFileLastAccessTime(unsafe, 9);
        EXPECT_EQ(ProjectCommonFunction::GetFileLastAccessTime(unsafe), 0) << unsafe;
    }
}

} // namespace
} // namespace bingo::test

/*
 * Checks screen templates against the bindings compiled from them and expects a list of findings,
 * empty when both agree. One test walks the packaged templates and pairs each with its manifest by
 * template name. The fixture tests compile bindings from an unedited JSON document, edit that
 * document in memory and lint it again, so the compiled side stays as it was while the template
 * moves on. Component types must be registered before templates are checked, which the base
 * fixture does in its constructor.
 */
#include "tools/binding_gen/TemplateLint.h"

#include "data/net/NetComponents.h"
#include "framework/FrameworkComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateParser.h"
#include "progress/ProgressComponents.h"
#include "round/RoundComponents.h"
#include "session/SessionComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "tools/binding_gen/BindingCollector.h"
#include "tools/binding_gen/BindingManifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools {

// googletest finds this by argument-dependent lookup, so it stays outside the unnamed namespace. A
// failed comparison then prints each finding as template:path: problem.
void PrintTo(const LintFinding& finding, std::ostream* out) {
    *out << finding.templateName << ":" << finding.path << ": " << finding.problem;
}

namespace {

// Binary mode keeps the bytes as stored, with no line-end conversion.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TemplateLintTest : public ::testing::Test {
protected:
    // The component types the game registers at start-up that the packaged templates carry.
    TemplateLintTest() {
        // googletest builds a new fixture for every test, so these functions run several times in
        // one process and must tolerate repeats.
        plat::anim::RegisterAnimComponents();
        RegisterFrameworkComponents();
        RegisterToolkitComponents();
        RegisterNetComponents();
        RegisterRoundComponents();
        RegisterSessionComponents();
        RegisterProgressComponents();
    }
};

// Every packaged screen template against the bases compiled from it.
TEST_F(TemplateLintTest, PackagedTemplatesMatchTheirCompiledBindings) {
    const std::filesystem::path folder = std::filesystem::path(BINGO_SOURCE_ASSETS) / "Prefabs/UIPrefabs";
    const std::string_view extension = plat::ui::Template::kExtension;
    const auto manifests = BindingManifest::ReadFolder(BINGO_BINDINGS_DIR);
    std::vector<LintFinding> findings;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string fileName = entry.path().filename().string();
        if (!fileName.ends_with(extension)) {
            continue;
        }
        // Cutting the extension off the file name leaves the template name, which is the key for
        // finding the manifest below.
        const std::string name = fileName.substr(0, fileName.size() - extension.size());
        const auto root = plat::ui::TemplateParser::Parse(ReadText(entry.path()), name);
        const auto manifest = std::ranges::find(manifests, name, &TemplateBindings::templateName);
        // The assertion has to stop the test here, since the iterator is dereferenced next.
        ASSERT_NE(manifest, manifests.end()) << name << " has no compiled bindings";
        const auto found = TemplateLint::Check(root, *manifest);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    // Findings of all files are gathered first, so one failure lists them all. Comparing with an
    // empty vector, instead of asking empty(), makes googletest print them.
    EXPECT_EQ(findings, std::vector<LintFinding>{});
}

class FixtureLint : public TemplateLintTest {
protected:
    FixtureLint() : document(nlohmann::json::parse(ReadText(BINGO_FIXTURE_TEMPLATE))) {
        // Without its controller, whose registration depends on which tests ran before in this process.
        document["components"] = nlohmann::json::array();
        // Collected once, before a test edits the document; it stands for the bindings already
        // compiled. Parse reads document, which is therefore declared and initialised first.
        compiled = BindingCollector::Collect(Parse());
    }

    // Parses the document as it is now, so each call sees the edits made so far.
    [[nodiscard]] plat::ui::TemplateNode Parse() const {
        return plat::ui::TemplateParser::Parse(document.dump(), "BindingFixture");
    }

    nlohmann::json document;
    TemplateBindings compiled;
};

TEST_F(FixtureLint, ReportsBindingsTheEditedTemplateNoLongerHas) {
    // The unedited template must be clean, otherwise the findings below could not be put down to
    // the edits.
    EXPECT_TRUE(TemplateLint::Check(Parse(), compiled).empty());

    // Children 0, 3 and 4 are Close, RewardItem and BaseInformation. Renaming BaseInformation
    // breaks two bindings, the screen's field and the root of the sub-panel's own tree. TipText
    // keeps its path but loses its Text, which gives a different message. The expected order is
    // the screen's fields, its item binders, then the next tree.
    document["children"][0]["name"] = "CloseButton";
    document["children"][3]["children"][0]["components"] = nlohmann::json::array();
    document["children"][4]["name"] = "Profile";
    const std::vector<LintFinding> expected{
        {"BindingFixture", "Close", "BindingFixtureCtrl_Base::_close binds a path that does not resolve"},
        {"BindingFixture", "BaseInformation",
         "BindingFixtureCtrl_Base::_baseInformation binds a path that does not resolve"},
        {"BindingFixture", "RewardItem/TipText",
         "BindingFixtureCtrl_Base::RewardItem_IC::tipText needs a Text"},
        {"BindingFixture", "BaseInformation", "BaseInformationCtrl_Base binds a root that does not resolve"},
    };
    EXPECT_EQ(TemplateLint::Check(Parse(), compiled), expected);
}

TEST_F(FixtureLint, ReportsEveryUnregisteredComponentByPath) {
    // Child 1 of Content is Title, after Progress. The type is added to the components already
    // there, and only the new one may be reported.
    document["children"][1]["children"][1]["components"].push_back({{"type", "Sparkle"}});
    const std::vector<LintFinding> expected{
        {"BindingFixture", "Content/Title", "component type \"Sparkle\" is not registered"}};
    EXPECT_EQ(TemplateLint::CheckComponents(Parse()), expected);
}

} // namespace
} // namespace bingo::tools

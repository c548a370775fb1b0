#pragma once

#include "framework/AppConfigs.h"
#include "platform/io/AppPaths.h"
#include "tests/support/HeadlessGame.h"
#include "tools/roundsim/ChainChecker.h"
#include "tools/roundsim/RoundSimOptions.h"
#include "tools/roundsim/TraceChecker.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools::test {

// A fresh game for the simulator to play in: its data root, singletons and engine, the packaged assets,
// and a console that reports errors only.
class RoundSimFixture : public bingo::test::HeadlessGame {
protected:
    RoundSimFixture() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        AppConfigs::logLevel = MyLogLevel::Error;
    }
};

// One line per fault of the round's part and of its post-round chain, for a readable failure.
inline std::string FaultsOf(const std::string& line) {
    std::string text;
    for (const auto& check : {&TraceChecker::Check, &ChainChecker::Check}) {
        for (const std::string& fault : check(line)) {
            text += fault + "\n";
        }
    }
    return text;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A program's standard output and exit status.
struct ProgramRun {
    std::string output;
    int status = -1;
};

inline ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    run.status = pclose(pipe);
    return run;
}

} // namespace bingo::tools::test

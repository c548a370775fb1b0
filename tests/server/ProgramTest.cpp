/*
 * Starts the real server program as a child process, reads its ports from its output, talks to it
 * over the game port and then stops it with a signal. The test runs once for SIGINT and once for
 * SIGTERM.
 */
#include "data/net/NetMessage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestClient.h"

#include <csignal>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

// The program with its data in the folder and every port chosen by the system.
class ServerProcess : public plat::test::ChildProcess {
public:
    explicit ServerProcess(const std::string& dataFolder)
        : ChildProcess({BINGO_SERVER_PATH, "--port", "0", "--web-port", "0", "--res-port", "0", "--data",
                        dataFolder}) {}
};

// Expects three lines of the form name, word, port, in any order. A port that cannot be parsed
// stays 0 and fails the checks above zero; a name that was not printed makes at() throw.
std::map<std::string, int> ReadPorts(ServerProcess& process) {
    std::map<std::string, int> ports;
    for (int line = 0; line < 3; ++line) {
        std::istringstream words(process.ReadLine());
        std::string name;
        std::string word;
        int port = 0;
        words >> name >> word >> port;
        ports[name] = port;
    }
    return ports;
}

class ProgramTest : public ::testing::TestWithParam<int> {};

TEST_P(ProgramTest, ReportsItsPortsAnswersHeartbeatsAndStopsCleanlyOnTheSignal) {
    plat::test::TemporaryDirectory folder;
    ServerProcess process((folder.Path() / "data").string());
    const std::map<std::string, int> ports = ReadPorts(process);
    ASSERT_GT(ports.at("game"), 0);
    ASSERT_GT(ports.at("web"), 0);
    ASSERT_GT(ports.at("resource"), 0);
    {
        TestClient client(static_cast<std::uint16_t>(ports.at("game")));
        EXPECT_EQ(client.Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);
        (void)client.Ask(NetMessage::Register, JsonObject{{"UniqueId", "ann"}});
    }
    const int status = process.StopWith(GetParam());
    // WIFEXITED is false when the signal itself kills the process, so the program must catch the
    // signal and return 0 on its own.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "accounts.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(StopSignals, ProgramTest, ::testing::Values(SIGINT, SIGTERM));

} // namespace

} // namespace bingo::server::test

#include "data/net/NetMessage.h"
#include "tests/server/TestClient.h"
#include "tests/support/TemporaryDirectory.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bingo::server::test {

namespace {

// The program, started with its output on a pipe; ended by a signal.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& dataFolder) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> arguments{BINGO_SERVER_PATH, "--port", "0",      "--web-port", "0",
                                           "--res-port",      "0",      "--data", dataFolder};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, BINGO_SERVER_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output_ = fdopen(pipeEnds[0], "r");
        if (spawned != 0 || output_ == nullptr) {
            throw std::runtime_error("cannot start bingo-server");
        }
    }

    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) {
            fclose(output_);
        }
    }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The next line of its output; empty at its end.
    std::string ReadLine() {
        char line[256];
        return fgets(line, sizeof line, output_) != nullptr ? std::string(line) : std::string();
    }

    // Sends the signal and answers the exit status.
    int StopWith(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
};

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
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "accounts.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(StopSignals, ProgramTest, ::testing::Values(SIGINT, SIGTERM));

} // namespace

} // namespace bingo::server::test

// The game server's round ticks while clients register, each registration a new account stored on disk: at
// 50 registrations a second, the 99th percentile of a tick's delay (from its call to its return, the wait for
// the server's lock included) stays within 1 ms. The baseline is the plain form under the same load: each
// registration's three writes committed one by one, under the one lock the ticks take.

#include "bench/support/BenchGoals.h"
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/NetMessage.h"
#include "data/net/StringPayload.h"
#include "server/AccountStore.h"
#include "server/GameServer.h"
#include "server/SqliteStatement.h"
#include "server/SteadyServerClock.h"
#include "tests/support/TemporaryDirectory.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bingo::server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kRegistrationPeriod{20}; // 50 a second
constexpr std::chrono::milliseconds kTickPeriod{5};          // as `bingo-server` ticks
constexpr std::chrono::seconds kLoadTime{2};
constexpr std::chrono::seconds kGiveUp{10};
constexpr double kPercentile = 0.99;

std::string UniqueId(int index) {
    return "bench-" + std::to_string(index);
}

// Registers one account after another every kRegistrationPeriod on a thread of its own while this thread
// calls the tick every kTickPeriod for kLoadTime; answers how long each tick call took, in ms.
std::vector<double> TickDelaysWhileRegistering(const std::function<void()>& tick,
                                               const std::function<void(int index)>& registerOne) {
    const Clock::time_point start = Clock::now();
    std::jthread registering([&](std::stop_token stop) {
        for (int index = 0; !stop.stop_requested(); ++index) {
            std::this_thread::sleep_until(start + index * kRegistrationPeriod);
            registerOne(index);
        }
    });
    std::vector<double> delays;
    for (Clock::time_point due = start + kTickPeriod; due < start + kLoadTime; due += kTickPeriod) {
        std::this_thread::sleep_until(due);
        const Clock::time_point called = Clock::now();
        tick();
        delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - called).count());
    }
    return delays;
}

void ReportDelays(benchmark::State& state, std::vector<double> delays) {
    std::ranges::sort(delays);
    const auto rank = static_cast<std::size_t>(std::ceil(kPercentile * static_cast<double>(delays.size())));
    state.counters["tick_p99_ms"] = delays[rank - 1];
    state.counters["tick_max_ms"] = delays.back();
}

// A client connection that sends registrations and never reads the replies, which are few and small.
class RegisteringClient {
public:
    explicit RegisteringClient(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket_);
            throw std::runtime_error("cannot connect to the game server");
        }
    }
    ~RegisteringClient() { ::close(socket_); }

    RegisteringClient(const RegisteringClient&) = delete;
    RegisteringClient& operator=(const RegisteringClient&) = delete;

    void Register(const std::string& uniqueId) const {
        const auto payload = StringPayload::Encode("{\"UniqueId\":\"" + uniqueId + "\",\"UserType\":1}");
        const auto frame = NetFrame::Encode(
            MessageBody{static_cast<std::uint16_t>(NetMessage::Register), payload->payload}.ToBytes());
        if (::send(socket_, frame->data(), frame->size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(frame->size())) {
            throw std::runtime_error("the game server closed the connection");
        }
    }

private:
    int socket_;
};

void BM_GameServerTicksWhileRegistering(benchmark::State& state) {
    for (auto _ : state) {
        const plat::test::TemporaryDirectory folder;
        GameServerSettings settings;
        settings.port = 0;
        settings.dataFolder = folder.Path();
        settings.levels = {1, 2, 3, 4, 5, 6};
        GameServer server(settings, std::make_shared<SteadyServerClock>());
        const RegisteringClient client(server.Start());
        int registered = 0;

        std::vector<double> delays = TickDelaysWhileRegistering([&server] { server.Tick(); },
                                                                [&](int index) {
                                                                    client.Register(UniqueId(index));
                                                                    registered = index + 1;
                                                                });

        // Every registration sent is stored, or the load was not what it says.
        const Clock::time_point giveUp = Clock::now() + kGiveUp;
        while (!server.FindAccount(UniqueId(registered - 1)) && Clock::now() < giveUp) {
            std::this_thread::sleep_for(kTickPeriod);
        }
        if (!server.FindAccount(UniqueId(registered - 1))) {
            state.SkipWithError("the registrations were not stored");
            return;
        }
        state.counters["registrations"] = registered;
        ReportDelays(state, std::move(delays));
    }
}
BENCHMARK(BM_GameServerTicksWhileRegistering)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The plain form: the store's three writes of a registration, each committed on its own, under the lock that
// the ticks take too.
class LockedCommits {
public:
    explicit LockedCommits(const std::filesystem::path& folder) {
        const std::string file = (folder / AccountStore::kFileName).string();
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open(file.c_str(), &raw);
        database_.reset(raw);
        if (opened != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file);
        }
        SqliteStatement(database_.get(), "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                         " uniqueId TEXT NOT NULL UNIQUE, gameId TEXT UNIQUE, name TEXT)")
            .Run();
    }

    void Register(const std::string& uniqueId) {
        const std::lock_guard lock(mutex_);
        SqliteStatement(database_.get(), "INSERT INTO accounts (uniqueId) VALUES (?1)")
            .Bind(1, uniqueId)
            .Run();
        SqliteStatement(database_.get(), "UPDATE accounts SET gameId = ?1 WHERE uniqueId = ?1")
            .Bind(1, uniqueId)
            .Run();
        SqliteStatement(database_.get(), "UPDATE accounts SET name = ?1 WHERE gameId = ?1")
            .Bind(1, uniqueId)
            .Run();
    }

    void Tick() { const std::lock_guard lock(mutex_); }

private:
    std::mutex mutex_;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, &sqlite3_close};
};

void BM_PlainTicksBehindLockedCommits(benchmark::State& state) {
    for (auto _ : state) {
        const plat::test::TemporaryDirectory folder;
        LockedCommits server(folder.Path());
        ReportDelays(state,
                     TickDelaysWhileRegistering([&server] { server.Tick(); },
                                                [&server](int index) { server.Register(UniqueId(index)); }));
    }
}
BENCHMARK(BM_PlainTicksBehindLockedCommits)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bingo::server

int main(int argc, char** argv) {
    bench::AddCounterGoal("round ticks' p99 delay under 50 registrations a second, ms",
                          "BM_GameServerTicksWhileRegistering/iterations:1/real_time", "tick_p99_ms",
                          bench::Bound::AtMost, 1.0);
    return bench::RunWithGoals(argc, argv);
}

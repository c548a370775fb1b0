/*
 * Checks the signals that tell other parts of the program when an account opens and closes. Opened
 * is raised once the file has been read, closing while the store can still be written and before
 * Close saves. A subscriber can therefore load its state in the one and store it in the other. The
 * last tests use a signal on its own, for how listeners are compared, removed and kept apart from
 * each other's exceptions.
 */
#include "data/storage/AccountSignal.h"

#include "tests/data/storage/AccountStoreFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Store = AccountDataManager;

// A subsystem with per-account state, as the subscribers will be.
class AccountStateHolder {
public:
    // Reads from the store while the signal is raised, so it works only if the account's data is
    // already loaded.
    void OnOpened(const std::string& userId) {
        events.push_back("opened " + userId);
        loaded = Store::GetLong("state", 0);
    }
    // Sets without saving and relies on Close to write the value, which works only if the signal
    // comes before that save.
    void OnClosing(const std::string& userId) {
        events.push_back("closing " + userId);
        Store::SetLong("state", loaded + 1, false);
    }

    std::vector<std::string> events;
    std::int64_t loaded = 0;
};

class AccountSignalTest : public AccountStoreFixture {
protected:
    // A failed ASSERT here leaves only this function, not the test that called it.
    void Subscribe() {
        ASSERT_TRUE(Store::AccountOpened().Add(
            AccountSignal::Listener::Bind<&AccountStateHolder::OnOpened>(holder_)));
        ASSERT_TRUE(Store::AccountClosing().Add(
            AccountSignal::Listener::Bind<&AccountStateHolder::OnClosing>(holder_)));
    }

    AccountStateHolder holder_;
};

// The first open finds nothing and loads 0, closing stores 1, and Close(true) writes it. The
// second open reads that 1 back.
TEST_F(AccountSignalTest, SubscribersSeeTheOpenStoreOnOpenAndBeforeTheCloseSaves) {
    Subscribe();

    Open("a");
    Store::Close(true);
    Open("a");

    EXPECT_EQ(holder_.events, (std::vector<std::string>{"opened a", "closing a", "opened a"}));
    EXPECT_EQ(holder_.loaded, 1); // written by the closing listener and saved by Close
}

// While "a" is open, neither another account nor an id with a path in it is opened, so nothing is
// raised. The second Close finds no account and stays silent too.
TEST_F(AccountSignalTest, IgnoredOrRefusedCallsRaiseNothing) {
    Store::Close(true);
    Open("a");
    Subscribe();

    Open("b");
    Store::Init("../b", {});
    EXPECT_TRUE(holder_.events.empty());

    Store::Close(false);
    Store::Close(false);
    EXPECT_EQ(holder_.events, (std::vector<std::string>{"closing a"}));
}

// The holder subscribes after the open, so its loaded value is 0 and its closing listener stores 1
// over the 5. DeleteAll must drop that as well, which is why the reopened account gives 0. Clearn
// closes without reopening, so closing is the last event.
TEST_F(AccountSignalTest, DeleteAllAndClearnCloseAndReopenThroughTheSignals) {
    Open("a");
    Store::SetLong("state", 5, true);
    Subscribe();

    Store::DeleteAll();
    EXPECT_EQ(holder_.events, (std::vector<std::string>{"closing a", "opened a"}));
    EXPECT_EQ(holder_.loaded, 0);

    Store::Clearn();
    EXPECT_EQ(holder_.events.back(), "closing a");
    EXPECT_FALSE(Store::isInit());
}

// Two listeners bound to the same method and object are equal. A separately built one is therefore
// refused as a duplicate and can also remove the first.
TEST_F(AccountSignalTest, ListenersAreFoundByEqualityAndNotDoubled) {
    AccountSignal signal;
    const auto listener = AccountSignal::Listener::Bind<&AccountStateHolder::OnOpened>(holder_);

    EXPECT_FALSE(signal.Add(nullptr));
    EXPECT_TRUE(signal.Add(listener));
    EXPECT_FALSE(signal.Add(AccountSignal::Listener::Bind<&AccountStateHolder::OnOpened>(holder_)));
    EXPECT_EQ(signal.Count(), 1U);

    EXPECT_TRUE(signal.Remove(AccountSignal::Listener::Bind<&AccountStateHolder::OnOpened>(holder_)));
    EXPECT_FALSE(signal.Remove(listener));
    signal.Raise("a");
    EXPECT_TRUE(holder_.events.empty());
}

TEST_F(AccountSignalTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    AccountSignal signal;
    std::vector<std::string> calls;
    ASSERT_TRUE(signal.Add([&calls](const std::string&) {
        calls.emplace_back("first");
        throw std::runtime_error("listener failed");
    }));
    // A listener that unsubscribes itself meanwhile does not disturb the others.
    AccountSignal::Listener self;
    // Declared first and assigned afterwards, because the lambda captures self by reference to
    // remove its own listener.
    self = AccountSignal::Listener([&](const std::string&) {
        calls.emplace_back("second");
        signal.Remove(self);
    });
    ASSERT_TRUE(signal.Add(self));
    ASSERT_TRUE(signal.Add([&calls](const std::string& id) { calls.push_back("third " + id); }));

    signal.Raise("a");
    signal.Raise("b");

    // "second" is missing from the second round because it removed itself in the first, and
    // "third" still ran in that same round. "first" throws both times and stays subscribed, which
    // gives two logged exceptions.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third a", "first", "third b"}));
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 2U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "listener failed"));
}

} // namespace
} // namespace bingo::test

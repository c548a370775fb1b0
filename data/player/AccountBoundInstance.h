#pragma once

#include "data/storage/AccountDataManager.h"
#include "data/storage/AccountSignal.h"
#include "framework/Util.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace bingo {

// The process-wide instance of one piece of per-account state, loaded on first use. An instance is kept only
// when it was made while an account store is open: one made with the store closed holds defaults, not the
// player's data, so it is handed out for that use alone (and an error logged) instead of being kept and
// later saved over the real data. Main thread only.
template <class T>
class AccountBoundInstance {
public:
    // What becomes of the kept instance when the account store closes.
    enum class OnAccountClose {
        Keep, // the owner drops it itself
        Drop  // per-account state derived from the store: the next use loads it from the next account
    };

    AccountBoundInstance(std::string_view name, OnAccountClose onClose) : name_(name), onClose_(onClose) {}
    AccountBoundInstance(const AccountBoundInstance&) = delete;
    AccountBoundInstance& operator=(const AccountBoundInstance&) = delete;
    ~AccountBoundInstance() = default;

    // The kept instance, else the one load() makes (see above). An exception of load() keeps nothing.
    template <std::invocable Load>
    [[nodiscard]] std::shared_ptr<T> Get(Load&& load) {
        if (instance_) {
            return instance_;
        }
        std::shared_ptr<T> made = std::invoke(std::forward<Load>(load));
        if (!AccountDataManager::isInit()) {
            Util::LogError(name_ +
                           " was read while no account is open: its defaults are used once, not kept");
            return made;
        }
        Keep(made);
        return made;
    }

    // The kept instance; null when there is none.
    [[nodiscard]] const std::shared_ptr<T>& Kept() const { return instance_; }

    // Keeps the instance whether or not an account is open (it replaces the player's data on purpose).
    void Keep(std::shared_ptr<T> instance) {
        instance_ = std::move(instance);
        if (instance_ && onClose_ == OnAccountClose::Drop) {
            static_cast<void>(AccountDataManager::AccountClosing().Add(
                AccountSignal::Listener::Bind<&AccountBoundInstance::OnAccountClosing>(*this)));
        }
    }

    void Drop() { instance_.reset(); }

private:
    void OnAccountClosing(const std::string& /*userId*/) { Drop(); }

    std::string name_;
    OnAccountClose onClose_;
    std::shared_ptr<T> instance_;
};

} // namespace bingo

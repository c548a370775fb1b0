/*
 * Holds the open account's events in memory and stores them as one block of bytes under a single
 * key of AccountDataManager. Awake loads the block and subscribes to the account signals; from
 * then on an opening account reloads the list and a closing one clears it. Adding and removing
 * change only memory unless isSave is set, so a change that no later save picks up is lost when
 * the account closes. ReadEventData and SaveEventData must agree on the block's layout.
 */
#include "data/storage/CanSaveEventManager.h"

#include "data/storage/AccountDataManager.h"
#include "data/storage/AccountSignal.h"
#include "framework/Util.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace bingo {
namespace {

// The stored block: the last id and the count, then per item its id, its type and its data's count.
constexpr std::size_t kStoredHeadBytes = 2 * sizeof(std::int32_t);
constexpr std::size_t kStoredItemBytes = 2 * sizeof(std::int32_t) + sizeof(std::uint16_t);

} // namespace

void CanSaveEventManager::Awake() {
    // An account may already be open, with its signal raised before this object subscribed, so the
    // list is read once here.
    ReadEventData();
    std::ignore = AccountDataManager::AccountOpened().Add(OpenedListener());
    std::ignore = AccountDataManager::AccountClosing().Add(ClosingListener());
}

void CanSaveEventManager::OnDestroy() {
    // A freshly bound delegate equals the one Awake added, so it is found again; left subscribed,
    // it would keep pointing at this object.
    std::ignore = AccountDataManager::AccountOpened().Remove(OpenedListener());
    std::ignore = AccountDataManager::AccountClosing().Remove(ClosingListener());
}

void CanSaveEventManager::AddEvent(std::int32_t type, std::string data, bool isSave) {
    // Checked before the id advances, so a refused event uses up no id. A block of exactly
    // kMaxRunBytes is still accepted.
    if (StoredSize() + kStoredItemBytes + data.size() > ByteBuffer::kMaxRunBytes) {
        Util::LogError("CanSaveEventManager: the pending events would be too long to store; no event added");
        return;
    }
    // Ids wrap around rather than overflow.
    nowEventId_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(nowEventId_) + 1U);
    saveEventList_.emplace_back(nowEventId_, type, std::move(data));
    if (isSave) {
        SaveEventData();
    }
}

void CanSaveEventManager::RemoveEvent(std::int32_t id, bool isSave) {
    SomeExtend::RemoveBy(saveEventList_, [id](const CanSaveEventItem& item) { return item.id == id; });
    if (isSave) {
        SaveEventData();
    }
}

void CanSaveEventManager::RemoveEvents(std::int32_t type, bool isSave) {
    SomeExtend::RemoveBy(saveEventList_, [type](const CanSaveEventItem& item) { return item.type == type; });
    if (isSave) {
        SaveEventData();
    }
}

std::optional<CanSaveEventItem> CanSaveEventManager::GetEvent(std::int32_t type, bool isRemove, bool isSave) {
    // Removals can reorder the list, so the first match need not be the oldest event.
    const auto found = std::ranges::find(saveEventList_, type, &CanSaveEventItem::type);
    if (found == saveEventList_.end()) {
        return std::nullopt;
    }
    // Copied before the removal, which shifts or erases the element found points to.
    CanSaveEventItem event = *found;
    if (isRemove) {
        RemoveEvent(event.id, isSave);
    }
    return event;
}

std::vector<CanSaveEventItem> CanSaveEventManager::GetEvents(std::int32_t type, bool isRemove, bool isSave) {
    std::vector<CanSaveEventItem> events;
    std::ranges::copy_if(saveEventList_, std::back_inserter(events),
                         [type](const CanSaveEventItem& item) { return item.type == type; });
    // RemoveEvents would store the list even with nothing to remove, so it is skipped when no
    // event matched.
    if (!events.empty() && isRemove) {
        RemoveEvents(type, isSave);
    }
    return events;
}

bool CanSaveEventManager::CheckHaveEvent(std::int32_t type) const {
    return std::ranges::find(saveEventList_, type, &CanSaveEventItem::type) != saveEventList_.end();
}

void CanSaveEventManager::ReadEventData() {
    // Resetting first means that an account with no stored block starts empty, and its first event
    // gets id 1.
    saveEventList_.clear();
    nowEventId_ = 0;
    std::optional<std::vector<std::uint8_t>> stored =
        AccountDataManager::GetBytes(kSaveDataKey, std::nullopt);
    if (!stored) {
        return;
    }
    ByteBuffer buffer(std::move(*stored));
    try {
        nowEventId_ = buffer.ReadInt();
        const std::int32_t count = buffer.ReadInt();
        for (std::int32_t index = 0; index < count; ++index) {
            // An item that ends early throws before it joins the list, so only whole events stay:
            // a count of 3 with the third cut short leaves 2. A negative count reads none.
            saveEventList_.emplace_back(buffer);
        }
    } catch (const ByteBuffer::EndOfDataError&) {
        Util::LogError("CanSaveEventManager: the stored pending events end early; kept the " +
                       std::to_string(saveEventList_.size()) + " events before the damage");
    }
}

void CanSaveEventManager::SaveEventData() {
    ByteBuffer buffer;
    // Written even when the list is empty, so that ids continue from the last one after a restart
    // instead of being given out again.
    buffer.WriteInt(nowEventId_);
    buffer.WriteInt(static_cast<std::int32_t>(saveEventList_.size()));
    for (const CanSaveEventItem& item : saveEventList_) {
        // AddEvent keeps the whole block within what one stored value holds.
        std::ignore = item.SaveData(buffer);
    }
    AccountDataManager::SetBytes(kSaveDataKey, buffer.ToBytes(), true);
}

// Two events with 5 and 0 bytes of data take 8 + (10 + 5) + 10 = 33 bytes. The sizes must follow
// what SaveEventData writes, because AddEvent relies on them for its limit.
std::size_t CanSaveEventManager::StoredSize() const {
    std::size_t size = kStoredHeadBytes;
    for (const CanSaveEventItem& item : saveEventList_) {
        size += kStoredItemBytes + item.data.size();
    }
    return size;
}

AccountSignal::Listener CanSaveEventManager::OpenedListener() {
    return AccountSignal::Listener::Bind<&CanSaveEventManager::OnAccountOpened>(*this);
}

AccountSignal::Listener CanSaveEventManager::ClosingListener() {
    return AccountSignal::Listener::Bind<&CanSaveEventManager::OnAccountClosing>(*this);
}

void CanSaveEventManager::OnAccountOpened(const std::string& /*userId*/) {
    ReadEventData();
}

void CanSaveEventManager::OnAccountClosing(const std::string& /*userId*/) {
    // Only memory is cleared. Calling SaveEventData after this would replace the account's stored
    // events with an empty list.
    saveEventList_.clear();
    nowEventId_ = 0;
}

} // namespace bingo

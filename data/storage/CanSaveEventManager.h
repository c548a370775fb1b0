#pragma once

#include "data/storage/AccountSignal.h"
#include "data/storage/CanSaveEventItem.h"
#include "framework/SingleObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The persistent list of pending events of the open account: things that happened and still have to be
// acted on after a restart (a level reached, a bet paid for a round that never ran). The list is one byte
// value of the account store: the last id given out, the count, then the items. It is read when the manager
// is made and again whenever an account opens, and dropped when the account closes, so each account keeps
// its own events. Main thread only.
class CanSaveEventManager : public SingleObject<CanSaveEventManager> {
public:
    static constexpr std::string_view kSaveDataKey = "CanSaveEventManager_DataKey";

    // Appends an event with the next id; with isSave the list is stored. An event that would make the list
    // too long for one stored value (ByteBuffer::kMaxRunBytes) is refused with an error log.
    void AddEvent(std::int32_t type, std::string data, bool isSave);
    // Removes the events with the id by swapping each to the tail (the others do not keep their order);
    // with isSave the list is stored, also when nothing was removed.
    void RemoveEvent(std::int32_t id, bool isSave);
    // Removes every event of the type, as RemoveEvent does.
    void RemoveEvents(std::int32_t type, bool isSave);
    // The first event of the type in the list's order; removed (RemoveEvent) when found and isRemove.
    [[nodiscard]] std::optional<CanSaveEventItem> GetEvent(std::int32_t type, bool isRemove, bool isSave);
    // Every event of the type in order; removed (RemoveEvents) when there are some and isRemove.
    [[nodiscard]] std::vector<CanSaveEventItem> GetEvents(std::int32_t type, bool isRemove, bool isSave);
    [[nodiscard]] bool CheckHaveEvent(std::int32_t type) const;

    [[nodiscard]] const std::vector<CanSaveEventItem>& saveEventList() const { return saveEventList_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The stored list of the open account; none with no account open. A damaged block keeps the events
    // before the damage, with an error log.
    void ReadEventData();
    void SaveEventData();
    // The bytes of the stored block of the list.
    [[nodiscard]] std::size_t StoredSize() const;
    [[nodiscard]] AccountSignal::Listener OpenedListener();
    [[nodiscard]] AccountSignal::Listener ClosingListener();
    void OnAccountOpened(const std::string& userId);
    void OnAccountClosing(const std::string& userId);

    // The last id given out.
    std::int32_t nowEventId_ = 0;
    std::vector<CanSaveEventItem> saveEventList_;
};

} // namespace bingo

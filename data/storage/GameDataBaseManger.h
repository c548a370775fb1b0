#pragma once

#include "framework/SingleObject.h"

#include <string>

namespace bingo {

// The record-file database: one file per table under DataBase/<user id>/ in the game's data folder.
class GameDataBaseManger : public SingleObject<GameDataBaseManger> {
public:
    static constexpr const char* kGuestUserId = "guest";

    // The folder of every user's tables.
    [[nodiscard]] static std::string DataBaseDir();

    // Deletes every user's tables and makes the current user's folder again.
    void Clearn();
    // Forgets the open user.
    void Close();

    [[nodiscard]] const std::string& nowUserId() const { return nowUserId_; }
    [[nodiscard]] bool isInited() const { return isInited_; }

private:
    std::string nowUserId_ = kGuestUserId;
    bool isInited_ = false;
};

} // namespace bingo

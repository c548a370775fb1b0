#pragma once

namespace bingo {

// The values of "Code" in the server's replies and pushes.
struct NetworkCode {
    static constexpr int FailCode = 0;
    static constexpr int SuccessCode = 1;
    static constexpr int NotFindUserCode = 2;
    static constexpr int JosnErrorCode = 3;
    static constexpr int CanIgnoreCode = 4;
    static constexpr int OtherErrorCode = 5;
    static constexpr int EmptyResultCode = 6;
    static constexpr int ServerNotifiCode = 7;
};

} // namespace bingo

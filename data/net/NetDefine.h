/*
 * Groups plain int constants by the message field that carries them. A number means something only
 * together with its field: 1 is FriendRelation in one, AddFriend in another and OnlyRead in a
 * third. As all are int, the compiler accepts a constant from the wrong group, so check the
 * group's heading when using one. The values travel in messages, so renumbering one changes what
 * the other side reads.
 */
#pragma once

namespace bingo {

// Constants used inside message bodies.
struct NetDefine {
    // Message 18 "RelationType".
    static constexpr int FriendRelation = 1;
    static constexpr int BlackRelation = 2;
    static constexpr int RejectRelation = 3;
    static constexpr int DeleteRelation = 4;
    static constexpr int LikeRelation = 5;

    // Messages 16 and 32 "Type".
    static constexpr int AddFriend = 1;
    static constexpr int AcceptAddFriend = 2;
    static constexpr int RejectAddFriend = 3;
    static constexpr int RemoveFriend = 4;
    // Each gift action is followed by its two answers: 5 is answered by 6 or 7, and 8 by 9 or 10.
    static constexpr int RequestGift = 5;
    static constexpr int AcceptRequestGift = 6;
    static constexpr int RejectRequestGift = 7;
    static constexpr int SendGift = 8;
    static constexpr int AcceptSendGift = 9;
    static constexpr int RejectSendGift = 10;
    static constexpr int LikeMessage = 11;
    static constexpr int ChatMessage = 12;
    static constexpr int RecommonFriends = 13;

    // Messages 16 and 32 "Contenttype".
    static constexpr int OnlyRead = 1;
    static constexpr int ReadAndOperation = 2;
    static constexpr int JustNotification = 3;

    // Message 17 "State".
    static constexpr int WaitRead = 1;
    static constexpr int AlreadyRead = 2;
    static constexpr int WaitOperation = 3;
    static constexpr int Operationed = 4;

    // Message 17 "Code".
    static constexpr int Accept = 1;
    // Zero is a real answer here, so a code left at 0 reads as Reject.
    static constexpr int Reject = 0;
    static constexpr int Sure = 2;
    static constexpr int Ignore = 3;

    // Message 24 "Code".
    static constexpr int InRoomCode = 1;
    static constexpr int OutRoomCode = 2;

    // RounderStateMsgCont::NowState.
    static constexpr int RounderWaitUser = 0;
    static constexpr int RounderGameing = 1;
    static constexpr int RounderRest = 2;
    static constexpr int RounderOverWait = 3;

    // Message 26 "Type".
    static constexpr int UpdateStateType = 0;
    static constexpr int ReconnectType = 1;

    // Message 2 reply "SyncDir".
    static constexpr int DataSyncDir_S_C = 0;
    static constexpr int DataSyncDir_C_S = 1;
    // Has a number of its own because 0 is already a direction.
    static constexpr int DataSyncDir_None = 2;
};

} // namespace bingo

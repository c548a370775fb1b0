/*
 * Gives fixed names to the text keys under which the program stores its values. The struct has no
 * state: its members are compile-time constants, read without making an object. The key text is
 * what ties a stored value to its name, so a constant can be renamed freely, while changing its
 * text leaves a value saved under the old text unfound.
 */
#pragma once

namespace bingo {

// Names of the stored keys, in the preference store, the account store or the timed cache.
struct SampleDataKey {
    // The texts must stay distinct within a store and be compared whole: "datakey_1" is also the
    // beginning of "datakey_10", "datakey_100" and "datakey_11008".
    static constexpr const char* playerDatakey = "datakey_1";
    static constexpr const char* specilBounsTime = "datakey_2";
    static constexpr const char* KXPlayerDatakey = "datakey_3";
    static constexpr const char* KXOtherDatakey = "datakey_4";
    static constexpr const char* InstallTrackey = "datakey_10";
    static constexpr const char* isCopyGustDatatoFaceBooked = "datakey_50";
    static constexpr const char* lastLoginInfoKey = "datakey_51";
    static constexpr const char* gustPlayerFaceBookId = "datakey_52";
    static constexpr const char* gustLoginGameId = "datakey_53";
    static constexpr const char* lastLoginIsOffline = "datakey_54";
    static constexpr const char* canPlaySound = "datakey_100";
    static constexpr const char* canPlayMusic = "datakey_101";
    static constexpr const char* isAcceptPrivate = "datakey_200";
    static constexpr const char* installGameTime = "datakey_201";
    static constexpr const char* loginTimes = "datakey_202";
    static constexpr const char* kxTaskData = "datakey_300";
    static constexpr const char* kxLastSpinWheelTime = "datakey_301";
    static constexpr const char* unlockCard = "datakey_302";
    static constexpr const char* LastRefuceVersion = "datakey_11008";
    static constexpr const char* localExtraResVession = "datakey_11009";
    static constexpr const char* localResVestion = "datakey_11010";
    static constexpr const char* WatchVideoTime = "datakey_12000";
    static constexpr const char* UICoinTextPos = "datakey_12001";
    static constexpr const char* FBPlayerData = "datakey_12002";
    static constexpr const char* TodayShareTimes = "datakey_12003";
};

} // namespace bingo

/*
 * Supplies the product name, cached in a function-local static so the returned reference stays
 * valid, and the data folders, whose paths are rebuilt from persistentDataPath() on each call and
 * rely on it ending in a slash.
 */
#include "framework/AppConst.h"

#include "framework/Util.h"
#include "platform/device/DeviceSettings.h"

namespace bingo {

const std::string& AppConst::AppName() {
    static const std::string name = plat::DeviceSettings::ProductName();
    return name;
}

std::string AppConst::DataDir() {
    return Util::persistentDataPath() + "GameData/";
}

std::string AppConst::ResDir() {
    return Util::persistentDataPath() + "GameRes/";
}

std::string AppConst::DownloadDir() {
    return Util::persistentDataPath() + "GameDownload/";
}

std::string AppConst::CacheDir() {
    return Util::persistentDataPath() + "GameCache/";
}

std::string AppConst::TempDir() {
    return Util::persistentDataPath() + "GameTemp/";
}

} // namespace bingo

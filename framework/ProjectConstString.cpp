#include "framework/ProjectConstString.h"

#include "framework/AppConst.h"

namespace bingo {

std::string ProjectConstString::logPath() {
    return AppConst::TempDir() + "Log/";
}

std::string ProjectConstString::gameTempTextureDir() {
    return AppConst::TempDir() + "GameTempTexturePath/";
}

std::string ProjectConstString::headPicLocalCacheDir() {
    return AppConst::CacheDir() + "HeadPicCache/";
}

} // namespace bingo

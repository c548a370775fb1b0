#include "data/storage/GameDataBaseManger.h"

#include "framework/AppConst.h"
#include "framework/Util.h"
#include "platform/io/FileSystem.h"

namespace bingo {

std::string GameDataBaseManger::DataBaseDir() {
    return AppConst::DataDir() + "DataBase/";
}

void GameDataBaseManger::Clearn() {
    const std::string folder = DataBaseDir();
    if (plat::FileSystem::DirectoryExists(folder)) {
        if (auto deleted = plat::FileSystem::DeleteDirectory(folder); !deleted) {
            Util::LogError("Record files: " + deleted.Message());
        }
    }
    if (auto created = plat::FileSystem::CreateDirectories(folder + nowUserId_ + "/"); !created) {
        Util::LogError("Record files: " + created.Message());
    }
}

void GameDataBaseManger::Close() {
    nowUserId_.clear();
    isInited_ = false;
}

} // namespace bingo

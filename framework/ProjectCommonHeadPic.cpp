/*
 * Head-picture requests pass through one replaceable loader, kept in a function-local static that
 * the two public methods share. SetHeadPicLoader fills it and hands its reset to the singleton
 * registry.
 */
#include "framework/ProjectCommonFunction.h"
#include "framework/SingletonRegistry.h"
#include "framework/Util.h"

#include <utility>

namespace bingo {
namespace {

struct HeadPicLoading {
    ProjectCommonFunction::HeadPicLoader loader;
    bool loggedMissing = false;
};

HeadPicLoading& Loading() {
    static HeadPicLoading loading;
    return loading;
}

void ForgetLoader() {
    // A fresh value clears the loader and the logged flag together, so the missing-loader message
    // can appear once more afterwards.
    Loading() = {};
}

} // namespace

void ProjectCommonFunction::LoadHeadPic(const HeadPicCallback& callback, const std::string& headPicPath) {
    HeadPicLoading& loading = Loading();
    if (loading.loader) {
        loading.loader(callback, headPicPath);
    } else if (!loading.loggedMissing) {
        loading.loggedMissing = true;
        Util::Log("ProjectCommonFunction.LoadHeadPic: no picture loader is installed: no picture");
    }
}

void ProjectCommonFunction::SetHeadPicLoader(HeadPicLoader loader) {
    Loading().loader = std::move(loader);
    SingletonRegistry::Join(&ForgetLoader);
}

} // namespace bingo

/*
 * Loads the tuning document once and serves it as a shared read-only instance. i() triggers
 * Load(), which fetches the text asset and decodes it; a missing asset, an empty decode or a
 * JsonError goes through ReportUnusable and yields a default KXConfig.
 */
#include "data/config/KXConfig.h"

#include "data/config/KXConst.h"
#include "framework/ResourceManager.h"
#include "framework/Util.h"
#include "platform/io/TextAsset.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <string>

namespace bingo {
namespace {

constexpr std::int32_t kSelectNumberPointMin = 90;
// Exclusive: the highest number drawn is 99.
constexpr std::int32_t kSelectNumberPointEnd = 100;

void ReportUnusable(std::string_view reason) {
    Util::LogError("KXConfig: the tuning document " + std::string(KXConst::gameData) +
                   std::string(KXConst::KXConfigData) + " " + std::string(reason) +
                   "; the rank, box and share rewards are empty");
}

} // namespace

const KXConfig& KXConfig::i() {
    // Initialised once, on the first call, so the result of a failed load is kept too: the empty
    // lists stay until the process ends.
    static const KXConfig instance = Load();
    return instance;
}

KXConfig KXConfig::Load() {
    const auto document =
        ResourceManager::instance().LoadAsset<plat::TextAsset>(KXConst::gameData, KXConst::KXConfigData);
    if (!document) {
        ReportUnusable("is missing");
        return {};
    }
    try {
        auto decoded = MiniJsonExtensions::NewDecodeJosn<KXConfig>(document->text());
        if (!decoded) {
            ReportUnusable("is empty");
            return {};
        }
        return *std::move(decoded);
    } catch (const JsonError& error) {
        ReportUnusable(std::string("cannot be read (") + error.what() + ")");
        return {};
    }
}

std::int32_t KXConfig::selectNumberPointReward() {
    return Util::Random(kSelectNumberPointMin, kSelectNumberPointEnd);
}

} // namespace bingo

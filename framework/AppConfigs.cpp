/*
 * Builds the feedback mail's subject in the form "Feedback From product [model] version gameId",
 * read afresh on each call.
 */
#include "framework/AppConfigs.h"

#include "platform/device/DeviceSettings.h"

namespace bingo {

std::string AppConfigs::supportTitle(std::string_view gameId) {
    using plat::DeviceSettings;
    return "Feedback From " + DeviceSettings::ProductName() + " [" + DeviceSettings::DeviceModel() + "] " +
           DeviceSettings::BuildVersion() + " " + std::string(gameId);
}

} // namespace bingo

/*
 * Builds each outcome through a named factory over the private constructor; a success gets an
 * empty message.
 */
#include "platform/io/IoStatus.h"

#include <utility>

namespace plat {

IoStatus::IoStatus(bool ok, std::string message) : ok_(ok), message_(std::move(message)) {}

IoStatus IoStatus::Ok() {
    return IoStatus{true, {}};
}

IoStatus IoStatus::Failure(std::string message) {
    return IoStatus{false, std::move(message)};
}

} // namespace plat

/*
 * Answers the device-service calls of the game in C++. Each call is checked against a table of
 * method names and argument kinds, recorded, and then carried out by a branch on its name. Most
 * results are returned directly, but the outcome of a photo goes back as a JSON message through
 * AndroidBridge and so reaches the receiver in a later frame. Methods without a branch of their
 * own are only recorded.
 */
#include "platform/device/DeviceServicesStandIn.h"

#include "platform/core/Application.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/AndroidJavaException.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/StandInPhoto.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace plat {
namespace {

// The argument kinds of a method, as indexes of JavaArgument's alternatives.
enum class Kind : std::size_t { Bool, Int, Float, String };

// One accepted method with the kinds of its arguments in order. There is one entry per name, so
// overloads are not told apart.
struct Signature {
    std::string_view method;
    std::vector<Kind> arguments;
};

const std::vector<Signature>& Signatures() {
    using enum Kind;
    // A new method needs an entry here as well as a branch in CallStatic, or CheckSignature
    // refuses it.
    static const std::vector<Signature> signatures = {
        {"SetStrictMode", {}},
        {"SendEmail", {String, String, String}},
        {"QuitGame", {}},
        {"TakePhoto", {Int, String}},
        {"GetMacaddr", {}},
        {"CloseActivity", {String}},
        {"GetSystemyLanguage", {}},
        {"Vibrator", {Float}},
        {"CopyToClipBoard", {String}},
        {"GetGoogleAdId", {}},
        {"ShareText", {String, String}},
        {"SharePic", {String, String, String}},
    };
    return signatures;
}

void CheckSignature(std::string_view method, const std::vector<JavaArgument>& arguments) {
    const auto& signatures = Signatures();
    const auto found = std::ranges::find(signatures, method, &Signature::method);
    if (found == signatures.end()) {
        throw AndroidJavaException("no method " + std::string(method) + " in " +
                                   std::string(DeviceServicesStandIn::kClassName));
    }
    // Compares the lengths too: TakePhoto with only an Int fails, and so does a String followed by
    // an Int.
    const bool matches =
        std::ranges::equal(arguments, found->arguments, [](const JavaArgument& given, Kind kind) {
            return given.index() == static_cast<std::size_t>(kind);
        });
    if (!matches) {
        throw AndroidJavaException("wrong arguments for " + std::string(method));
    }
}

bool WritePhoto(const std::string& file) {
    const std::filesystem::path path(file);
    // Not examined: if the directory could not be made, opening the file fails and the result
    // below is false.
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // Replaces the content of an existing file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto bytes = StandInPhoto::JpegBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out write errors that buffering would hide until the file
    // closes. A failed open or write also gives false.
    return static_cast<bool>(out.flush());
}

} // namespace

JavaResult DeviceServicesStandIn::CallStatic(std::string_view method,
                                             const std::vector<JavaArgument>& arguments) {
    // Comes first, so a refused call throws without being recorded, and the branches below can
    // rely on the number and types of the arguments.
    CheckSignature(method, arguments);
    calls_.push_back({std::string(method), arguments});
    if (method == "QuitGame") {
        Application::Quit();
    } else if (method == "TakePhoto") {
        // The file name is the second argument; the check above has made sure that it is a string.
        const int code = TakePhoto(std::get<std::string>(arguments[1]));
        // The ordered JSON type keeps the keys in the order written: tag, code, data.
        AndroidBridge::SendToGame(
            nlohmann::ordered_json{{"tag", kPhotoTag}, {"code", code}, {"data", ""}}.dump());
    } else if (method == "GetMacaddr") {
        return deviceId_;
    } else if (method == "CloseActivity") {
        return true;
    } else if (method == "GetSystemyLanguage") {
        return DeviceSettings::CultureName();
    }
    // A default-constructed result, also for QuitGame and TakePhoto, which have acted but have no
    // direct answer.
    return {};
}

// Returns copies in the order of the calls, or an empty list if the method was not called.
std::vector<JavaCall> DeviceServicesStandIn::CallsOf(std::string_view method) const {
    std::vector<JavaCall> found;
    std::ranges::copy_if(calls_, std::back_inserter(found),
                         [method](const JavaCall& call) { return call.method == method; });
    return found;
}

int DeviceServicesStandIn::TakePhoto(const std::string& file) const {
    // The switch is tested first, so when photos are set to fail no file is written.
    return photoSucceeds_ && WritePhoto(file) ? kSuccessCode : kFailureCode;
}

} // namespace plat

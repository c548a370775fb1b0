/*
 * Reads start settings from text, both single enumeration names and a whole JSON object. The two
 * name functions serve the command line as well as ApplyJson, so a name means the same in either
 * place. ApplyJson walks the object's keys and converts each value through ReadEnum or ReadBool,
 * which throw on a bad one; it returns the exception's message as its error text.
 */
#include "app/StartSettings.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace bingo {
namespace {

// Compares exactly, case included: "Remote" is found, "remote" gives none. The table's size is
// deduced, so one template serves tables of different lengths.
template <class Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::pair<std::string_view, Enum>, N>& names,
                             std::string_view text) {
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, ServerIP>, 3> kServerNames = {{
    {"Remote", ServerIP::Remote},
    {"LocalStab", ServerIP::LocalStab},
    {"LocalDevelop", ServerIP::LocalDevelop},
}};

constexpr std::array<std::pair<std::string_view, MyLogLevel>, 5> kLevelNames = {{
    {"Log", MyLogLevel::Log},
    {"Warning", MyLogLevel::Warning},
    {"Exception", MyLogLevel::Exception},
    {"Assert", MyLogLevel::Assert},
    {"Error", MyLogLevel::Error},
}};

// An enumeration value given by name or by number within [0, count).
template <class Enum>
Enum ReadEnum(const nlohmann::json& value, std::optional<Enum> (*fromName)(std::string_view), int count,
              const char* key) {
    // An unknown name, a number out of range and a value of another type all end at the throw
    // below. With count = 3 the number 2 is accepted and 3 is refused; 2.0 is refused too, as it
    // is not an integer in JSON terms here.
    if (value.is_string()) {
        if (const auto parsed = fromName(value.get<std::string>())) {
            return *parsed;
        }
    } else if (value.is_number_integer()) {
        const int number = value.get<int>();
        if (number >= 0 && number < count) {
            return static_cast<Enum>(number);
        }
    }
    throw std::invalid_argument(std::string("bad value of \"") + key + "\"");
}

bool ReadBool(const nlohmann::json& value, const char* key) {
    // Nothing is converted: 1 and "true" are both refused.
    if (!value.is_boolean()) {
        throw std::invalid_argument(std::string("\"") + key + "\" must be true or false");
    }
    return value.get<bool>();
}

} // namespace

std::optional<ServerIP> ServerIPFromString(std::string_view name) {
    return FromName(kServerNames, name);
}

std::optional<MyLogLevel> MyLogLevelFromString(std::string_view name) {
    return FromName(kLevelNames, name);
}

std::optional<std::string> StartSettings::ApplyJson(std::string_view text) {
    // Bounds for values given by number. Each has to grow with its enumeration, or the new value
    // is refused as a number.
    constexpr int kServerCount = 3;
    constexpr int kChannelCount = 4;
    constexpr int kLevelCount = 5;
    try {
        const auto document = nlohmann::json::parse(text);
        if (!document.is_object()) {
            return "the settings must be a JSON object";
        }
        // Works on a copy, stored only after the last key: a bad value or unknown key halfway
        // leaves the settings as they were, even for the keys already read. Starting from the
        // present values keeps those of settings the object does not name, so an empty object
        // succeeds and changes nothing.
        StartSettings read = *this;
        for (const auto& [key, value] : document.items()) {
            if (key == "serverIp") {
                read.serverIp = ReadEnum<ServerIP>(value, &ServerIPFromString, kServerCount, "serverIp");
            } else if (key == "channel") {
                read.channel = ReadEnum<GameChannel>(value, &GameChannelFromString, kChannelCount, "channel");
            } else if (key == "logLevel") {
                read.logLevel = ReadEnum<MyLogLevel>(value, &MyLogLevelFromString, kLevelCount, "logLevel");
            } else if (key == "isClearnData") {
                read.isClearnData = ReadBool(value, "isClearnData");
            } else if (key == "isOpenLevel") {
                read.isOpenLevel = ReadBool(value, "isOpenLevel");
            } else if (key == "debugMode") {
                read.debugMode = ReadBool(value, "debugMode");
            } else if (key == "jumpGreenTourguide") {
                read.jumpGreenTourguide = ReadBool(value, "jumpGreenTourguide");
            } else if (key == "isBundleModel") {
                read.isBundleModel = ReadBool(value, "isBundleModel");
            } else if (key == "isUpdateModel") {
                read.isUpdateModel = ReadBool(value, "isUpdateModel");
            } else {
                // An unknown key is an error rather than skipped, so a misspelt name does not pass
                // unnoticed.
                return "unknown setting \"" + key + "\"";
            }
        }
        *this = read;
        return std::nullopt;
    } catch (const std::exception& error) {
        // Covers the parser's own errors for malformed text as well as those thrown by ReadEnum
        // and ReadBool.
        return error.what();
    }
}

} // namespace bingo

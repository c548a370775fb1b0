/*
 * Turns numbers, money amounts, colours and time spans into display text or back, and compares the
 * clock with the build date. Time work is done in whole 64-bit ticks, so no rounding creeps in.
 * Parsing goes through small helpers that answer an empty optional on bad input, and the public
 * methods replace that with a fallback value: white for colours, zero for spans.
 */
#include "framework/AppConst.h"
#include "framework/ProjectCommonFunction.h"
#include "platform/core/WallClock.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bingo {
namespace {

using plat::LocalDateTime;

constexpr std::int64_t kSmallNumberLimit = 1'000;
constexpr std::int64_t kThousandLimit = 1'000'000;
constexpr double kThousand = 1'000.0;
constexpr double kMillion = 1'000'000.0;
constexpr int kTwoDigitLimit = 9;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kHoursPerDay = 24;
// The most whole days that fit in signed 64-bit ticks; one day more would overflow the
// multiplication by the ticks of a day.
constexpr std::int64_t kMaxTimeSpanDays = 10'675'199;
constexpr std::size_t kMaxFractionDigits = 7;
constexpr std::int64_t kDecimalBase = 10;
constexpr std::size_t kMaxSpanParts = 3;

// Expects a value of zero or more. 7 gives "07", while 125 stays "125", so long hour counts are
// not cut.
std::string TwoDigits(std::int64_t value) {
    return (value <= kTwoDigitLimit ? "0" : "") + std::to_string(value);
}

// Fixed-point text with the invariant decimal point.
std::string Fixed(double value, int fractionDigits) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // A negative digit count is treated as 0.
    text << std::fixed << std::setprecision(std::max(0, fractionDigits)) << value;
    return text.str();
}

// A whole decimal number of digits only; none for anything else.
std::optional<std::int64_t> ParseDigits(std::string_view text) {
    // The digit check comes first because from_chars would accept a leading minus. The cast keeps
    // isdigit defined for bytes above 127.
    if (text.empty() ||
        !std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches numbers too large for 64 bits, which pass the digit check but do not fit the value.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The ticks of "[d.]hh:mm[:ss[.fffffff]]" or "d" (no sign); none when malformed or out of range.
std::optional<std::int64_t> ParseUnsignedSpan(std::string_view text) {
    // Splits at the colons and keeps empty pieces: "1::2" gives "1", "" and "2", and the empty one
    // later fails as a number. Empty text gives one empty piece, so there is always a first part.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(
            text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    // Without a colon the text counts as whole days: "3" is three days, and "1.5" is refused
    // because of its point.
    if (parts.size() == 1) {
        const auto days = ParseDigits(parts[0]);
        if (!days || *days > kMaxTimeSpanDays) {
            return std::nullopt;
        }
        return *days * LocalDateTime::kTicksPerDay;
    }
    if (parts.size() > kMaxSpanParts) {
        return std::nullopt;
    }
    std::int64_t days = 0;
    std::string_view hoursText = parts[0];
    // A point in the first part separates days from hours: "2.05:30" is 2 days, 5 hours and 30
    // minutes.
    if (const std::size_t point = hoursText.find('.'); point != std::string_view::npos) {
        const auto parsedDays = ParseDigits(hoursText.substr(0, point));
        if (!parsedDays || *parsedDays > kMaxTimeSpanDays) {
            return std::nullopt;
        }
        days = *parsedDays;
        hoursText = hoursText.substr(point + 1);
    }
    std::string_view secondsText = parts.size() == kMaxSpanParts ? parts[2] : std::string_view("0");
    std::string_view fractionText;
    if (const std::size_t point = secondsText.find('.'); point != std::string_view::npos) {
        fractionText = secondsText.substr(point + 1);
        secondsText = secondsText.substr(0, point);
        // A point must be followed by one to seven digits. An eighth would be finer than one tick.
        if (fractionText.empty() || fractionText.size() > kMaxFractionDigits) {
            return std::nullopt;
        }
    }
    const auto hours = ParseDigits(hoursText);
    const auto minutes = ParseDigits(parts[1]);
    const auto seconds = ParseDigits(secondsText);
    const auto fraction = fractionText.empty() ? std::optional<std::int64_t>(0) : ParseDigits(fractionText);
    if (!hours || !minutes || !seconds || !fraction || *hours >= kHoursPerDay ||
        *minutes >= kMinutesPerHour || *seconds >= kSecondsPerMinute) {
        return std::nullopt;
    }
    // Pads the fraction to seven digits so that it counts ticks: ".5" is read as 5, multiplied by
    // ten six times, and becomes 5,000,000 ticks, half a second.
    std::int64_t fractionTicks = *fraction;
    for (std::size_t digits = fractionText.size(); digits < kMaxFractionDigits; ++digits) {
        fractionTicks *= kDecimalBase;
    }
    const std::int64_t dayTicks = days * LocalDateTime::kTicksPerDay;
    const std::int64_t timeTicks = *hours * LocalDateTime::kTicksPerHour +
                                   *minutes * LocalDateTime::kTicksPerMinute +
                                   *seconds * LocalDateTime::kTicksPerSecond + fractionTicks;
    // Compares before adding, because signed overflow is undefined. It matters only on the last
    // permitted day, where the time of day may no longer fit.
    if (timeTicks > std::numeric_limits<std::int64_t>::max() - dayTicks) {
        return std::nullopt;
    }
    return dayTicks + timeTicks;
}

} // namespace

plat::Color ProjectCommonFunction::HexStringToColor(std::string_view text) {
    return plat::Color::FromHex(text).value_or(plat::Color::white());
}

std::string ProjectCommonFunction::GetMonoyString(std::int64_t count, std::string_view splitChar,
                                                  int splitCharCount) {
    // The magnitude as unsigned, so that the lowest 64-bit number has one too.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::string digits = std::to_string(magnitude);
    std::string text = count < 0 ? "-" : "";
    if (splitCharCount <= 0) {
        return text + digits;
    }
    const auto group = static_cast<std::size_t>(splitCharCount);
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // Counts the digits still to come: in 1234567 separators fall before index 1 (six left)
        // and index 4 (three left), giving 1,234,567.
        if (index > 0 && (digits.size() - index) % group == 0) {
            text += splitChar;
        }
        text += digits[index];
    }
    return text;
}

std::string ProjectCommonFunction::GetMonoyIntString(std::int64_t data, std::int64_t rate) {
    // Rules out division by zero and also a rate of -1, for which the lowest 64-bit number has no
    // quotient.
    if (rate < 1) {
        throw std::invalid_argument("GetMonoyIntString: the rate must be at least 1");
    }
    const std::int64_t whole = data / rate;
    const std::int64_t rest = data - whole * rate;
    const std::int64_t restSize = rest < 0 ? -rest : rest;
    // Division drops the sign when the whole part is 0: -5 at 100 has whole 0 and rest -5, so the
    // minus is added here for -0.05. Otherwise the grouped whole part already carries it.
    const std::string sign = data < 0 && whole == 0 ? "-" : "";
    return sign + GetMonoyString(whole) + "." + TwoDigits(restSize);
}

std::string ProjectCommonFunction::GetMoneyFloatUnit(double data, int count) {
    const double fraction = std::fabs(data - std::trunc(data));
    if (fraction < std::pow(static_cast<double>(0.1F), count)) {
        return {};
    }
    const std::string text = Fixed(data, count);
    // Keeps the point and the decimals: 12.5 with count 2 becomes "12.50", and its last three
    // characters are ".50".
    const auto keep = static_cast<std::size_t>(count) + 1;
    return keep >= text.size() ? text : text.substr(text.size() - keep);
}

std::string ProjectCommonFunction::GetBigNumberString(std::int64_t number, int fractionDigits) {
    // Negative numbers also end here, so -5000 is printed in full.
    if (number <= kSmallNumberLimit) {
        return std::to_string(number);
    }
    if (number <= kThousandLimit) {
        // The upper limit belongs to this branch: 1,000,000 with one digit gives "1000.0k", while
        // 2,500,000 gives "2.5M".
        return Fixed(static_cast<double>(number) / kThousand, fractionDigits) + "k";
    }
    return Fixed(static_cast<double>(number) / kMillion, fractionDigits) + "M";
}

std::string ProjectCommonFunction::GetSusPlusTime(TimeSpan total, const plat::LocalDateTime& start) {
    const std::int64_t passed = plat::WallClock::NowTicks() - start.ToTicks();
    const std::int64_t left = std::max<std::int64_t>(0, total.count() - passed);
    // Hours are not reduced to days, so 25 hours left read 25:00:00. Parts of a second are
    // dropped.
    const std::int64_t hours = left / LocalDateTime::kTicksPerHour;
    const std::int64_t minutes = left / LocalDateTime::kTicksPerMinute % kMinutesPerHour;
    const std::int64_t seconds = left / LocalDateTime::kTicksPerSecond % kSecondsPerMinute;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

ProjectCommonFunction::TimeSpan ProjectCommonFunction::StringToTimeSpan(std::string_view text) {
    // Trimming comes before the sign test, so " -1:30" is read as minus ninety minutes. A space
    // after the minus makes the text malformed.
    text = Trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    const auto ticks = ParseUnsignedSpan(text);
    if (!ticks) {
        return TimeSpan::zero();
    }
    // The parsed ticks are zero or more, so negating them cannot overflow.
    return TimeSpan(negative ? -*ticks : *ticks);
}

bool ProjectCommonFunction::IsLaterBuildTime(int day) {
    const auto& build = AppConst::BuildTime;
    const LocalDateTime buildDay{static_cast<int>(build.year()),
                                 static_cast<int>(static_cast<unsigned>(build.month())),
                                 static_cast<int>(static_cast<unsigned>(build.day()))};
    // The comparison is strict: with day 3 and a build on the 1st, midnight at the start of the
    // 4th is still false and the next tick is true.
    return plat::WallClock::NowTicks() - buildDay.ToTicks() >
           static_cast<std::int64_t>(day) * LocalDateTime::kTicksPerDay;
}

} // namespace bingo

#pragma once

#include "platform/core/LocalDateTime.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace bingo {

// Helpers on lists and callbacks used all over the game. Lists are std::vector (a list that might be absent
// is a std::optional of one); a "default" is the value-initialised element (0, the zero vector, an empty
// handle). Callbacks may be lambdas or nullable callables (std::function, delegates, function pointers); a
// nullable callback that is not set counts as absent.
class SomeExtend {
public:
    SomeExtend() = delete;

    // Whether a nullable callable is set; any other callable is.
    template <class Callback>
    [[nodiscard]] static bool IsSet(const Callback& callback) {
        if constexpr (std::is_constructible_v<bool, const Callback&>) {
            return static_cast<bool>(callback);
        } else {
            return true;
        }
    }

    // Calls the callback with the arguments when it is set; nothing otherwise. Not a guard: an exception
    // the callback throws reaches the caller (GuardedCall is the guarded call).
    template <class Callback, class... Args>
    static void MyInvoke(const Callback& callback, Args&&... args) {
        if (IsSet(callback)) {
            std::invoke(callback, std::forward<Args>(args)...);
        }
    }

    template <std::ranges::sized_range Range>
    [[nodiscard]] static bool IsEmpty(const Range& src) {
        return std::ranges::empty(src);
    }
    template <std::ranges::sized_range Range>
    [[nodiscard]] static bool IsEmpty(const std::optional<Range>& src) {
        return !src || std::ranges::empty(*src);
    }

    // The last element; the default for an empty sequence.
    template <std::ranges::random_access_range Range>
    [[nodiscard]] static std::ranges::range_value_t<Range> Last(const Range& src) {
        const auto count = std::ranges::size(src);
        return count == 0 ? std::ranges::range_value_t<Range>{} : std::ranges::begin(src)[count - 1];
    }

    // A new list of the sequence's elements in order.
    template <std::ranges::input_range Range>
    [[nodiscard]] static std::vector<std::ranges::range_value_t<Range>> ToList(const Range& array) {
        return std::vector<std::ranges::range_value_t<Range>>(std::ranges::begin(array),
                                                              std::ranges::end(array));
    }

    // Removes and returns the last element; the default for an empty list.
    template <class T>
    static T PopTail(std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // The first count elements (all of them when count reaches the size), removed from the list when delet.
    // Nothing for an empty list or a count below 1.
    template <class T>
    static std::vector<T> GetByCount(std::vector<T>& list, int count, bool delet) {
        if (count <= 0) {
            return {};
        }
        const auto taken = std::min(list.size(), static_cast<std::size_t>(count));
        std::vector<T> result(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(taken));
        if (delet) {
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        return result;
    }

    // Each element passed through fun, in order; nothing when fun is absent.
    template <std::ranges::input_range Range, class Function>
    [[nodiscard]] static auto MyConvert(const Range& src, const Function& fun) {
        using Result = std::remove_cvref_t<
            std::invoke_result_t<const Function&, std::ranges::range_reference_t<const Range>>>;
        std::vector<Result> converted;
        if (!IsSet(fun)) {
            return converted;
        }
        for (const auto& element : src) {
            converted.push_back(std::invoke(fun, element));
        }
        return converted;
    }

    template <class T>
    [[nodiscard]] static std::vector<T> MyClone(const std::vector<T>& list) {
        return list;
    }

    // A copy with each element passed through dothing, or a plain copy when dothing is absent.
    template <class T, class Function>
    [[nodiscard]] static std::vector<T> MyClone(const std::vector<T>& list, const Function& dothing) {
        return IsSet(dothing) ? MyConvert(list, dothing) : list;
    }

    // How many elements check accepts; 0 when check is absent.
    template <std::ranges::input_range Range, class Predicate>
    [[nodiscard]] static int GetCount(const Range& src, const Predicate& check) {
        if (!IsSet(check)) {
            return 0;
        }
        return static_cast<int>(
            std::ranges::count_if(src, [&](const auto& element) { return std::invoke(check, element); }));
    }

    // acc = func(acc, element) over the elements in order, starting from the default.
    template <std::ranges::input_range Range, class Function>
    [[nodiscard]] static std::ranges::range_value_t<Range> Sum(const Range& src, const Function& func) {
        std::ranges::range_value_t<Range> sum{};
        for (const auto& element : src) {
            sum = std::invoke(func, sum, element);
        }
        return sum;
    }

    // Starts with the first element and takes each element (from the first on) for which IsChange(kept,
    // element) is true; the default for an empty sequence.
    template <std::ranges::forward_range Range, class Function>
    [[nodiscard]] static std::ranges::range_value_t<Range> Max(const Range& src, const Function& IsChange) {
        if (std::ranges::empty(src)) {
            return {};
        }
        std::ranges::range_value_t<Range> kept = *std::ranges::begin(src);
        for (const auto& element : src) {
            if (std::invoke(IsChange, kept, element)) {
                kept = element;
            }
        }
        return kept;
    }

    // The elements of b, in b's order and with its repeats, that match some element of a: match(element of
    // b, element of a) when given, else equality.
    template <class T, class Match>
    [[nodiscard]] static std::vector<T> GetIntersectAB(const std::vector<T>& a, const std::vector<T>& b,
                                                       const Match& match) {
        std::vector<T> found;
        for (const T& candidate : b) {
            const bool matched =
                IsSet(match)
                    ? std::ranges::any_of(
                          a, [&](const T& element) { return std::invoke(match, candidate, element); })
                    : std::ranges::find(a, candidate) != a.end();
            if (matched) {
                found.push_back(candidate);
            }
        }
        return found;
    }
    template <class T>
    [[nodiscard]] static std::vector<T> GetIntersectAB(const std::vector<T>& a, const std::vector<T>& b) {
        return GetIntersectAB(a, b, std::equal_to<T>());
    }

    // Exchanges the elements at a and b; nothing when either index is outside the list or both are equal.
    template <class T>
    static void Swap(std::vector<T>& list, int a, int b) {
        const auto count = std::ssize(list);
        if (a < 0 || b < 0 || a >= count || b >= count || a == b) {
            return;
        }
        std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }

    // Removes every element that f accepts, by swapping each to the tail: the survivors do not keep their
    // order. Nothing when f is absent.
    template <class T, class Predicate>
    static void RemoveBy(std::vector<T>& list, const Predicate& f) {
        if (IsSet(f)) {
            RemoveBySwappingToTail(list, [&](const T& element) { return std::invoke(f, element); });
        }
    }

    // Removes from src every element found in exc, as RemoveBy does.
    template <class T>
    static void ExceptList_NSO(std::vector<T>& src, const std::vector<T>& exc) {
        RemoveBySwappingToTail(
            src, [&](const T& element) { return std::ranges::find(exc, element) != exc.end(); });
    }

    // Removes every element that f(earlier, element) declares equal to an earlier one, swapping it to the
    // tail; the first of equal elements keeps its place. Nothing when f is absent.
    template <class T, class Equal>
    static void DistinctList(std::vector<T>& list, const Equal& f) {
        if (!IsSet(f)) {
            return;
        }
        const int count = static_cast<int>(list.size());
        int removed = 0;
        for (int i = 0; i < count - 1 - removed; ++i) {
            for (int j = i + 1; j < count - removed;) {
                if (std::invoke(f, list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)])) {
                    Swap(list, j, count - 1 - removed);
                    ++removed;
                } else {
                    ++j;
                }
            }
        }
        list.erase(list.end() - removed, list.end());
    }

    // Calls action(index, element) for each element in order. When the action returns bool, stops right
    // after the first false. Nothing when the action is absent.
    template <std::ranges::random_access_range Range, class Action>
    static void Operation(Range&& src, const Action& action) {
        if (!IsSet(action)) {
            return;
        }
        const int count = static_cast<int>(std::ranges::size(src));
        for (int index = 0; index < count; ++index) {
            auto&& element = std::ranges::begin(src)[index];
            if constexpr (std::same_as<std::invoke_result_t<const Action&, int, decltype(element)>, bool>) {
                if (!std::invoke(action, index, element)) {
                    return;
                }
            } else {
                std::invoke(action, index, element);
            }
        }
    }

    // Shuffles the elements from index s to the end in place: for each i from s on, one draw j in [s, count)
    // and an exchange of the elements at j and i. Elements before s never move; no draw when s >= count.
    template <class T>
    static void RandomConfuse(std::vector<T>& list, int s) {
        const int count = static_cast<int>(list.size());
        for (int i = s; i < count; ++i) {
            Swap(list, plat::Random::Range(s, count), i);
        }
    }

    // The element at one draw in [0, count), removed when isDelete (the others keep their order); the
    // default, without a draw, for an empty list.
    template <class T>
    static T RandomGet(std::vector<T>& src, bool isDelete) {
        if (src.empty()) {
            return T{};
        }
        const auto index = static_cast<std::size_t>(plat::Random::Range(0, static_cast<int>(src.size())));
        T picked = src[index];
        if (isDelete) {
            src.erase(src.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return picked;
    }

    // An index drawn with probability proportional to the weights: r in [0, total] (both ends included) and
    // the first index whose running sum reaches r. 0 for no weights, and when no running sum reaches r
    // (negative or non-finite weights).
    [[nodiscard]] static int RandomGetIndexByProbability(std::span<const float> p);

    // Sunday 00:00:00 of now's week, keeping now's milliseconds: now minus its weekday (Sunday 0) in days and
    // its hours, minutes and seconds, counted on the local calendar so that daylight-saving changes do not
    // shift the hour.
    [[nodiscard]] static plat::LocalDateTime GetWeekStartTime(const plat::LocalDateTime& now);

private:
    // Each element to remove is exchanged with the last one not yet tested and its place is tested again; the
    // removed elements, gathered at the tail, are cut off at the end.
    template <class T, class Predicate>
    static void RemoveBySwappingToTail(std::vector<T>& list, const Predicate& shouldRemove) {
        const int count = static_cast<int>(list.size());
        int removed = 0;
        for (int index = 0; index < count - removed;) {
            if (shouldRemove(list[static_cast<std::size_t>(index)])) {
                Swap(list, index, count - 1 - removed);
                ++removed;
            } else {
                ++index;
            }
        }
        list.erase(list.end() - removed, list.end());
    }
};

} // namespace bingo

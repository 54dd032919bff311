// The one funnel for the game's analytics events. Every value of a parameter map goes out
// as its text form: a number is sent as its decimal text, never as a numeric parameter.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A parameter value: its text form, or absent (no text form at all).
class AnalyticsValue {
 public:
  AnalyticsValue() = default;
  AnalyticsValue(std::nullptr_t) {}                             // NOLINT: reads as "no value"
  AnalyticsValue(std::string text) : text_(std::move(text)) {}  // NOLINT
  AnalyticsValue(std::string_view text) : text_(std::string(text)) {}  // NOLINT
  AnalyticsValue(const char* text) {                                   // NOLINT
    if (text) text_ = text;
  }
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) AnalyticsValue(T number)
      : text_(std::to_string(number)) {}  // NOLINT
  AnalyticsValue(double number);          // NOLINT: shortest round trip
  AnalyticsValue(float number);           // NOLINT
  AnalyticsValue(bool) = delete;          // no agreed text form; pass "true"/"false" when meant

  const std::optional<std::string>& text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

// A map from key to value enumerated in insertion order; setting a present key replaces its
// value in place.
class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
  }

  void Set(std::string key, AnalyticsValue value);
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

class firebaseAnalyticsLogEvent {
 public:
  // Without a map: the name-only form. With one (even empty): the form with a parameter list
  // in map order. A value without a text form sends nothing and writes one error line.
  static void LogEvent(std::string_view eventName,
                       const std::optional<AnalyticsParameters>& parameters = std::nullopt);
};

}  // namespace game

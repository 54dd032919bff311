/*
 * Turns parameter values into text and passes events to the engine's analytics service. Numbers
 * become text when an AnalyticsValue is built, and LogEvent copies the entries into a list,
 * checking each one, so the service is called only after every value has proved to have text.
 */
#include "game/analytics/firebase_analytics_log_event.h"

#include <array>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"

namespace game {

namespace {
// Without a precision, to_chars writes the shortest text that reads back as the same F. This is
// why float has its own constructor: 0.1f gives 0.1, but widened to double it would give
// 0.10000000149011612.
template <class F>
std::string ShortestText(F number) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  if (ec != std::errc()) return {};
  return std::string(buffer.data(), end);
}
}  // namespace

AnalyticsValue::AnalyticsValue(double number) : text_(ShortestText(number)) {}
AnalyticsValue::AnalyticsValue(float number) : text_(ShortestText(number)) {}

void AnalyticsParameters::Set(std::string key, AnalyticsValue value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

void firebaseAnalyticsLogEvent::LogEvent(std::string_view eventName,
                                         const std::optional<AnalyticsParameters>& parameters) {
  if (!engine::Engine::currentOrNull()) {
    engine::Debug::LogError("Analytics event '" + std::string(eventName) +
                            "' not sent: no engine is running");
    return;
  }
  engine::AnalyticsService& service = engine::Analytics::current();
  if (!parameters) {
    service.LogEvent(eventName);
    return;
  }
  // Sized up front and filled by slot; an empty map gives an empty list and still takes the call
  // with a list.
  std::vector<engine::AnalyticsService::Parameter> list(parameters->size());
  size_t slot = 0;
  for (const auto& [key, value] : parameters->entries()) {
    if (!value.text()) {
      engine::Debug::LogError("Analytics event '" + std::string(eventName) +
                              "' not sent: parameter '" + key + "' has no value");
      return;
    }
    list[slot++] = {key, *value.text()};
  }
  service.LogEvent(eventName, std::move(list));
}

}  // namespace game

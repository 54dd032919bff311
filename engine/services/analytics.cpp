/*
 * Keeps logged events in memory in call order and hands out the service of the current engine.
 * Callers reach it through Analytics::current(), so the same call follows whichever engine is
 * current.
 */
#include "engine/services/analytics.h"

#include "engine/core/engine.h"

namespace engine {

void RecordingAnalyticsService::LogEvent(std::string_view name) {
  events_.push_back({std::string(name), std::nullopt});
}

void RecordingAnalyticsService::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
  events_.push_back({std::string(name), std::move(parameters)});
}

std::vector<std::string> RecordingAnalyticsService::names() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const Event& e : events_) out.push_back(e.name);
  return out;
}

Analytics::Analytics(Engine& /*engine*/)
    : service_(std::make_shared<RecordingAnalyticsService>()) {}

void Analytics::SetService(std::shared_ptr<AnalyticsService> service) {
  // service() dereferences the pointer unchecked, so it must not become null: the constructor
  // fills it, and a null argument is replaced here.
  service_ = service ? std::move(service) : std::make_shared<RecordingAnalyticsService>();
}

AnalyticsService& Analytics::current() {
  return Engine::current().Subsystem<Analytics>().service();
}

}  // namespace engine

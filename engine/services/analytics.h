// The analytics service behind the game's event logger: an event by name alone, or by name
// with a list of string parameters. Each engine has a current service; until one is set it
// is a recording service that keeps the events in memory.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class AnalyticsService {
 public:
  struct Parameter {
    std::string name;
    std::string value;
    friend bool operator==(const Parameter&, const Parameter&) = default;
  };

  virtual ~AnalyticsService() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::vector<Parameter> parameters) = 0;
};

// Keeps every event in order; `parameters` is empty for the name-only form, so a name-only
// event and one sent with an empty list stay apart.
class RecordingAnalyticsService : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::optional<std::vector<Parameter>> parameters;
  };

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::vector<Parameter> parameters) override;

  const std::vector<Event>& events() const { return events_; }
  std::vector<std::string> names() const;
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

// The per-engine holder of the current service (an engine subsystem).
class Analytics {
 public:
  explicit Analytics(Engine& engine);

  AnalyticsService& service() { return *service_; }
  // A null service restores a fresh recording one.
  void SetService(std::shared_ptr<AnalyticsService> service);

  // The current engine's service.
  static AnalyticsService& current();

 private:
  std::shared_ptr<AnalyticsService> service_;
};

}  // namespace engine

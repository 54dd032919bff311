// One call that points the vendor stand-ins of an engine at the data directory: the test ad
// network and the consent stand-in read ads.json (then the flags apply over it), consent
// answers are kept in consent.json, and analytics events go to analytics.jsonl.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class AnalyticsService;

struct ServicesSetup {
  std::vector<std::string> errors;       // each names the file and place, or the flag
  std::vector<std::string> unusedFlags;  // flags that are not the services' own
  // The analytics file service now installed; a caller that wraps the engine's service wraps
  // this one rather than opening the file a second time.
  std::shared_ptr<AnalyticsService> analytics;
};

ServicesSetup ConfigureServices(Engine& engine, const std::filesystem::path& dataDirectory,
                                const std::vector<std::string>& flags = {});

}  // namespace engine

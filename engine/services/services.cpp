#include "engine/services/services.h"

#include "engine/core/engine.h"
#include "engine/platform/data_dir.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_file.h"
#include "engine/services/consent.h"
#include "engine/services/test_ad_network.h"

namespace engine {

ServicesSetup ConfigureServices(Engine& engine, const std::filesystem::path& dataDirectory,
                                const std::vector<std::string>& flags) {
  ServicesSetup setup;
  ads::AdsSettingsResult loaded = ads::LoadAdsSettings(dataDirectory / kAdsFile);
  if (!loaded.ok()) {
    setup.errors.push_back(loaded.error);
    engine.log().Error(loaded.error + " (the test ad network uses its defaults)");
  }
  ads::AdsSettings settings = loaded.settings;
  for (const std::string& flag : flags) {
    std::string error;
    switch (ads::ApplyAdsFlag(settings, flag, &error)) {
      case ads::FlagResult::NotOurs:
        setup.unusedFlags.push_back(flag);
        break;
      case ads::FlagResult::Applied:
        break;
      case ads::FlagResult::Error:
        setup.errors.push_back(error);
        engine.log().Error(error);
        break;
    }
  }
  engine.Subsystem<ads::TestAdNetwork>().SetSettings(settings);
  auto& consent = engine.Subsystem<consent::ConsentService>();
  consent.SetSettings(settings.consent);
  consent.SetDataDirectory(dataDirectory);
  setup.analytics = std::make_shared<FileAnalyticsService>(dataDirectory, &engine.log());
  engine.Subsystem<Analytics>().SetService(setup.analytics);
  return setup;
}

}  // namespace engine

// Device services: vibration, memory size, reachability, opening addresses, the Android bridge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/device_services.h"
#include "engine/platform/network.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetSink({});
    // The returned string is the error text, so an empty one means that the opener started.
    device.urlOpener = [this](const std::string& url) {
      started.push_back(url);
      return std::string();
    };
  }
  Engine engine;
  // Members are initialised in the order they are declared, so the engine has to stand above this
  // reference.
  DeviceServices& device = DeviceServices::Of(engine);
  std::vector<std::string> started;
};

TEST_F(DeviceTest, VibrationIsCountedAndReachesTheBackendHook) {
  int rumbles = 0;
  // No hook is set yet, so this call is counted but rumbles nowhere, hence 2 counted and 1 rumble.
  Handheld::Vibrate();
  device.vibrateHook = [&] { ++rumbles; };
  Handheld::Vibrate();
  EXPECT_EQ(device.vibrationCount(), 2);
  EXPECT_EQ(rumbles, 1);
}

struct UrlCase {
  const char* url;
  bool opens;
};

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesAreOpened) {
  const UrlCase cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {" https://example.org", false},
  };
  for (const auto& c : cases) {
    // The log and the list are emptied for each row, so that exactly one line and at most one
    // start belong to the address at hand.
    engine.log().Clear();
    started.clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(started.size(), c.opens ? 1u : 0u) << c.url;
    ASSERT_EQ(engine.log().lines().size(), 1u) << c.url;
    EXPECT_EQ(engine.log().lines()[0].level, c.opens ? LogLevel::Info : LogLevel::Error) << c.url;
  }
  // The device's own list is not cleared between rows, so it holds the three accepted addresses
  // and none of the refused ones.
  EXPECT_EQ(device.openedUrls().size(), 3u);
}

TEST_F(DeviceTest, AnOpenerThatCannotStartIsAnErrorLine) {
  // A non-empty return is a failure; OpenURL then returns false and puts this text at the end of
  // its log line.
  device.urlOpener = [](const std::string&) { return std::string("cannot start xdg-open: gone"); };
  EXPECT_FALSE(Application::OpenURL("https://example.org"));
  EXPECT_TRUE(
      engine.log().Contains("Could not open URL https://example.org: cannot start xdg-open: gone"));
}

TEST_F(DeviceTest, ReachabilityComesFromTheProbeOnceAFrameUnlessForced) {
  int probes = 0;
  auto up = NetworkReachability::ReachableViaLocalAreaNetwork;
  device.reachabilityProbe = [&] {
    ++probes;
    return up;
  };
  engine.Step(0.02f);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  up = NetworkReachability::NotReachable;
  // The network has changed but the frame has not, so the answer from the first call is given
  // again without another probe.
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(probes, 1);
  engine.Step(0.02f);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(probes, 2);
  up = NetworkReachability::ReachableViaLocalAreaNetwork;
  device.forcedReachability = NetworkReachability::NotReachable;  // --offline
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST(Network, AThrottledProbeAsksAgainOnlyOnceItsIntervalHasPassed) {
  int probes = 0;
  // A hand-set clock in seconds, captured by reference, so the test moves time without waiting.
  double now = 100;
  auto answer = NetworkReachability::ReachableViaLocalAreaNetwork;
  auto probe = engine::ThrottledProbe(
      [&] {
        ++probes;
        return answer;
      },
      [&] { return now; }, 0.25);
  EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork);
  answer = NetworkReachability::NotReachable;
  // Only 0.2 s have passed of the 0.25 s interval.
  now = 100.2;
  EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork);  // still the last answer
  EXPECT_EQ(probes, 1);
  // Exactly 0.25 s after the last question is already enough to ask again.
  now = 100.25;
  EXPECT_EQ(probe(), NetworkReachability::NotReachable);
  now = 50;  // a clock that went back asks again rather than waiting for it to catch up
  answer = NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // The source was asked at 100, 100.25 and 50.
  EXPECT_EQ(probes, 3);
}

TEST(Network, OnlyAnUpRunningAddressedNonLoopbackInterfaceCounts) {
  auto iface = [](bool up, bool running, bool loopback, bool addressed) {
    return InterfaceInfo{"if", up, running, loopback, addressed};
  };
  EXPECT_FALSE(AnyUsableInterface({}));
  EXPECT_FALSE(AnyUsableInterface({iface(true, true, true, true)}));     // lo
  EXPECT_FALSE(AnyUsableInterface({iface(false, false, false, true)}));  // down
  EXPECT_FALSE(AnyUsableInterface({iface(true, false, false, true)}));   // no carrier
  EXPECT_FALSE(AnyUsableInterface({iface(true, true, false, false)}));   // no address
  // One usable interface is enough, whatever the others are.
  EXPECT_TRUE(AnyUsableInterface({iface(true, true, true, true), iface(true, true, false, true)}));
  // The machine's own list is readable and holds at least the loopback interface.
  auto mine = ListInterfaces();
  EXPECT_TRUE(std::any_of(mine.begin(), mine.end(), [](const auto& i) { return i.loopback; }));
}

TEST(SystemInfoTest, MemoryIsMegabytesOfMemTotal) {
  // 16318412 / 1024 is about 15935.95, and the fraction is dropped rather than rounded.
  EXPECT_EQ(ParseMemTotalMB("MemTotal:       16318412 kB\nMemFree: 1 kB\n"), 15935);
  // The line is found wherever it stands in the text.
  EXPECT_EQ(ParseMemTotalMB("MemFree: 1 kB\nMemTotal: 2048 kB\n"), 2);
  // A missing line and an unreadable number both give -1, which cannot be mistaken for a size.
  EXPECT_EQ(ParseMemTotalMB("MemFree: 1 kB\n"), -1);
  EXPECT_EQ(ParseMemTotalMB("MemTotal: lots\n"), -1);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
}

TEST(AndroidBridgeTest, EveryCallFailsWithAClearError) {
  // The failure comes back as a false result with a message rather than as an exception, and the
  // message names what was asked for: the class, or class and member joined by a dot.
  auto cls = AndroidBridge::GetClass("com.example.Player");
  EXPECT_FALSE(cls);
  EXPECT_THAT(cls.error, HasSubstr("not available on this platform"));
  EXPECT_THAT(cls.error, HasSubstr("com.example.Player"));
  auto field = AndroidBridge::GetStaticObject({"com.example.Player"}, "currentActivity");
  EXPECT_THAT(field.error, HasSubstr("com.example.Player.currentActivity"));
  auto intent = AndroidBridge::NewObject("android.content.Intent",
                                         {std::string("android.settings.WIFI_SETTINGS")});
  EXPECT_THAT(intent.error, HasSubstr("android.content.Intent"));
  auto call = AndroidBridge::Call({"Activity"}, "startActivity", {AndroidJavaObject{"Intent"}});
  EXPECT_THAT(call.error, HasSubstr("Activity.startActivity"));
}

}  // namespace

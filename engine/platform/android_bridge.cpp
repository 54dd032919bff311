/*
 * Stands in for the Java bridge by answering each call with a default value and an error text,
 * without touching any Java state. All four calls build their text through Unavailable, so callers
 * see one wording that differs only in the part naming what was asked for.
 */
#include "engine/platform/android_bridge.h"

namespace engine {

namespace {
std::string Unavailable(std::string_view what) {
  // The fixed words around `what` keep the text non-empty even for an empty name, which matters
  // because AndroidResult::ok() reads an empty error as success.
  return "the Android Java bridge is not available on this platform (" + std::string(what) + ")";
}
}  // namespace

AndroidResult<AndroidJavaClass> AndroidBridge::GetClass(std::string_view className) {
  return {{}, Unavailable("class " + std::string(className))};
}

AndroidResult<AndroidJavaObject> AndroidBridge::GetStaticObject(const AndroidJavaClass& cls,
                                                                std::string_view field) {
  return {{}, Unavailable("static field " + cls.className + "." + std::string(field))};
}

AndroidResult<AndroidJavaObject> AndroidBridge::NewObject(std::string_view className,
                                                          const std::vector<AndroidArg>&) {
  // The arguments are left unnamed because they play no part in the error.
  return {{}, Unavailable("new " + std::string(className))};
}

AndroidResult<std::monostate> AndroidBridge::Call(const AndroidJavaObject& object,
                                                  std::string_view method,
                                                  const std::vector<AndroidArg>&) {
  return {{}, Unavailable("method " + object.className + "." + std::string(method))};
}

}  // namespace engine

// The Android Java bridge's calls (get a class, read a static object field, construct an
// object, call a method). This desktop build has no Java runtime: every call fails with an
// error value that says so, and callers report it as they would a bridge exception.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AndroidJavaClass {
  std::string className;
};
struct AndroidJavaObject {
  std::string className;
};
using AndroidArg = std::variant<std::string, int, float, bool, AndroidJavaObject>;

template <class T>
struct AndroidResult {
  T value{};
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

class AndroidBridge {
 public:
  static AndroidResult<AndroidJavaClass> GetClass(std::string_view className);
  static AndroidResult<AndroidJavaObject> GetStaticObject(const AndroidJavaClass& cls,
                                                          std::string_view field);
  static AndroidResult<AndroidJavaObject> NewObject(std::string_view className,
                                                    const std::vector<AndroidArg>& args = {});
  static AndroidResult<std::monostate> Call(const AndroidJavaObject& object,
                                            std::string_view method,
                                            const std::vector<AndroidArg>& args = {});
  static bool available() { return false; }
};

}  // namespace engine

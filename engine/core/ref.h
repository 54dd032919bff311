// Liveness-checked references. Every scene object and component carries a token that dies
// with it; a Ref reads as absent once its target was removed (at the end of the frame of a
// Destroy, or by a scene load), so no raw pointer is ever held across frames.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<char>& livenessToken() const { return token_; }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: reads like assigning "none"
  Ref(T* target) : ptr_(target) {  // NOLINT: implicit like a reference field's assignment
    if (target) token_ = static_cast<const Object*>(target)->livenessToken();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  // The target, or nullptr when it is absent or was destroyed.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { *this = Ref(); }

  // Identity comparison of live targets; two absent references are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine

// A 64-bit digest of the values a picture is made of, taken a machine word at a time (each
// word is mixed in with a multiply and a shift): frames hash hundreds of widgets, and a byte at
// a time cost more than drawing what changed.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"

namespace engine::backend::detail {

class Digest {
 public:
  void Word(uint64_t w) {
    value_ = (value_ ^ w) * 0x9E3779B97F4A7C15ull;
    value_ ^= value_ >> 29;
  }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    if (size > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, size);
      Word(w ^ (static_cast<uint64_t>(size) << 56));
    }
  }
  template <class T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) <= 8) {
      uint64_t w = 0;
      std::memcpy(&w, &v, sizeof v);
      Word(w);
    } else {
      Bytes(&v, sizeof v);
    }
  }
  void Add(const std::string& s) { Add(std::string_view(s)); }
  void Add(const char* s) { Add(std::string_view(s)); }
  void Add(std::string_view s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  uint64_t value() const {
    uint64_t v = value_ * 0xBF58476D1CE4E5B9ull;  // the last words reach every bit
    return v ^ (v >> 31);
  }

 private:
  uint64_t value_ = 1469598103934665603ull;
};

}  // namespace engine::backend::detail

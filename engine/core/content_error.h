// Errors of the loaders of files: one clear message naming the file and the place in it
// (a JSON pointer such as /pegs/2/points, or a line and column for a syntax error).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct ContentError {
  std::string file;
  std::string where;  // JSON pointer ("/pegs/2/points"), "line 3", "3:14", or empty
  std::string message;

  // "content/levels/level03.json: /pegs/2/points: needs at least 3 distinct points"
  std::string text() const { return file + ": " + placeAndMessage(); }
  // "/pegs/2/points: needs at least 3 distinct points", for a line that names the file itself.
  std::string placeAndMessage() const { return where.empty() ? message : where + ": " + message; }
};

// A value or the error that stopped it being made.
template <class T>
class Result {
 public:
  Result(T value) : data_(std::move(value)) {}             // NOLINT: reads like a return
  Result(ContentError error) : data_(std::move(error)) {}  // NOLINT
  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(data_); }
  const T& value() const { return std::get<0>(data_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const ContentError& error() const { return std::get<1>(data_); }

 private:
  std::variant<T, ContentError> data_;
};

}  // namespace engine

// Typed reading of a parsed JSON document that remembers where it is. The first problem
// (missing field, wrong type, bad value, unknown field) is kept with its JSON pointer;
// after it every read returns a neutral value, so a loader reads straight through and
// checks `failed()` once at the end.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "game/content/content_error.h"

namespace game {

// Parses text into JSON; a syntax error names the line and column.
Result<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file);
// Reads a whole file; a missing or unreadable file, a directory, or more than `maxBytes` is
// an error naming it.
constexpr size_t kMaxContentFileBytes = 16 * 1024 * 1024;
Result<std::string> ReadTextFile(const std::string& path,
                                 size_t maxBytes = kMaxContentFileBytes);

class JsonReader {
 public:
  // Reads `root` of `file`; the first error goes to `error()`.
  JsonReader(const nlohmann::json& root, std::string file);

  class Node {
   public:
    bool present() const { return json_ != nullptr; }
    const std::string& pointer() const { return pointer_; }
    bool failed() const { return reader_->failed(); }

    // Object fields. A required field that is missing is an error; an optional one reads
    // as absent, and the typed reads below return their default for it.
    Node Required(std::string_view key) const;
    Node Optional(std::string_view key) const;
    // Every field of this object must be one of `keys` (catches misspelt names).
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsNull() const;

    // Arrays: an error unless this is an array.
    size_t ArraySize() const;
    Node At(size_t index) const;

    float Float(float fallback = 0) const;        // any finite number
    float Positive(float fallback = 0) const;     // a finite number above 0
    float NonNegative(float fallback = 0) const;  // a finite number of 0 or more
    int Int(int fallback = 0) const;              // a whole number in int range
    bool Bool(bool fallback = false) const;
    std::string String(std::string fallback = {}) const;        // a string, may not be empty
    engine::Vector2 Vec2(engine::Vector2 fallback = {}) const;  // [x, y]
    // "#rrggbb" or "#rrggbbaa", or [r, g, b] / [r, g, b, a] with components 0..1.
    engine::Color Color(engine::Color fallback = engine::Color::white()) const;

    // Records an error at this place (the first one wins).
    void Fail(std::string message) const;

   private:
    friend class JsonReader;
    Node(JsonReader* reader, const nlohmann::json* json, std::string pointer)
        : reader_(reader), json_(json), pointer_(std::move(pointer)) {}
    bool Expect(bool ok, const char* what) const;
    Node Field(std::string_view key, bool required) const;
    JsonReader* reader_;
    const nlohmann::json* json_;
    std::string pointer_;
  };

  Node root() { return Node(this, &root_, ""); }
  bool failed() const { return error_.has_value(); }
  const ContentError& error() const { return *error_; }
  const std::string& file() const { return file_; }
  void Fail(const std::string& pointer, std::string message);

 private:
  const nlohmann::json& root_;
  std::string file_;
  std::optional<ContentError> error_;
};

}  // namespace game

// The one way JSON files are read: every loader's text goes through ParseJsonText, and a
// loader then reads the document with a JsonReader.
//
// ParseJsonText never throws and never builds a tree it would refuse: in one pass over the
// text's events (no tree yet) it stops at the first syntax error, number past a double, key
// given twice in one object, or object or array nested deeper than kMaxJsonDepth; only text
// that passes is made into a document. Syntax errors, overflows and too deep nesting are
// placed by line and column, a key given twice by its JSON pointer.
//
// JsonReader reads the document typed, remembering where it is. The first problem (missing
// field, wrong type, bad value, unknown field, a list that is too long) is kept with its JSON
// pointer; after it every read returns a neutral value, so a loader reads straight through
// and checks `failed()` once at the end.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/math.h"

namespace engine {

// Far above what any of our files use (a level nests five deep); a bound keeps a file of
// brackets from costing gigabytes or the stack.
constexpr size_t kMaxJsonDepth = 64;

Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file);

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
    // The same, and an error ("has 300 lights; at most 64") past `atMost` items; 0 then.
    size_t ArraySize(size_t atMost, std::string_view items) const;
    Node At(size_t index) const;

    float Float(float fallback = 0) const;        // any finite number
    float Positive(float fallback = 0) const;     // a finite number above 0
    float NonNegative(float fallback = 0) const;  // a finite number of 0 or more
    int Int(int fallback = 0) const;              // a whole number in int range
    bool Bool(bool fallback = false) const;
    std::string String(std::string fallback = {}) const;  // a string, may not be empty
    Vector2 Vec2(Vector2 fallback = {}) const;            // [x, y]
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

// A key as a JSON pointer token ("a/b" -> "a~1b"), cut to an excerpt: keys come from the file.
std::string JsonPointerToken(std::string_view key);

}  // namespace engine

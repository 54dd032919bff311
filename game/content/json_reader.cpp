#include "game/content/json_reader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/small_file.h"

namespace game {

namespace {

std::string EscapePointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Line and column (1-based) of a byte offset in `text`.
std::string LineColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size() && i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

// A SAX handler that accepts everything and keeps the first syntax error.
struct SyntaxErrorFinder : nlohmann::json_sax<nlohmann::json> {
  size_t byte = 0;
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    byte = position;
    message = ex.what();
    return false;
  }
};

// Follows the parser's events to find the first key given twice in one object, with the
// JSON pointer of its second appearance.
class DuplicateKeyFinder {
 public:
  std::string pointer;  // empty while none was found
  std::string key;

  void See(nlohmann::json::parse_event_t event, const nlohmann::json& value) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        stack_.push_back({event == Event::object_start, ChildPointer(), {}, {}, 0});
        break;
      case Event::key: {
        Container& object = stack_.back();
        object.key = value.get<std::string>();
        if (!object.keys.insert(object.key).second && pointer.empty()) {
          pointer = object.pointer + "/" + EscapePointerToken(object.key);
          key = object.key;
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        stack_.pop_back();
        NextItem();
        break;
      case Event::value:
        NextItem();
        break;
    }
  }

 private:
  struct Container {
    bool object;
    std::string pointer;
    std::set<std::string> keys;
    std::string key;  // objects: the key of the value being read
    size_t index;     // arrays: the index of the value being read
  };
  std::string ChildPointer() const {
    if (stack_.empty()) return "";
    const Container& c = stack_.back();
    return c.pointer + "/" + (c.object ? EscapePointerToken(c.key) : std::to_string(c.index));
  }
  void NextItem() {
    if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
  }
  std::vector<Container> stack_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Result<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file) {
  DuplicateKeyFinder duplicates;
  nlohmann::json parsed = nlohmann::json::parse(
      text,
      [&duplicates](int, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        duplicates.See(event, value);
        return true;
      },
      /*allow_exceptions=*/false);
  if (!parsed.is_discarded()) {
    // The library keeps the last of two equal keys; a file that says a thing twice is wrong.
    if (!duplicates.pointer.empty())
      return ContentError{file, duplicates.pointer,
                          "the key \"" + engine::Excerpt(duplicates.key) + "\" is given twice"};
    return parsed;
  }
  // Run the parser once more with a handler that only records where it broke.
  SyntaxErrorFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  // The byte offset points one past the offending character.
  size_t at = finder.byte > 0 ? finder.byte - 1 : 0;
  std::string what = engine::TidyJsonError(finder.message);
  // A syntax error reads "parse error at line 1, column 5: syntax error while parsing value
  // - ..."; the place is given as a line and column of the file instead.
  if (what.starts_with("parse error"))
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
  if (what.empty()) what = "not valid JSON";
  return ContentError{file, LineColumn(text, at), what};
}

Result<std::string> ReadTextFile(const std::string& path, size_t maxBytes) {
  // Only a regular file is read: a FIFO would block for ever, a device may never end.
  engine::SmallFile read = engine::ReadSmallFile(path, maxBytes);
  switch (read.status) {
    case engine::SmallFile::Status::Read:
      return std::move(read.text);
    case engine::SmallFile::Status::Missing:
      return ContentError{path, "", "cannot open the file"};
    case engine::SmallFile::Status::Refused:
      break;
  }
  if (read.systemError != 0) return ContentError{path, "", "cannot read the file: " + read.error};
  return ContentError{path, "", "is " + read.error};
}

JsonReader::JsonReader(const nlohmann::json& root, std::string file)
    : root_(root), file_(std::move(file)) {}

void JsonReader::Fail(const std::string& pointer, std::string message) {
  if (error_) return;
  error_ = ContentError{file_, pointer.empty() ? "/" : pointer, std::move(message)};
}

using Node = JsonReader::Node;

void Node::Fail(std::string message) const {
  reader_->Fail(pointer_, std::move(message));
}

bool Node::Expect(bool ok, const char* what) const {
  if (failed()) return false;
  if (!ok) Fail(std::string("expected ") + what);
  return ok;
}

bool Node::IsObject() const {
  return json_ && json_->is_object();
}
bool Node::IsArray() const {
  return json_ && json_->is_array();
}
bool Node::IsString() const {
  return json_ && json_->is_string();
}
bool Node::IsNumber() const {
  return json_ && json_->is_number();
}
bool Node::IsNull() const {
  return json_ && json_->is_null();
}

Node Node::Field(std::string_view key, bool required) const {
  std::string child = pointer_ + "/" + EscapePointerToken(key);
  if (failed() || !json_) return Node(reader_, nullptr, child);
  if (!json_->is_object()) {
    Fail("expected an object");
    return Node(reader_, nullptr, child);
  }
  auto it = json_->find(key);
  if (it == json_->end()) {
    if (required) reader_->Fail(child, "missing field");
    return Node(reader_, nullptr, child);
  }
  return Node(reader_, &*it, child);
}

Node Node::Required(std::string_view key) const {
  return Field(key, true);
}
Node Node::Optional(std::string_view key) const {
  return Field(key, false);
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
  if (failed() || !json_) return;
  if (!json_->is_object()) {
    Fail("expected an object");
    return;
  }
  for (auto it = json_->begin(); it != json_->end(); ++it) {
    bool known = false;
    for (auto k : keys) known = known || it.key() == k;
    if (!known) {
      reader_->Fail(pointer_ + "/" + EscapePointerToken(engine::Excerpt(it.key())),
                    "unknown field");
      return;
    }
  }
}

size_t Node::ArraySize() const {
  if (!json_ || !Expect(json_->is_array(), "an array")) return 0;
  return json_->size();
}

Node Node::At(size_t index) const {
  std::string child = pointer_ + "/" + std::to_string(index);
  if (failed() || !json_ || !json_->is_array() || index >= json_->size())
    return Node(reader_, nullptr, child);
  return Node(reader_, &(*json_)[index], child);
}

float Node::Float(float fallback) const {
  if (!json_ || !Expect(json_->is_number(), "a number")) return fallback;
  double v = json_->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    Fail("expected a finite number");
    return fallback;
  }
  return static_cast<float>(v);
}

float Node::Positive(float fallback) const {
  if (!json_) return fallback;
  float v = Float(fallback);
  if (!failed() && !(v > 0)) Fail("expected a number above 0");
  return failed() ? fallback : v;
}

float Node::NonNegative(float fallback) const {
  if (!json_) return fallback;
  float v = Float(fallback);
  if (!failed() && v < 0) Fail("expected a number of 0 or more");
  return failed() ? fallback : v;
}

int Node::Int(int fallback) const {
  if (!json_) return fallback;
  if (!Expect(json_->is_number(), "a whole number")) return fallback;
  double v = json_->get<double>();
  if (std::floor(v) != v || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    Fail("expected a whole number");
    return fallback;
  }
  return static_cast<int>(v);
}

bool Node::Bool(bool fallback) const {
  if (!json_ || !Expect(json_->is_boolean(), "true or false")) return fallback;
  return json_->get<bool>();
}

std::string Node::String(std::string fallback) const {
  if (!json_ || !Expect(json_->is_string(), "a string")) return fallback;
  auto s = json_->get<std::string>();
  if (s.empty()) {
    Fail("expected a non-empty string");
    return fallback;
  }
  return s;
}

engine::Vector2 Node::Vec2(engine::Vector2 fallback) const {
  if (!json_) return fallback;
  if (!Expect(json_->is_array() && json_->size() == 2, "a point [x, y]")) return fallback;
  engine::Vector2 v{At(0).Float(), At(1).Float()};
  return failed() ? fallback : v;
}

engine::Color Node::Color(engine::Color fallback) const {
  if (!json_ || failed()) return fallback;
  if (json_->is_string()) {
    const auto s = json_->get<std::string>();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      ok = hi >= 0 && lo >= 0;
      if (ok) c[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
      Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return fallback;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  if (!Expect(json_->is_array() && (json_->size() == 3 || json_->size() == 4),
              "a colour \"#rrggbb\" or [r, g, b, a]"))
    return fallback;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < json_->size(); ++i) {
    c[i] = At(i).Float();
    if (!failed() && (c[i] < 0 || c[i] > 1)) At(i).Fail("expected a colour component 0..1");
  }
  if (failed()) return fallback;
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace game

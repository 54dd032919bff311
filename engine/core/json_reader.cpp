/*
 * Turns JSON text into a tree and reads typed values from it, giving a problem as a ContentError
 * with the file and a place. ParseJsonText runs the text through JsonChecker first and builds the
 * tree only when the checker found nothing. The nodes of one JsonReader share its first error:
 * once that is recorded, typed reads return their fallback and array sizes are 0, so a reading can
 * run to its end without checks in between.
 */
#include "engine/core/json_reader.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/text.h"

namespace engine {

namespace {

// Line and column (1-based) of a byte offset in `text`.
std::string LineColumn(std::string_view text, size_t byte) {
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

// The byte at which brackets outside strings first nest deeper than `depth`. Only asked of
// text whose events were valid up to that point, where every bracket outside a string is one.
size_t FirstBracketDeeperThan(std::string_view text, size_t depth) {
  size_t open = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // The byte after a backslash is skipped whatever it is, so an escaped quote does not end the
      // string and brackets behind it are not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With depth 2, "[[[" returns 2: the third bracket raises open to 3.
      if (++open > depth) return i;
    } else if ((c == ']' || c == '}') && open > 0) {
      --open;
    }
  }
  return text.size();
}

// Follows the parser's events without building anything: keeps the first syntax error (with
// its byte), stops past the depth bound, and finds the first key given twice in one object.
class JsonChecker : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Why the parse ended early. The callbacks set this before returning false, which makes the
  // parser stop; None means the whole text passed.
  enum class Stop { None, Syntax, TooDeep, DuplicateKey };
  Stop stop = Stop::None;
  size_t errorByte = 0;
  std::string syntaxMessage;
  std::string duplicatePointer;
  std::string duplicateKey;

  bool null() override { return Item(); }
  bool boolean(bool) override { return Item(); }
  bool number_integer(number_integer_t) override { return Item(); }
  bool number_unsigned(number_unsigned_t) override { return Item(); }
  bool number_float(number_float_t, const string_t&) override { return Item(); }
  bool string(string_t&) override { return Item(); }
  bool binary(binary_t&) override { return Item(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    Container& object = stack_.back();
    // Stored before the duplicate test, because Pointer() builds the last part of the path from
    // it.
    object.key = key;
    if (object.keys.insert(key).second) return true;
    stop = Stop::DuplicateKey;
    duplicateKey = key;
    duplicatePointer = Pointer();
    return false;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    stop = Stop::Syntax;
    errorByte = position;
    syntaxMessage = ex.what();
    return false;
  }

 private:
  struct Container {
    bool object;
    std::set<std::string> keys;  // objects: the keys seen so far
    std::string key;             // objects: the key of the value being read
    size_t index = 0;            // arrays: the index of the value being read
  };

  bool Open(bool object) {
    // Tested before the push, so exactly kMaxJsonDepth open containers are accepted and the next
    // opening bracket stops the parse.
    if (stack_.size() >= kMaxJsonDepth) {
      stop = Stop::TooDeep;
      return false;
    }
    stack_.push_back({object, {}, {}, 0});
    return true;
  }
  bool Close() {
    // The pop comes first, so that Item() counts the closed container as one finished value of its
    // parent. In [[1],{"a":1,"a":2}] closing [1] moves the outer index to 1, and the repeated key
    // is reported at /1/a.
    stack_.pop_back();
    return Item();
  }
  bool Item() {
    // Only arrays count their values; in an object the key names the place, and a value at the
    // root has no container.
    if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
    return true;
  }
  // The pointer of the value being read in the innermost container (its key just read).
  std::string Pointer() const {
    std::string out;
    for (const Container& c : stack_)
      out += "/" + (c.object ? JsonPointerToken(c.key) : std::to_string(c.index));
    return out;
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

// Escapes a key for use as one part of a JSON pointer, where a bare slash would start a new part:
// "a/b~c" becomes "a~1b~0c". Going character by character keeps the tilde of an added "~1" from
// being escaped again.
std::string JsonPointerToken(std::string_view key) {
  std::string out;
  for (char c : Excerpt(key)) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file) {
  JsonChecker checker;
  // The result is not needed: checker.stop tells both whether the parse ended early and why.
  nlohmann::json::sax_parse(text.begin(), text.end(), &checker);
  switch (checker.stop) {
    case JsonChecker::Stop::None:
      break;
    case JsonChecker::Stop::DuplicateKey:
      // The library would keep the last of two equal keys; a file that says a thing twice is
      // wrong.
      return ContentError{file, checker.duplicatePointer,
                          "the key \"" + Excerpt(checker.duplicateKey) + "\" is given twice"};
    case JsonChecker::Stop::TooDeep:
      // The checker keeps no byte offset for this case, so the text is scanned again for the
      // bracket that went over the bound.
      return ContentError{file, LineColumn(text, FirstBracketDeeperThan(text, kMaxJsonDepth)),
                          "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    case JsonChecker::Stop::Syntax: {
      // The byte offset points one past the offending character.
      size_t at = checker.errorByte > 0 ? checker.errorByte - 1 : 0;
      std::string what = TidyJsonError(checker.syntaxMessage);
      // A syntax error reads "parse error at line 1, column 5: syntax error while parsing
      // value - ..."; the place is given as a line and column of the file instead.
      if (what.starts_with("parse error"))
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
      if (what.empty()) what = "not valid JSON";
      return ContentError{file, LineColumn(text, at), what};
    }
  }
  // The text was checked whole: this parse builds a bounded tree and does not fail.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                                /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return ContentError{file, "", "not valid JSON"};
  return parsed;
}

JsonReader::JsonReader(const nlohmann::json& root, std::string file)
    : root_(root), file_(std::move(file)) {}

void JsonReader::Fail(const std::string& pointer, std::string message) {
  // The first error wins. Later ones are often only consequences of it and would hide the cause.
  if (error_) return;
  error_ = ContentError{file_, pointer.empty() ? "/" : pointer, std::move(message)};
}

using Node = JsonReader::Node;

void Node::Fail(std::string message) const {
  reader_->Fail(pointer_, std::move(message));
}

bool Node::Expect(bool ok, const char* what) const {
  // After an earlier failure this is false even when `ok` is true, and adds no message; callers
  // then take their fallback path.
  if (failed()) return false;
  if (!ok) Fail(std::string("expected ") + what);
  return ok;
}

// These kind tests record no error. A node without a value answers false to each of them, IsNull
// included, so an absent field can be told from an explicit null.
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

// A node comes back in every case. One without a value still carries its pointer, so lookups can
// be chained; asking such a node for a required field reports nothing, which lets an optional
// object be left out with all its fields.
Node Node::Field(std::string_view key, bool required) const {
  std::string child = pointer_ + "/" + JsonPointerToken(key);
  if (failed() || !json_) return Node(reader_, nullptr, child);
  if (!json_->is_object()) {
    Fail("expected an object");
    return Node(reader_, nullptr, child);
  }
  auto it = json_->find(key);
  if (it == json_->end()) {
    // Reported at the missing field's own pointer, not at the object that lacks it.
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
      reader_->Fail(pointer_ + "/" + JsonPointerToken(it.key()), "unknown field");
      return;
    }
  }
}

size_t Node::ArraySize() const {
  // An absent node gives 0 silently, a value of another kind gives 0 with an error. Loops bounded
  // by the size therefore simply do not run.
  if (!json_ || !Expect(json_->is_array(), "an array")) return 0;
  return json_->size();
}

size_t Node::ArraySize(size_t atMost, std::string_view items) const {
  size_t n = ArraySize();
  if (n <= atMost) return n;
  Fail("has " + std::to_string(n) + " " + std::string(items) + "; at most " +
       std::to_string(atMost));
  // Not `atMost`: an array that is too long is refused whole, never read in part.
  return 0;
}

Node Node::At(size_t index) const {
  std::string child = pointer_ + "/" + std::to_string(index);
  // An index out of range gives a node without a value and records no error.
  if (failed() || !json_ || !json_->is_array() || index >= json_->size())
    return Node(reader_, nullptr, child);
  return Node(reader_, &(*json_)[index], child);
}

float Node::Float(float fallback) const {
  if (!json_ || !Expect(json_->is_number(), "a number")) return fallback;
  double v = json_->get<double>();
  // A number such as 1e39 is finite as a double but too large for a float, so the range is tested
  // before the cast.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    Fail("expected a finite number");
    return fallback;
  }
  return static_cast<float>(v);
}

float Node::Positive(float fallback) const {
  // The fallback is returned as it is, without being held to the rule that applies to values in
  // the file.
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
  // 3.0 is accepted as 3, while 3.5 is refused.
  if (std::floor(v) != v) {
    Fail("expected a whole number");
    return fallback;
  }
  // Has to come before the cast, which is undefined for a double outside the range of int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    Fail("expected a whole number from " + std::to_string(std::numeric_limits<int>::min()) +
         " to " + std::to_string(std::numeric_limits<int>::max()));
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
    // An empty string is an error, not a request for the fallback.
    Fail("expected a non-empty string");
    return fallback;
  }
  return s;
}

Vector2 Node::Vec2(Vector2 fallback) const {
  if (!json_) return fallback;
  if (!Expect(json_->is_array() && json_->size() == 2, "a point [x, y]")) return fallback;
  Vector2 v{At(0).Float(), At(1).Float()};
  // Either coordinate may have failed, with the error at its own index; a half-read point is never
  // returned.
  return failed() ? fallback : v;
}

engine::Color Node::Color(engine::Color fallback) const {
  if (!json_ || failed()) return fallback;
  if (json_->is_string()) {
    const auto s = json_->get<std::string>();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    float c[4] = {0, 0, 0, 1};
    // The length test keeps both s[i + 1] and the index into c within bounds, and the first bad
    // pair ends the loop. "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0; alpha keeps its
    // default of 1 when only six digits are given.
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
    // Components in an array are already fractions, unlike the hex pairs, so 255 is refused here.
    // The error names the component's own index.
    if (!failed() && (c[i] < 0 || c[i] > 1)) At(i).Fail("expected a colour component 0..1");
  }
  if (failed()) return fallback;
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine

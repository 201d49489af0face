#include "description/json_input.h"

#include <exception>
#include <new>
#include <unordered_set>
#include <vector>

#include "description/input_text.h"

namespace {

using nlohmann::json;

constexpr size_t kMaxPathShown = 120;

// Builds the value the way the library's own parser does, and keeps, for each object and
// list it is inside, where it is: so a refusal can name the key, and a key given twice or
// nesting past the limit stops the reading at once.
class StrictBuilder {
 public:
  StrictBuilder(json& root, std::string& error) : root_(root), error_(error) {}

  bool null() { return Place(nullptr); }
  bool boolean(bool b) { return Place(b); }
  bool number_integer(json::number_integer_t n) { return Place(n); }
  bool number_unsigned(json::number_unsigned_t n) { return Place(n); }
  bool number_float(json::number_float_t x, const std::string&) { return Place(x); }
  bool string(std::string& s) { return Place(std::move(s)); }
  bool binary(json::binary_t&) { return Refuse(Path(), "is not text"); }  // not in JSON text
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& k) {
    Frame& f = frames_.back();
    f.key = k;
    if (!f.keys.insert(k).second) return Refuse(Path(), "is given twice");
    return true;
  }

  bool parse_error(std::size_t, const std::string& lastToken,
                   const nlohmann::detail::exception& ex) {
    // A number the lexer read whole but no double holds (1e999): its key is known here.
    if (ex.id == 406)
      return Refuse(Path(), "the number " + EchoText(lastToken) + " is out of range");
    std::string what = ex.what();
    if (size_t end = what.find("] ");
        what.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
      what.erase(0, end + 2);
    if (size_t last = what.find("; last read: '"); last != std::string::npos)
      what = what.substr(0, last) + "; last read: " + EchoText(lastToken);
    error_ = "not valid JSON: " + what;
    return false;
  }

 private:
  struct Frame {
    json* container;
    std::string key;  // objects: the key being read
    std::unordered_set<std::string> keys;
  };

  // Where the value being read stands: control.properties[2].name, or (top level).
  std::string Path() const {
    std::string path;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.container->is_object()) {
        if (!path.empty()) path += '.';
        path += EchoKey(f.key);
      } else {
        // An outer list holds the entry being read already; the innermost is about to get it.
        size_t n = f.container->size();
        path += "[" + std::to_string(i + 1 < frames_.size() ? n - 1 : n) + "]";
      }
    }
    if (path.empty()) return "(top level)";
    // Deep inside long keys the path is cut at its start: its end says where.
    if (path.size() > kMaxPathShown) path = "..." + path.substr(path.size() - kMaxPathShown);
    return path;
  }

  bool Refuse(std::string key, std::string message) {
    error_ = key + ": " + message;
    return false;
  }

  // Puts a value where the reading stands; returns it in its place.
  json* Put(json&& value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.container->is_object()) return &((*f.container)[f.key] = std::move(value));
    f.container->push_back(std::move(value));
    return &f.container->back();
  }
  bool Place(json&& value) {
    Put(std::move(value));
    return true;
  }
  bool Open(json&& value) {
    if (frames_.size() + 1 > kMaxJsonDepth)
      return Refuse(Path(), "nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    json* placed = Put(std::move(value));
    frames_.push_back({placed, {}, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  json& root_;
  std::string& error_;
  std::vector<Frame> frames_;
};

}  // namespace

bool ParseDescriptionJson(std::string_view text, json& out, std::string& error) {
  error.clear();
  // The library would read up to a NUL and no further; a file with one is not a text file.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < nul; ++i, ++column)
      if (text[i] == '\n') line++, column = 0;
    error = "not valid JSON: a NUL byte at line " + std::to_string(line) + ", column " +
            std::to_string(column);
    return false;
  }
  json root;
  try {
    StrictBuilder builder(root, error);
    bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true,
                              false);
    if (!ok) {
      if (error.empty()) error = "not valid JSON";
      return false;
    }
  } catch (const std::bad_alloc&) {
    throw;  // out of memory is not a fault of the description: the program says so
  } catch (const std::exception& e) {
    // Nothing of the library should throw on this path; if it does, it is still a refusal.
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  out = std::move(root);
  return true;
}

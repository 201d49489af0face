/*
 * Writes and reads the record of a save. WriteSavedProject adds a "saved" object to the
 * description's JSON, and ReadSavedRecord takes that object back into a SavedRecord, refusing
 * unknown keys and misshapen entries with a message that names the place. Names and text contents
 * pass through a byte-to-character mapping on the way out and its reverse on the way in, so both
 * sides must change together.
 */
#include "description/saved_project.h"

#include <cstdlib>
#include <ctime>

#include "description/description_writer.h"
#include "description/input_text.h"

// The pointer leads into Files, so adding to or clearing Files can leave it dangling; null means
// no entry has exactly these bytes as its name.
const SavedFile* SavedRecord::Find(std::string_view name) const {
  for (const SavedFile& f : Files)
    if (f.Name == name) return &f;
  return nullptr;
}

std::string SaveDateNow() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    long long seconds = std::strtoll(epoch, &end, 10);
    // The whole value must be a number: "86400" gives 1970-01-02T00:00:00Z, while "86400s" stops
    // at the s and leaves the clock's time. An empty value is ruled out above, since it would
    // otherwise parse as 0.
    if (end && *end == '\0' && seconds >= 0) now = std::time_t(seconds);
  }
  std::tm utc = {};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string WriteSavedProject(const Description& d, const SavedRecord& record) {
  nlohmann::ordered_json out = DescriptionJson(d);
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const SavedFile& f : record.Files) {
    nlohmann::ordered_json file;
    file["name"] = BytesToLatin1Utf8(f.Name);
    if (f.Text)
      file["text"] = BytesToLatin1Utf8(f.Content);
    else
      file["sha256"] = f.Content;
    files.push_back(std::move(file));
  }
  nlohmann::ordered_json saved;
  saved["by"] = record.By;
  saved["date"] = record.Date;
  saved["files"] = std::move(files);
  out["saved"] = std::move(saved);
  // With the default handler, dump throws on a string that is not UTF-8; replace writes U+FFFD
  // instead. This matters for By and Date, which go in unconverted.
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

namespace {

bool IsSha256Hex(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool Fail(std::string& error, std::string key, const char* what) {
  error = "saved" + key + ": " + what;
  return false;
}

}  // namespace

bool ReadSavedRecord(const nlohmann::json& saved, SavedRecord& record, std::string& error) {
  // Clears what an earlier read left. After a failure the record may still hold the keys and files
  // read up to that point.
  record = {};
  if (!saved.is_object()) return Fail(error, "", "must be an object");
  for (const auto& [key, value] : saved.items()) {
    if (key == "by" || key == "date") {
      if (!value.is_string()) return Fail(error, "." + key, "must be a text");
      (key == "by" ? record.By : record.Date) = value.get<std::string>();
    } else if (key != "files") {
      return Fail(error, "", "holds an unknown key");
    }
  }
  auto files = saved.find("files");
  if (files == saved.end()) return true;
  if (!files->is_array()) return Fail(error, ".files", "must be a list of files");
  for (size_t i = 0; i < files->size(); ++i) {
    const nlohmann::json& f = (*files)[i];
    std::string where = ".files[" + std::to_string(i) + "]";
    if (!f.is_object()) return Fail(error, where, "must be an object");
    SavedFile file;
    auto name = f.find("name");
    if (name == f.end() || !name->is_string() ||
        !Latin1Utf8ToBytes(name->get<std::string>(), file.Name) || file.Name.empty())
      return Fail(error, where + ".name", "must be a file name");
    auto text = f.find("text"), sha = f.find("sha256");
    // Equal tests mean both keys or neither, and both cases are refused. The size then shuts out
    // extras: name, text and a third key make 3.
    if ((text == f.end()) == (sha == f.end()) || f.size() != 2)
      return Fail(error, where, "must hold the name and either text or sha256");
    if (text != f.end()) {
      if (!text->is_string() || !Latin1Utf8ToBytes(text->get<std::string>(), file.Content))
        return Fail(error, where + ".text", "must be a text of characters U+0000 to U+00FF");
    } else {
      file.Text = false;
      if (!sha->is_string() || !IsSha256Hex(sha->get<std::string>()))
        return Fail(error, where + ".sha256", "must be 64 lower-case hexadecimal digits");
      file.Content = sha->get<std::string>();
    }
    // Must come before the push_back, or the file would find itself. Names compare byte for byte,
    // so "A.C" and "a.c" are two files.
    if (record.Find(file.Name)) return Fail(error, where + ".name", "names a file twice");
    record.Files.push_back(std::move(file));
  }
  return true;
}

// The fuzz target: one description file's bytes through the reader and, when the reader
// takes it, through every generator and a save into memory. Whatever the bytes, nothing
// may crash or throw, a refusal is one short line with no control character in it, and a
// save of a description the reader took writes every file of its project.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "base/strings.h"
#include "description/description_reader.h"
#include "generation/generators.h"
#include "generation/source_check.h"
#include "output/project_writer.h"

namespace {

[[noreturn]] void Broken(const char* what, std::string_view detail) {
  std::fprintf(stderr, "description_fuzz: %s: %.*s\n", what,
               int(detail.size() > 300 ? 300 : detail.size()), detail.data());
  std::abort();
}

// Support files in memory: every one there, and the IDE template of eight short variants.
struct MemoryFiles : ProjectFiles {
  std::map<std::string, std::string, std::less<>> written;
  bool MakeProjectDirectory() override { return true; }
  // Each file of a save has a name of its own, also on a disk that tells no case apart: a
  // name written twice is one file written over another.
  bool WriteFile(std::string_view name, std::string_view bytes) override {
    if (!written.emplace(base::UpperAscii(name), bytes).second)
      Broken("a save wrote one file twice", name);
    return true;
  }
  bool ReadFile(std::string_view name, std::string& bytes) override {
    if (name == kIdeTemplateName) {
      bytes.assign(kIdeVariantOffsets[8], 'i');
      for (int n = 0; n < 8; ++n) bytes.replace(kIdeVariantOffsets[n], 2, "%f");
    } else {
      bytes = "support file " + std::string(name);
    }
    return true;
  }
  std::string ProjectDirectoryName() const override { return "Z:\\fuzz"; }
};

struct QuietMessages : SaveMessages {
  std::vector<int> failures;
  void Show(int number, std::string_view, bool failure) override {
    if (failure) failures.push_back(number);
  }
  // The target refuses what Save would refuse before it saves, so nothing gets here.
  void Refuse(const Refusal& refusal) override { failures.push_back(refusal.message); }
};

void CheckRefusal(const std::string& error) {
  if (error.empty()) Broken("a refusal without a message", error);
  // Echoed input is cut short: the longest message of the reader is well under this.
  if (error.size() > 600) Broken("a refusal too long", error);
  for (char ch : error)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
      Broken("a control character in a refusal", error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Description d;
  ReadResult read = ReadDescription(text, "Z:\\fuzz", "/support/", d);
  if (!read.ok) {
    CheckRefusal(read.error);
    return 0;
  }
  // What quillon-gen refuses after reading and before it saves (numbers that do not fit the
  // model, generated sources the compiler would refuse) is a refusal like the reader's.
  Refusal refusal = CheckControlNumbers(*d.CurrentControl);
  if (!refusal) refusal = CheckGeneratedSources(d.Settings, *d.CurrentControl);
  if (refusal) {
    CheckRefusal(RefusalText(refusal));
    return 0;
  }
  // Every generator, whatever the compiler: a file of the other family is not written by a
  // save, but its generator must still hold on any description.
  for (auto build : {BuildPascalText, BuildHeaderText, BuildSourceText, BuildDefText, BuildMakText,
                     BuildHelpProjectText, BuildHelpTopicsText})
    build(d.Settings, *d.CurrentControl);
  // What the compiler would refuse in the generated sources, a save refuses before writing.
  if (Refusal refused = CheckGeneratedSources(d.Settings, *d.CurrentControl)) {
    CheckRefusal(RefusalText(refused));
    return 0;
  }
  MemoryFiles files;
  QuietMessages messages;
  bool complete = SaveProject(d.Settings, *d.CurrentControl, files, messages);
  if (!complete || !messages.failures.empty())
    Broken("a save into memory was incomplete", d.Settings.FileName);
  return 0;
}

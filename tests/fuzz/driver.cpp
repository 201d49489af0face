// A plain driver for the fuzz target where libFuzzer is not at hand: runs every file of the
// seed corpus, then a fixed number of inputs made from them by a seeded mutator (bytes
// flipped, inserted, removed, repeated; pieces of other inputs and hostile tokens put in).
// The same seed gives the same inputs, so a failure seen once is seen again. When an input
// crashes the target, it is left in fuzz-crash.bin in the current directory.
//
//   description_fuzz_driver CORPUS_DIR [--runs N] [--seed S]
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Tokens a hostile description is made of: the format's keys and words, and values that
// broke readers before.
const char* const kTokens[] = {
    "\"fileName\"",
    "\"projectDirectory\"",
    "\"compiler\"",
    "\"control\"",
    "\"name\"",
    "\"properties\"",
    "\"events\"",
    "\"selectedProperties\"",
    "\"selectedEvents\"",
    "\"enumItems\"",
    "\"parameters\"",
    "\"defaultPropertyIndex\"",
    "\"defaultEventIndex\"",
    "\"defaultWidth\"",
    "\"messages\"",
    "\"methods\"",
    "\"dataType\"",
    "\"flags\"",
    "\"windowStyles\"",
    "\"parentClass\"",
    "\"Enum\"",
    "\"Delphi\"",
    "\"Pascal 7.0\"",
    "\"Visual C++ 1.x\"",
    "\"Borland C++ 4.x\"",
    "\"X As Integer\"",
    "\"CON\"",
    "\"nul\"",
    "\"LPT1\"",
    "1e999",
    "-1e999",
    "1.7976931348623159e308",
    "123456789012345678901234567890",
    "32768",
    "-32769",
    "255",
    "256",
    "-1",
    "0",
    "\"\\r\\n!CMDSWITCHES\"",
    "\"\\u0000\"",
    "\"\\u001b[2J\"",
    "\"\\\"\"",
    "\"%c%f%p%l%n%o\"",
    "\"?\?/\"",
    "\"\\\\\"",
    "{}",
    "[]",
    "[[[[[[[[[[[[[[[[[[[[",
    "null",
    "true",
    ",",
    ":",
    "\"\xc3\xa9\"",
    "\"\xe2\x82\xac\"",
    "\"\xff\"",
    "\"a\\tb\"",
    "\"'\"",
    "\"{\\\\rtf}\"",
};

uint64_t state = 0;
uint64_t Next() {  // splitmix64
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
size_t Below(size_t n) { return n == 0 ? 0 : size_t(Next() % n); }

std::string Mutate(const std::vector<std::string>& corpus) {
  std::string s = corpus[Below(corpus.size())];
  int steps = 1 + int(Below(4));
  for (int k = 0; k < steps; ++k) {
    size_t at = Below(s.size() + 1);
    switch (Below(7)) {
      case 0:
        if (!s.empty()) s[Below(s.size())] ^= char(1 << Below(8));
        break;
      case 1:
        s.insert(at, 1, char(Below(256)));
        break;
      case 2:
        s.erase(at, Below(16));
        break;
      case 3: {
        size_t len = Below(32);
        if (at + len <= s.size()) s.insert(at, s.substr(at, len));
        break;
      }
      case 4:
        s.insert(at, kTokens[Below(sizeof kTokens / sizeof *kTokens)]);
        break;
      case 5: {
        const std::string& other = corpus[Below(corpus.size())];
        size_t from = Below(other.size() + 1);
        s.insert(at, other.substr(from, Below(64)));
        break;
      }
      default: {
        // A value replaced by a token: after a colon, up to the next comma or brace.
        size_t colon = s.find(':', at);
        if (colon == std::string::npos) break;
        size_t end = s.find_first_of(",}]", colon);
        if (end == std::string::npos) break;
        s.replace(colon + 1, end - colon - 1, kTokens[Below(sizeof kTokens / sizeof *kTokens)]);
      }
    }
  }
  return s;
}

const std::string* current = nullptr;
void OnCrash(int signal) {
  if (current) {
    int fd = ::open("fuzz-crash.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ssize_t ignored = ::write(fd, current->data(), current->size());
      (void)ignored;
      ::close(fd);
    }
    const char note[] = "description_fuzz_driver: the input is in fuzz-crash.bin\n";
    ssize_t ignored = ::write(2, note, sizeof note - 1);
    (void)ignored;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Run(const std::string& input) {
  current = &input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [--runs N] [--seed S]\n", argv[0]);
    return 2;
  }
  long runs = 1000;
  uint64_t seed = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnCrash);

  // In name order, so that a seed means the same inputs on every machine.
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  std::vector<std::string> corpus;
  for (const auto& name : names) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    corpus.push_back(all.str());
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "%s: no seed in %s\n", argv[0], argv[1]);
    return 2;
  }
  for (const std::string& seedInput : corpus) Run(seedInput);
  state = seed;
  for (long i = 0; i < runs; ++i) Run(Mutate(corpus));
  std::printf("description_fuzz_driver: %zu seeds and %ld inputs of seed %llu, no fault\n",
              corpus.size(), runs, (unsigned long long)seed);
  return 0;
}

// quillon-read-bench: times reading descriptions of 8000, 32000 and 128000 custom events and
// as many custom properties, every one selected, to show that reading grows linearly with
// the lists (each step four times the entries should take about four times as long). Run it
// by hand; it is not a test.
#include <chrono>
#include <cstdio>
#include <string>

#include "description/description_reader.h"

namespace {

std::string DescriptionText(int count) {
  std::string events, selected, properties;
  for (int i = 0; i < count; ++i) {
    std::string e = "E" + std::to_string(i), p = "P" + std::to_string(i);
    events +=
        std::string(i ? "," : "") + "{\"name\": \"" + e + "\", \"parameters\": \"X As Integer\"}";
    selected += std::string(i ? "," : "") + "\"" + e + "\"";
    properties += std::string(i ? "," : "") + "{\"name\": \"" + p + "\", \"dataType\": \"Short\"}";
  }
  return R"({"fileName": "BENCH", "projectDirectory": "C:\\BENCH", "control": {"name": "Bench", "events": [)" +
         events + "], \"selectedEvents\": [" + selected + "], \"properties\": [" + properties +
         "]}}";
}

}  // namespace

int main() {
  double previous = 0;
  for (int count : {8000, 32000, 128000}) {
    std::string text = DescriptionText(count);
    auto start = std::chrono::steady_clock::now();
    Description d;
    ReadResult r = ReadDescription(text, "C:\\BENCH", "/support/", d);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%6d events and properties: %s in %.3f s", count, r.ok ? "read" : r.error.c_str(),
                seconds);
    if (previous > 0) std::printf(" (%.1f times the last)", seconds / previous);
    std::printf("\n");
    previous = seconds;
  }
}

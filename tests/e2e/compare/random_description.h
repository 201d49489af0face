// Random control descriptions, written from the pages' own rules, for the end-to-end tests:
// every value a page or dialog lets through can come up, the awkward ones more often than
// chance would have them (long names, long and odd enumerated values, many properties, every
// flag, default indexes off the ends of their lists, no resource file), and names drawn from
// the headers', units' and compilers' own words.
//
// A seed gives the same description on every machine: the numbers come from std::mt19937,
// whose sequence the C++ standard fixes, reduced by this file's own arithmetic.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

class RandomDescription {
 public:
  explicit RandomDescription(uint32_t seed) : rng_(seed) {}

  // The next description. `maxNameLength` bounds the control, property and event names
  // (1 to 79), so a caller whose description a compiler refuses for names too alike can ask
  // again with shorter ones.
  nlohmann::json Next(size_t maxNameLength);

 private:
  int Between(int low, int high);  // low..high, both included
  bool Chance(int percent);
  std::string Identifier(size_t length);
  std::string Name(size_t maxLength);
  std::string ValueText(size_t maxLength);
  nlohmann::json Properties(size_t maxName, nlohmann::json& names);
  nlohmann::json Events(size_t maxName, nlohmann::json& names);
  std::string Parameters();

  // How often a name is drawn from the lists of names that break generated sources (the
  // headers', units' and compilers' words) rather than made up.
  static constexpr int kTroublePercent = 12;

  std::mt19937 rng_;
};

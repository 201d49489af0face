// Build and Try: after a complete save, Quillon offers to build the control library with the
// compilers of this machine and to try it in DEMO.EXE. The build is the recipe quillon-gen
// --build runs (recipe/build-vbx.sh), started as a Unix program when Quillon runs under Wine
// (Wine starts a file that is not a Windows executable with the host's own exec), and through
// bash on PATH on Windows; the library then opens in the demo with one instance placed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "model/model.h"

// Where the recipe and the demo are: found beside the program (an installation: RECIPE and
// DEMO.EXE in its folder) or in the build tree above it (recipe/, demo/). Tests set them.
struct BuildPlaces {
  std::string recipe;  // build-vbx.sh, a Windows path; empty when there is none
  std::string demo;    // DEMO.EXE; empty when there is none
  // Starts the demo with the library; the default runs DEMO.EXE /try LIB in its folder.
  std::function<bool(const std::string& demo, const std::string& library)> startDemo;
};
BuildPlaces& TheBuildPlaces();

// Whether a compiler of the family of `compiler` is found here, and the recipe too.
bool CanBuildHere(CompilerKind compiler);

// Builds the saved project of `s` into F.VBX in its folder; waits for the recipe, keeping the
// owner's window painted. `log` gets everything the recipe printed.
bool BuildControl(HWND owner, const ProjectSettings& s, std::string* log);

// The question after a complete save (when the project can be built here); Yes builds, shows
// the compiler's messages when the build fails, and starts the demo with the library.
void OfferBuildAndTry(HWND owner, const ProjectSettings& s);
